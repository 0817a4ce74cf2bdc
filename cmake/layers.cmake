# The include path of each library and program, from the layer table of
# tools/layers: a folder of symbolic links in the build directory that holds
# the target's own folder and the folders its layer may include, and nothing
# else, so an include the table refuses does not build. tools/check-layers
# holds the sources to the same table.

set(KELTO_ROOT_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
file(STRINGS ${KELTO_ROOT_DIR}/tools/layers kelto_layer_rows REGEX "^[a-z]")

# Where a folder of the table lives: the libraries under src/, the programs
# at the top of the tree.
function(kelto_layer_source folder out)
  if(IS_DIRECTORY ${KELTO_ROOT_DIR}/src/${folder})
    set(${out} ${KELTO_ROOT_DIR}/src/${folder} PARENT_SCOPE)
  else()
    set(${out} ${KELTO_ROOT_DIR}/${folder} PARENT_SCOPE)
  endif()
endfunction()

# kelto_layer(target folder): target's sources see only what folder may use.
function(kelto_layer target folder)
  set(allowed)
  foreach(row IN LISTS kelto_layer_rows)
    string(REGEX REPLACE "[ \t]+" ";" words "${row}")
    list(POP_FRONT words name)
    if(name STREQUAL folder)
      set(allowed ${folder} ${words})
    endif()
  endforeach()
  list(SORT allowed)
  if(NOT allowed)
    message(FATAL_ERROR "${folder} is in no layer of tools/layers")
  endif()
  string(REPLACE "/" "_" view_name ${folder})
  set(view ${CMAKE_BINARY_DIR}/layers/${view_name})
  foreach(used IN LISTS allowed)
    kelto_layer_source(${used} source)
    get_filename_component(parent ${view}/${used} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${view}/${used})
      file(CREATE_LINK ${source} ${view}/${used} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()

# The folders the table does not check (tests, benchmarks, tools) include
# the libraries as src/ names them and the programs from the top.
function(kelto_whole_tree target)
  target_include_directories(${target} PRIVATE ${KELTO_ROOT_DIR}/src ${KELTO_ROOT_DIR})
endfunction()
