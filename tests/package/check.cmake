# Makes the Debian package of the build, unpacks it into a scratch root (dpkg -x) and checks it:
# the calendar with a desktop entry that starts it by its installed path and the entry's icon, the
# gifimage command with its manual, the library's headers, a pkg-config file with which a
# program from outside builds, links and reads a GIF file, and the CMake package with which
# another project builds a program on the desktop clipboard.
# Arguments: -DBUILD_DIR=... -DSOURCE_DIR=... (this folder) -DWORK_DIR=... -DPREFIX=...
#            -DLIBDIR=... (relative to PREFIX)
#            -DPICTURE=... (a GIF file of 367 x 119 pixels, one frame)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/out)
file(GLOB packages ${WORK_DIR}/out/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${packages}")
endif()
set(root ${WORK_DIR}/root)
run(dpkg -x ${packages} ${root})

set(installed ${root}${PREFIX})
set(entry ${installed}/share/applications/lumette.desktop)
foreach(file bin/lumette bin/gifimage share/applications/lumette.desktop
             share/icons/hicolor/32x32/apps/lumette.png share/man/man1/gifimage.1
             include/gifimage/gif/model/facade/image.h include/gifimage/host/core/stream.h
             ${LIBDIR}/cmake/GIFImage/GIFImageConfig.cmake
             ${LIBDIR}/cmake/GIFImage/GIFImageTargets.cmake ${LIBDIR}/pkgconfig/gifimage.pc
             include/gifimage/desktop/qt_clipboard.h ${LIBDIR}/pkgconfig/gifimage-desktop.pc)
  if(NOT EXISTS ${installed}/${file})
    message(FATAL_ERROR "not in the package: ${PREFIX}/${file}")
  endif()
endforeach()

file(STRINGS ${entry} lines)
foreach(expected "Type=Application" "Name=Lumette" "Exec=${PREFIX}/bin/lumette" "Icon=lumette")
  list(FIND lines "${expected}" at)
  if(NOT at GREATER_EQUAL 0)
    message(FATAL_ERROR "${entry} has no line ${expected}")
  endif()
endforeach()

# The outside program, built only with what pkg-config says; the sysroot prefixes its paths
# with the scratch root.
set(ENV{PKG_CONFIG_PATH} ${installed}/${LIBDIR}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${root})
run(pkg-config --cflags --libs gifimage)
separate_arguments(flags UNIX_COMMAND "${output}")
run(c++ -std=c++20 ${SOURCE_DIR}/outside.cpp -o ${WORK_DIR}/outside ${flags})
run(${WORK_DIR}/outside ${PICTURE})
if(NOT output STREQUAL "367 x 119, 1 frames\n")
  message(FATAL_ERROR "the outside program said: ${output}")
endif()

# The other project, with find_package and the component that brings Qt.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/desktop_consumer -B ${WORK_DIR}/desktop_consumer
    -DCMAKE_PREFIX_PATH=${installed})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/desktop_consumer)
run(${WORK_DIR}/desktop_consumer/outside_desktop)
if(NOT output STREQUAL "the desktop clipboard was in place\n")
  message(FATAL_ERROR "the program of the other project said: ${output}")
endif()
