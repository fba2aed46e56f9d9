# Installs the build into a scratch folder (DESTDIR) and checks the calendar's part of it: the
# program, a desktop entry that starts it by its installed path, and the entry's icon.
# Arguments: -DBUILD_DIR=... -DWORK_DIR=... -DBINDIR=... (the installed program's folder)
#            -DDATADIR=...
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(entry ${WORK_DIR}${DATADIR}/applications/lumette.desktop)
foreach(installed ${WORK_DIR}${BINDIR}/lumette ${entry}
                  ${WORK_DIR}${DATADIR}/icons/hicolor/32x32/apps/lumette.png)
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

file(STRINGS ${entry} lines)
foreach(expected "Type=Application" "Name=Lumette" "Exec=${BINDIR}/lumette" "Icon=lumette")
  list(FIND lines "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${entry} has no line ${expected}")
  endif()
endforeach()
