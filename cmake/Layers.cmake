# The layers of the library. Each folder of host/ and gif/ is a static library that links only
# the layers it names; a layer's folder may hold the folders of other layers, whose files are
# theirs, not its own (gif/model holds the document's core, gif/model/drawing a layer above it).
# The layering is checked twice:
# - at link time: a small program links every object of the layer with just those layers, so a
#   use of anything above it is an undefined reference and the build fails;
# - by the layer_includes test (cmake/check_includes.py): a layer's files include headers of
#   their own layer and of the layers below it only, and the programs on top (the clients) the
#   public headers of the library only.

set(LAYER_LINK_CHECK_SOURCE ${CMAKE_CURRENT_LIST_DIR}/layer_link_check.cpp)
set_property(GLOBAL PROPERTY LAYER_TARGETS "")
set_property(GLOBAL PROPERTY LAYER_TABLE "")
set_property(GLOBAL PROPERTY CLIENT_TABLE "")

# Whether path lies in folder (both absolute or both relative, folder without a final slash).
function(_layer_path_in path folder result)
  string(FIND "${path}" "${folder}/" at)
  if(at EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The sources of a list that lie outside folder.
function(_layer_sources_outside sources folder result)
  set(kept "")
  foreach(source ${sources})
    _layer_path_in("${source}" "${folder}" inside)
    if(NOT inside)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${result} "${kept}" PARENT_SCOPE)
endfunction()

# add_layer(target folder dependency...): the library made of folder/**/*.cpp but for the files
# of the layers inside it, whichever of the two is added first.
function(add_layer target folder)
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
  get_property(layers GLOBAL PROPERTY LAYER_TARGETS)
  foreach(other ${layers})
    get_target_property(other_folder ${other} LAYER_FOLDER)
    _layer_path_in("${other_folder}" "${folder}" inner)
    _layer_path_in("${folder}" "${other_folder}" outer)
    if(inner)
      _layer_sources_outside("${sources}" "${root}/${other_folder}" sources)
    elseif(outer)
      get_target_property(theirs ${other} SOURCES)
      _layer_sources_outside("${theirs}" "${root}/${folder}" theirs)
      set_target_properties(${other} PROPERTIES SOURCES "${theirs}")
    endif()
  endforeach()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/gifimage>)
  target_link_libraries(${target} PUBLIC ${ARGN})
  # Its headers are C++20: a program that links it (or host or gifimage, which stand for the
  # layers) gets that standard, whatever its own setting.
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_property(GLOBAL APPEND PROPERTY LAYER_TARGETS ${target})

  # The folders this layer may include from: its own and those of every layer below it.
  set(folders ${folder})
  foreach(dependency ${ARGN})
    if(TARGET ${dependency})
      get_target_property(below ${dependency} LAYER_FOLDERS)
      if(below)
        list(APPEND folders ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_target_properties(${target} PROPERTIES LAYER_FOLDER ${folder} LAYER_FOLDERS "${folders}")
  list(JOIN folders "," allowed)
  set_property(GLOBAL APPEND PROPERTY LAYER_TABLE "--layer=${folder}=${allowed}")

  add_executable(${target}_link_check ${LAYER_LINK_CHECK_SOURCE})
  target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# add_client(folder client...): a folder of programs or bindings on top of the library; its files
# include its own headers, those of the clients named, and the library's public headers.
function(add_client folder)
  list(JOIN ARGN "," allowed)
  set_property(GLOBAL APPEND PROPERTY CLIENT_TABLE "--client=${folder}=${allowed}")
endfunction()

# The tests of the layering, once every layer and client is known: layer_includes (the layering
# and the public headers, see above), include_cycles (no two files of a folder include each
# other, directly or round a loop), include_checker (the checker on scratch trees) and
# nested_layers (add_layer on a scratch tree of layers inside layers).
function(add_layer_tests)
  # The system's Python (scripts/setup installs it) before any other on the PATH.
  find_program(GIFIMAGE_PYTHON3 python3 HINTS /usr/bin REQUIRED)
  get_property(layers GLOBAL PROPERTY LAYER_TABLE)
  get_property(clients GLOBAL PROPERTY CLIENT_TABLE)
  set(checker ${CMAKE_SOURCE_DIR}/cmake/check_includes.py)
  add_test(NAME layer_includes COMMAND ${GIFIMAGE_PYTHON3} ${checker} layers ${CMAKE_SOURCE_DIR}
    ${layers} ${clients} --public ${GIFIMAGE_PUBLIC_HEADERS})
  add_test(NAME include_cycles COMMAND ${GIFIMAGE_PYTHON3} ${checker} cycles ${CMAKE_SOURCE_DIR}
    host gif cli desktop app imageio qtimageformat pixbufloader)
  add_test(NAME include_checker COMMAND ${GIFIMAGE_PYTHON3}
    ${CMAKE_SOURCE_DIR}/tests/cmake/check_includes_test.py)
  add_test(NAME nested_layers COMMAND ${CMAKE_COMMAND} -G ${CMAKE_GENERATOR}
    -S ${CMAKE_SOURCE_DIR}/tests/cmake/nested_layers -B ${CMAKE_BINARY_DIR}/nested-layers-check)
endfunction()
