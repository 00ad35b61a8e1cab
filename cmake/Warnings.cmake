# Strict warnings for the project's own targets; as errors when KORVANE_WARNINGS_AS_ERRORS is on
# (the presets and CI turn it on; a plain configure, as a distribution's build does, leaves it off).
option(KORVANE_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's own code as errors" OFF)

function(korvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  if(KORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A static library of the project with warnings and the src/ include root.
function(korvane_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  korvane_warnings(${name})
endfunction()
