# The Debian packages, made with `cpack -G DEB` in the build folder, one for each install
# component, at the prefix the build was configured with (/usr for packages the system
# manages):
#   lumette          the calendar, its desktop entry, icons and manual page (component Lumette)
#   gifimage-tools   the gifimage command and its manual page (component Tools)
#   libgifimage-dev  the library's headers and static libraries, its CMake package and
#                    pkg-config files, and its binding to a Qt desktop's clipboard
#                    (component Development), and the animation writer for Qt programs
#   qt6-image-formats-plugin-gifimage   the image-format plugin of Qt 6 (component QtPlugin)
#   gdk-pixbuf-loader-gifimage          the loader module of gdk-pixbuf (component PixbufLoader)
# The programs link the library statically, so neither program package needs another of ours.
set(CPACK_PACKAGE_VENDOR "Lumette")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Without Qt (GIFIMAGE_BUILD_APP off) there is no calendar to pack.
set(CPACK_COMPONENTS_ALL Tools Development)
if(TARGET lumette)
  list(PREPEND CPACK_COMPONENTS_ALL Lumette)
endif()
if(TARGET gifimage_qt_plugin)
  list(APPEND CPACK_COMPONENTS_ALL QtPlugin)
endif()
if(TARGET gifimage_pixbuf_loader)
  list(APPEND CPACK_COMPONENTS_ALL PixbufLoader)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumette developers <lumette@example.org>" CACHE STRING
    "The Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_SOURCE lumette)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUMETTE_HOME_URL}")
# Debian wants the programs without their symbols.
set(CPACK_STRIP_FILES ON)

# The first line of a description is its synopsis; cpack puts a space before every other line.
set(CPACK_DEBIAN_LUMETTE_PACKAGE_NAME lumette)
set(CPACK_DEBIAN_LUMETTE_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_LUMETTE_DESCRIPTION "Christmas picture calendar for the desktop
Lumette shows the picture of the day, animated, in a small borderless window
that stays above the others: a waiting picture up to 30 November, and a picture
of its own for every day of December.")
# The run-time dependencies (Qt, the C++ library) come from dpkg-shlibdeps; the plugin that
# draws Qt's windows on X11 is loaded at run time, so no library names it.
set(CPACK_DEBIAN_LUMETTE_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_LUMETTE_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_LUMETTE_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME gifimage-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "command to inspect, play, make and optimise GIF files
The gifimage command shows what GIF files hold, writes the pictures an
animation shows, makes GIF files of BMP, ICO and PNG pictures, recodes,
optimises and compares them.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libgifimage-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "GIF library for C++20: reading, drawing, animation, writing
GIFImage reads, draws, animates and writes GIF images, reduces true-colour
pictures to palettes, makes frames of bitmaps, icons and metafiles, optimises
animations and exchanges images through the clipboard.
.
This package holds the headers, the static libraries, the CMake package
(find_package(GIFImage)) and the pkg-config files, and the library's binding
to the clipboard of a Qt desktop (component Desktop, gifimage-desktop.pc),
which needs qt6-base-dev.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "qt6-base-dev")

set(CPACK_DEBIAN_QTPLUGIN_PACKAGE_NAME qt6-image-formats-plugin-gifimage)
set(CPACK_DEBIAN_QTPLUGIN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_QTPLUGIN_DESCRIPTION "Qt 6 image-format plugin that reads and writes GIF
With this plugin every Qt 6 program reads GIF files, animated ones through
QMovie too, with the GIFImage library's drawing and timing, and writes them:
QImage::save(\"picture.gif\") makes a GIF still of any image.")
set(CPACK_DEBIAN_QTPLUGIN_PACKAGE_SHLIBDEPS ON)
if(TARGET gifimage_qt_plugin)
  get_filename_component(GIFIMAGE_QT_PLUGINS ${CMAKE_INSTALL_PREFIX}/${GIFIMAGE_QT_PLUGIN_DIR}
    DIRECTORY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/qt-plugin-preinst.in
    ${CMAKE_BINARY_DIR}/debian/qt-plugin/preinst @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/qt-plugin-postrm.in
    ${CMAKE_BINARY_DIR}/debian/qt-plugin/postrm @ONLY)
  set(CPACK_DEBIAN_QTPLUGIN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/qt-plugin/preinst
    ${CMAKE_BINARY_DIR}/debian/qt-plugin/postrm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()

set(CPACK_DEBIAN_PIXBUFLOADER_PACKAGE_NAME gdk-pixbuf-loader-gifimage)
set(CPACK_DEBIAN_PIXBUFLOADER_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PIXBUFLOADER_DESCRIPTION "gdk-pixbuf loader that reads and saves GIF
With this loader GTK programs read GIF files, animated ones with the GIFImage
library's drawing and timing, and save pixbufs as GIF files:
gdk_pixbuf_save (pixbuf, \"picture.gif\", \"gif\", ...).")
set(CPACK_DEBIAN_PIXBUFLOADER_PACKAGE_SHLIBDEPS ON)
if(TARGET gifimage_pixbuf_loader)
  foreach(script postinst postrm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/pixbuf-loader-cache.in
      ${CMAKE_BINARY_DIR}/debian/pixbuf-loader/${script} @ONLY)
  endforeach()
  set(CPACK_DEBIAN_PIXBUFLOADER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/debian/pixbuf-loader/postinst
    ${CMAKE_BINARY_DIR}/debian/pixbuf-loader/postrm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()

# Every package carries the licence in Debian's machine-readable form and the changelog.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
  ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(docs ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${docs}
    COMPONENT ${component})
  install_gzipped(${CMAKE_BINARY_DIR}/debian/changelog ${docs} ${component})
endforeach()
include(CPack)
