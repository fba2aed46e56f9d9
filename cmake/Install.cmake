# Installs the layer libraries with the public headers (cmake/PublicHeaders.cmake; the others
# are the library's plumbing and stay in the tree), and host and gifimage, which stand for the
# layers together, with a CMake package config and a pkg-config file: another project can
# find_package(GIFImage) and link GIFImage::gifimage, or build with
# `pkg-config --cflags --libs gifimage`. All of it is the install component Development.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The layers in the order they were added, each after the ones it uses; a static link names them
# the other way round.
get_property(GIFIMAGE_LAYERS GLOBAL PROPERTY LAYER_TARGETS)
set(GIFIMAGE_LINK_ORDER ${GIFIMAGE_LAYERS})
list(REVERSE GIFIMAGE_LINK_ORDER)

# The static libraries go to a folder of their own: their names (libhost_core.a) are ours, not
# the system's.
set(GIFIMAGE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/gifimage)
install(TARGETS ${GIFIMAGE_LAYERS} host gifimage EXPORT GIFImageTargets
  ARCHIVE DESTINATION ${GIFIMAGE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION include/gifimage)
foreach(header ${GIFIMAGE_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${header} DESTINATION include/gifimage/${folder}
    COMPONENT Development)
endforeach()
install(EXPORT GIFImageTargets NAMESPACE GIFImage::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage COMPONENT Development)

configure_package_config_file(cmake/GIFImageConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/GIFImageConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/GIFImage COMPONENT Development)

set(GIFIMAGE_PC_LIBS "")
foreach(target ${GIFIMAGE_LINK_ORDER})
  string(APPEND GIFIMAGE_PC_LIBS " -l$<TARGET_FILE_BASE_NAME:${target}>")
endforeach()
string(STRIP "${GIFIMAGE_PC_LIBS}" GIFIMAGE_PC_LIBS)
configure_file(cmake/gifimage.pc.in ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc
  INPUT ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc.in)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gifimage.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
