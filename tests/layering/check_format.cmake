# Fails when a C++ file of src/, tests/ or tools/ differs from what clang-format makes of it.
# Says so and checks nothing under a clang-format of another major version than the project's
# (the test counts that as skipped).
# Usage: cmake -DSOURCE_DIR=<project> -DCLANG_FORMAT=<clang-format> -P check_format.cmake
set(projectMajorVersion 14)

execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "version ${projectMajorVersion}\\.")
  message("skipped: clang-format is not version ${projectMajorVersion}: ${version}")
  return()
endif()

file(GLOB_RECURSE files
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE problems)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not formatted as .clang-format says (run clang-format -i on these):\n${problems}")
endif()
