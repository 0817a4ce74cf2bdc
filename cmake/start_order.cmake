# The functions a program runs until its first screen, linked side by side
# ahead of the rest of its code: the kernel maps a program's code 64 KB at
# a time around each page touched, so a start that runs 250 functions
# spread over 3 MB of code would have most of it resident. The lists
# (cmake/NAME.start, one mangled name a line) come from tools/start-order;
# a name no longer defined matches nothing and costs nothing.

# Each function in a section of its own, so that the linker can place it.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections)
endif()

# kelto_start_order(target list): links target's functions named in list
# first, through a linker script that the default one takes in before .text.
function(kelto_start_order target list)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} names REGEX "^[^#]")
  # An optimising GCC puts main and the static initialisers in
  # .text.startup.NAME instead of .text.NAME: both are matched.
  list(TRANSFORM names REPLACE "^(.+)$" "    *(.text.\\1 .text.startup.\\1)")
  list(JOIN names "\n" patterns)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-start.ld)
  file(CONFIGURE OUTPUT ${script} CONTENT
       "SECTIONS\n{\n  .text.start :\n  {\n${patterns}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
  target_link_options(${target} PRIVATE "LINKER:-T,${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script} ${list})
endfunction()
