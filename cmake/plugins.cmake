# kelto_plugin(TARGET LAYER folder SOURCES ... LIBRARIES ... [OWNER target]
#              [OUTPUT_NAME name]): a shared object the programs load by name
# the first time a job needs its library (system/plugin.hpp), built beside
# the programs as NAME.so and installed to lib/kelto. The programs work
# without it; building OWNER builds it too.
function(kelto_plugin target)
  cmake_parse_arguments(PLUGIN "" "LAYER;OWNER;OUTPUT_NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${target} MODULE ${PLUGIN_SOURCES})
  kelto_layer(${target} ${PLUGIN_LAYER})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(PLUGIN_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${PLUGIN_OUTPUT_NAME})
  endif()
  target_link_libraries(${target} PRIVATE ${PLUGIN_LIBRARIES})
  if(PLUGIN_OWNER)
    add_dependencies(${PLUGIN_OWNER} ${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY KELTO_PLUGINS ${target})
endfunction()
