# The Debian package, made with `cpack -G DEB` in the build folder: everything `cmake --install`
# installs (the calendar with its desktop entry and icon, the gifimage command with its manual,
# the library with its headers, CMake package and pkg-config files, and the library's binding to
# the Qt desktop's clipboard), at the prefix the build was configured with (/usr for a package
# the system manages).
set(CPACK_PACKAGE_NAME lumette)
set(CPACK_PACKAGE_VENDOR "Lumette")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Christmas picture calendar for the desktop, and the GIFImage library it stands on")
set(CPACK_PACKAGE_DESCRIPTION "Lumette shows the picture of the day, animated, in a small window \
that stays above the others. The package also holds the gifimage command and the GIFImage library \
(static, C++20) with its headers, CMake package files and pkg-config files, and its binding to the \
clipboard of a Qt desktop.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumette developers <lumette@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The run-time dependencies (Qt, the C++ library) come from dpkg-shlibdeps; the plugin that draws
# Qt's windows on X11 is loaded at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
