# Makes the Debian packages of the build and checks them:
# - five packages, each unpacked alone into a scratch root (dpkg -x) with the files it must
#   hold and nothing of the others': the calendar with its desktop entry (which starts it by
#   its installed path), icons and manual page; the gifimage command with its manual; the
#   library's headers, static libraries, CMake and pkg-config files, the desktop clipboard and
#   the animation writer; the Qt plugin in Qt's plugin folder, in the place of Qt's own GIF
#   plugin, which its scripts move aside and back; the gdk-pixbuf loader in gdk-pixbuf's
#   loaders folder, with the scripts that bring the loaders cache up to date;
# - the calendar's package depends on no other package of ours;
# - with the library's package, a program from outside builds, links and reads a GIF file with
#   what pkg-config says, and a project of its own builds two programs with find_package,
#   neither naming a C++ standard;
# - lintian, when it is installed, finds no error and no warning in any package made for the
#   prefix /usr (elsewhere, /usr/local say, a package the system manages has no place).
# Arguments: -DBUILD_DIR=... -DSOURCE_DIR=... (this folder) -DWORK_DIR=... -DPREFIX=...
#            -DLIBDIR=... (relative to PREFIX)
#            -DQT_PLUGIN=... -DPIXBUF_LOADER=... (the modules' paths relative to PREFIX)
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

set(man share/man/man1)
set(icons share/icons/hicolor)
set(lumette_files bin/lumette share/applications/lumette.desktop ${man}/lumette.1.gz
    ${icons}/16x16/apps/lumette.png ${icons}/32x32/apps/lumette.png
    ${icons}/48x48/apps/lumette.png ${icons}/64x64/apps/lumette.png
    ${icons}/128x128/apps/lumette.png ${icons}/256x256/apps/lumette.png
    ${icons}/scalable/apps/lumette.svg)
set(gifimage-tools_files bin/gifimage ${man}/gifimage.1.gz)
set(libgifimage-dev_files include/gifimage/gif/model/facade/image.h include/gifimage/host/core/stream.h
    include/gifimage/desktop/qt_clipboard.h ${LIBDIR}/gifimage/libgif_model.a
    ${LIBDIR}/gifimage/libgifimage_desktop.a ${LIBDIR}/cmake/GIFImage/GIFImageConfig.cmake
    ${LIBDIR}/cmake/GIFImage/GIFImageTargets.cmake ${LIBDIR}/pkgconfig/gifimage.pc
    ${LIBDIR}/pkgconfig/gifimage-desktop.pc
    include/gifimage/qtimageformat/gif_animation_writer.h ${LIBDIR}/gifimage/libgifimage_qtgif.a)
set(qt6-image-formats-plugin-gifimage_files ${QT_PLUGIN})
set(gdk-pixbuf-loader-gifimage_files ${PIXBUF_LOADER})
set(packages lumette gifimage-tools libgifimage-dev qt6-image-formats-plugin-gifimage
    gdk-pixbuf-loader-gifimage)

file(GLOB made RELATIVE ${WORK_DIR}/out ${WORK_DIR}/out/*.deb)
list(LENGTH made count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "cpack made ${count} packages, not 5: ${made}")
endif()

foreach(package ${packages})
  file(GLOB deb ${WORK_DIR}/out/${package}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "cpack made no package ${package}: ${made}")
  endif()
  set(${package}_deb ${deb})
  set(root ${WORK_DIR}/${package})
  run(dpkg -x ${deb} ${root})
  foreach(file ${${package}_files} share/doc/${package}/copyright
               share/doc/${package}/changelog.gz)
    if(NOT EXISTS ${root}${PREFIX}/${file})
      message(FATAL_ERROR "not in the package ${package}: ${PREFIX}/${file}")
    endif()
  endforeach()
  foreach(other ${packages})
    if(NOT other STREQUAL package)
      foreach(file ${${other}_files})
        if(EXISTS ${root}${PREFIX}/${file})
          message(FATAL_ERROR "${package} holds ${PREFIX}/${file} of ${other}")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

run(dpkg-deb --field ${lumette_deb} Depends)
foreach(ours ${packages})
  if(output MATCHES "(^|[ ,])${ours}([ ,(]|$)")
    message(FATAL_ERROR "lumette depends on ${ours}: ${output}")
  endif()
endforeach()

foreach(script postinst postrm)
  run(dpkg-deb --info ${gdk-pixbuf-loader-gifimage_deb} ${script})
  if(NOT output MATCHES "gdk-pixbuf-query-loaders --update-cache")
    message(FATAL_ERROR "the loader's ${script} does not update the loaders cache:\n${output}")
  endif()
endforeach()

foreach(script preinst postrm)
  run(dpkg-deb --info ${qt6-image-formats-plugin-gifimage_deb} ${script})
  if(NOT output MATCHES "dpkg-divert --package qt6-image-formats-plugin-gifimage")
    message(FATAL_ERROR "the Qt plugin's ${script} does not divert Qt's GIF plugin:\n${output}")
  endif()
endforeach()

set(entry ${WORK_DIR}/lumette${PREFIX}/share/applications/lumette.desktop)
file(STRINGS ${entry} lines)
foreach(expected "Type=Application" "Name=Lumette" "Exec=${PREFIX}/bin/lumette" "Icon=lumette")
  list(FIND lines "${expected}" at)
  if(NOT at GREATER_EQUAL 0)
    message(FATAL_ERROR "${entry} has no line ${expected}")
  endif()
endforeach()

# The outside program, built only with what pkg-config says; the sysroot prefixes its paths
# with the scratch root.
set(root ${WORK_DIR}/libgifimage-dev)
set(installed ${root}${PREFIX})
set(ENV{PKG_CONFIG_PATH} ${installed}/${LIBDIR}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${root})
run(pkg-config --cflags --libs gifimage)
separate_arguments(flags UNIX_COMMAND "${output}")
run(c++ ${SOURCE_DIR}/consumer/outside.cpp -o ${WORK_DIR}/outside ${flags})
run(${WORK_DIR}/outside ${PICTURE})
if(NOT output STREQUAL "367 x 119, 1 frames\n")
  message(FATAL_ERROR "the outside program said: ${output}")
endif()

# The other project, with find_package.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${WORK_DIR}/consumer
    -DCMAKE_PREFIX_PATH=${installed})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/outside ${PICTURE})
if(NOT output STREQUAL "367 x 119, 1 frames\n")
  message(FATAL_ERROR "the program of the other project said: ${output}")
endif()
run(${WORK_DIR}/consumer/outside_desktop)
if(NOT output STREQUAL "the desktop clipboard was in place\n")
  message(FATAL_ERROR "the desktop program of the other project said: ${output}")
endif()
run(${WORK_DIR}/consumer/outside_animation)
if(NOT output STREQUAL "an animation was written\n")
  message(FATAL_ERROR "the animation program of the other project said: ${output}")
endif()

find_program(LINTIAN lintian)
if(NOT PREFIX STREQUAL "/usr")
  message(STATUS "packages for ${PREFIX}, not /usr: lintian does not judge them")
elseif(LINTIAN)
  foreach(package ${packages})
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${${package}_deb}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "lintian on ${package} (${rc}):\n${out}")
    endif()
  endforeach()
else()
  message(STATUS "lintian is not installed: the packages were not judged")
endif()
