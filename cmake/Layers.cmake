# The layers of the library. Each folder of host/ and gif/ is a static library that links only
# the layers it names; the layering is checked twice:
# - at link time: a small program links every object of the layer with just those layers, so a
#   use of anything above it is an undefined reference and the build fails;
# - by the layer_includes test: a layer's sources include headers of its own folder and of the
#   layers below it only.

set_property(GLOBAL PROPERTY LAYER_TABLE "")

# add_layer(target folder dependency...): the library made of folder/*.cpp (a subfolder is a
# layer of its own).
function(add_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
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
  set_target_properties(${target} PROPERTIES LAYER_FOLDERS "${folders}")
  list(JOIN folders "," allowed)
  set_property(GLOBAL APPEND PROPERTY LAYER_TABLE "${folder}=${allowed}")

  add_executable(${target}_link_check ${CMAKE_CURRENT_SOURCE_DIR}/cmake/layer_link_check.cpp)
  target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# The layer_includes test, once every layer is known.
function(add_layer_include_test)
  get_property(table GLOBAL PROPERTY LAYER_TABLE)
  add_test(NAME layer_includes COMMAND ${CMAKE_COMMAND} "-DLAYERS=${table}"
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layer_includes.cmake)
endfunction()
