# Installs the layer libraries with their headers, and host and gifimage, which stand for the
# layers together, with a package config: another project can find_package(GIFImage) and link
# GIFImage::gifimage.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_property(GIFIMAGE_LAYERS GLOBAL PROPERTY LAYER_TARGETS)
install(TARGETS ${GIFIMAGE_LAYERS} host gifimage EXPORT GIFImageTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION include/gifimage)
install(DIRECTORY host gif DESTINATION include/gifimage FILES_MATCHING PATTERN "*.h")
install(EXPORT GIFImageTargets NAMESPACE GIFImage::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage)

configure_package_config_file(cmake/GIFImageConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage)
