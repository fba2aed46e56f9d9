# Installs the built libraries into a scratch prefix, then configures, builds and runs a small
# outside project against them with find_package(GIFImage). The project names no C++ standard:
# the library's targets bring the one its headers need. The headers of host/ and gif/ that are
# installed must be the public ones (PUBLIC_HEADERS, separated by commas), and each must compile
# on its own in the outside project: a public header that needs one left out fails there.
file(REMOVE_RECURSE ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)

set(include_dir ${WORK_DIR}/prefix/include/gifimage)
file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/host/* ${include_dir}/gif/*)
string(REPLACE "," ";" public "${PUBLIC_HEADERS}")
list(SORT installed)
list(SORT public)
if(NOT installed STREQUAL public)
  message(FATAL_ERROR "installed headers:\n  ${installed}\nnot the public ones:\n  ${public}")
endif()
foreach(header ${installed})
  string(MAKE_C_IDENTIFIER ${header} name)
  file(WRITE ${WORK_DIR}/headers/${name}.cpp "#include \"${header}\"\n")
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
    -DHEADER_SOURCES_DIR=${WORK_DIR}/headers)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 4)
run(${WORK_DIR}/build/consumer)
