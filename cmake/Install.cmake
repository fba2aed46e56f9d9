# Installs the libraries with their headers, a CMake package config and a pkg-config file, so that
# another project can find_package(GIFImage) and link GIFImage::gifimage, or build with
# `pkg-config --cflags --libs gifimage`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Every installed library target, each before the ones it uses: the order in which a static link
# must name them.
set(GIFIMAGE_LIBRARY_TARGETS gifimage host)

# The static libraries go to a folder of their own: their names (libhost.a) are ours, not the
# system's.
set(GIFIMAGE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/gifimage)
install(TARGETS ${GIFIMAGE_LIBRARY_TARGETS} EXPORT GIFImageTargets
  ARCHIVE DESTINATION ${GIFIMAGE_INSTALL_LIBDIR}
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

set(GIFIMAGE_PC_LIBS "")
foreach(target ${GIFIMAGE_LIBRARY_TARGETS})
  string(APPEND GIFIMAGE_PC_LIBS " -l$<TARGET_FILE_BASE_NAME:${target}>")
endforeach()
string(STRIP "${GIFIMAGE_PC_LIBS}" GIFIMAGE_PC_LIBS)
configure_file(cmake/gifimage.pc.in ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc
  INPUT ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc.in)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
