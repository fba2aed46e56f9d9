# install_gzipped(SOURCE DESTINATION COMPONENT [NAME]): installs SOURCE compressed as
# DESTINATION/NAME.gz (NAME defaults to SOURCE's file name), the way Debian wants manual pages
# and changelogs: the best compression, and no name or time stamp inside (gzip -n), so that
# the same source always makes the same bytes.
function(install_gzipped source destination component)
  get_filename_component(source ${source} ABSOLUTE)
  if(ARGC GREATER 3)
    set(name ${ARGV3})
  else()
    get_filename_component(name ${source} NAME)
  endif()
  set(gzipped ${CMAKE_BINARY_DIR}/gzipped/${component}/${name}.gz)
  get_filename_component(folder ${gzipped} DIRECTORY)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${source} ${gzipped}
    DEPENDS ${source} VERBATIM)
  string(MAKE_C_IDENTIFIER "gzipped_${component}_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${gzipped})
  install(FILES ${gzipped} DESTINATION ${destination} COMPONENT ${component})
endfunction()
