# Feeds check_layers.cmake small project trees, each with one thing planted in it, and fails unless
# the check rejects every planted fault with its message and accepts the clean trees.
# Usage: cmake -DCHECK=<check_layers.cmake> -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
set(base "${WORK_DIR}/base")
function(write path text)
  file(WRITE "${base}/${path}" "${text}\n")
endfunction()

# A tree of six layers: platform, keys (Qt), macro, device, qt, ui; a tool; tests with a helper.
write(src/layers.txt "platform qt-free\nkeys\nmacro    qt-free\ndevice   qt-free\nqt\nui")
write(cmake/Helpers.cmake "function(korvane_library name)\n  add_library(\${name} STATIC \${ARGN})\nendfunction()")
write(src/platform/file_io.h "#pragma once\n#include <vector>")
write(src/platform/file_io.cpp "#include \"platform/file_io.h\"")
write(src/platform/CMakeLists.txt "korvane_library(fx_platform file_io.cpp)")
write(src/keys/key_capture.h "#pragma once\n#include <QKeyEvent>\n#include \"platform/file_io.h\"")
write(src/keys/CMakeLists.txt "add_library(fx_keys STATIC key_capture.cpp)\ntarget_link_libraries(fx_keys PUBLIC fx_platform Qt6::Gui)")
write(src/macro/macro_table.h "#pragma once\n#include \"platform/file_io.h\"")
write(src/macro/CMakeLists.txt "korvane_library(fx_macro macro_table.cpp)\ntarget_link_libraries(fx_macro PUBLIC fx_platform)")
write(src/device/link.h "#pragma once\n#include <platform/file_io.h>")
write(src/device/CMakeLists.txt "korvane_library(fx_device link.cpp)\ntarget_link_libraries(fx_device\n  PUBLIC fx_platform  # the files\n)")
write(src/qt/event_loop.h "#pragma once\n#include <QObject>\n#include \"platform/file_io.h\"")
write(src/qt/CMakeLists.txt "korvane_library(fx_qt event_loop.cpp)\ntarget_link_libraries(fx_qt PUBLIC Qt6::Core fx_platform)")
write(src/ui/main_window.h "#pragma once\n#include <QWidget>\n#include \"qt/event_loop.h\"\n#include \"macro/macro_table.h\"\n#include \"device/link.h\"")
write(src/ui/CMakeLists.txt "add_executable(fx_ui main.cpp)\ntarget_link_libraries(fx_ui PRIVATE fx_qt fx_macro fx_device fx_keys)")
write(tools/painter/art.h "#pragma once\n#include <QImage>")
write(tools/painter/main.cpp "#include \"art.h\"\n#include \"platform/file_io.h\"")
write(tools/painter/CMakeLists.txt "add_executable(fx_painter main.cpp)\ntarget_link_libraries(fx_painter PRIVATE fx_platform Qt6::Gui)")
write(tests/CMakeLists.txt "function(korvane_test name)\n  add_executable(\${name} \${ARGN})\nendfunction()")
write(tests/support/temp_dir.h "#pragma once\n#include \"platform/file_io.h\"")
write(tests/support/window_fixture.h "#pragma once\n#include \"ui/main_window.h\"")
write(tests/macro/macro_table_test.cpp "#include \"macro/macro_table.h\"\n#include <gtest/gtest.h>\n#include \"support/temp_dir.h\"")
write(tests/macro/CMakeLists.txt "korvane_test(fx_macro_test macro_table_test.cpp)\ntarget_link_libraries(fx_macro_test PRIVATE fx_macro)")
write(tests/ui/main_window_test.cpp "#include \"support/window_fixture.h\"\n#include <QTest>")
write(tests/ui/CMakeLists.txt "korvane_test(fx_ui_test main_window_test.cpp)\ntarget_link_libraries(fx_ui_test PRIVATE fx_qt fx_macro)")

set(failed "")
set(caseCount 0)
# Copies the base tree (or, with the real layer list, only that list), adds text to one file and
# runs the check; an empty pattern expects the check to pass, any other one a failure that says it.
function(run_case name layerList file text pattern)
  set(tree "${WORK_DIR}/${name}")
  if(layerList STREQUAL "real")
    file(COPY "${SOURCE_DIR}/src/layers.txt" DESTINATION "${tree}/src")
  else()
    file(COPY "${base}/" DESTINATION "${tree}")
  endif()
  if(file STREQUAL "src/layers.txt")
    file(WRITE "${tree}/${file}" "${text}\n")
  else()
    file(APPEND "${tree}/${file}" "${text}\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK} RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  if(pattern STREQUAL "")
    if(NOT status EQUAL 0)
      set(problem "the check failed on a clean tree:\n${output}")
    endif()
  elseif(status EQUAL 0)
    set(problem "the check passed; it should have said \"${pattern}\"")
  elseif(NOT flat MATCHES "${pattern}")
    set(problem "the check failed without saying \"${pattern}\":\n${output}")
  endif()
  math(EXPR count "${caseCount} + 1")
  set(caseCount ${count} PARENT_SCOPE)
  if(DEFINED problem)
    message(SEND_ERROR "${name}: ${problem}")
    set(failed ${failed} ${name} PARENT_SCOPE)
  else()
    message(STATUS "${name}: as expected")
  endif()
endfunction()

run_case(CleanTree base src/platform/file_io.h "" "")
run_case(AngleIncludesOfOwnAndLowerLayersAndSystemHeaders base src/device/more.h
  "#include <platform/file_io.h>\n#include <device/link.h>\n#include <sys/types.h>\n#include <queue>" "")

run_case(AngleIncludeOfAHigherLayer base src/platform/planted.h "#include <ui/main_window.h>"
  "src/platform/planted.h \\(platform\\) includes src/ui/main_window.h of ui, a layer above it")
run_case(QuotedIncludeOfAHigherLayer base src/device/planted.cpp "#include \"qt/event_loop.h\""
  "src/device/planted.cpp \\(device\\) includes src/qt/event_loop.h of qt, a layer above it")
run_case(RelativeInclude base src/macro/planted.h "#include \"../ui/main_window.h\""
  "src/macro/planted.h includes \"../ui/main_window.h\" by a relative path; name it from src/ \\(it is src/ui/main_window.h\\)")
run_case(RelativeIncludeInATool base tools/painter/planted.cpp "#include \"../../src/platform/file_io.h\""
  "tools/painter/planted.cpp includes \"../../src/platform/file_io.h\" by a relative path")
run_case(QtHeaderInAQtFreeLayer base src/device/planted.h "#include <QObject>"
  "src/device/planted.h includes the Qt header QObject, but device is qt-free")
run_case(QtModuleHeaderInAQtFreeLayer base src/platform/planted.cpp "#include <QtCore/qstring.h>"
  "src/platform/planted.cpp includes the Qt header QtCore/qstring.h, but platform is qt-free")
run_case(QtReachedThroughAnInclude base src/macro/planted.h "#include \"keys/key_capture.h\""
  "src/macro/planted.h reaches the Qt header QKeyEvent through its includes, but macro is qt-free")
run_case(UnlistedFolder base src/extra/thing.h "#pragma once"
  "src/extra/thing.h: its folder is not listed in src/layers.txt")
run_case(UnknownMark base src/layers.txt "platform qt-free\nkeys\nmacro qtfree\ndevice\nqt\nui"
  "src/layers.txt: \"qtfree\" after macro is not a known mark")
run_case(SourceIncludesAToolHeader base src/ui/planted.cpp "#include \"art.h\""
  "src/ui/planted.cpp \\(ui\\) includes tools/painter/art.h of tools, a layer above it")
run_case(SourceIncludesATestHeader base src/ui/planted.cpp "#include \"support/temp_dir.h\""
  "src/ui/planted.cpp \\(ui\\) includes tests/support/temp_dir.h, a header of the tests")

run_case(TestIncludesAHigherLayer base tests/macro/planted_test.cpp "#include \"device/link.h\""
  "tests/macro/planted_test.cpp \\(macro\\) includes src/device/link.h of device, a layer above it")
run_case(TestIncludesAHelperOfAHigherLayer base tests/macro/planted_test.cpp "#include \"support/window_fixture.h\""
  "tests/macro/planted_test.cpp \\(macro\\) includes tests/support/window_fixture.h of ui, a layer above it")
run_case(TestOfAQtFreeLayerIncludesQt base tests/device/planted_test.cpp "#include <QTest>"
  "tests/device/planted_test.cpp includes the Qt header QTest, but device is qt-free")

run_case(LinkToAHigherLayer base src/macro/CMakeLists.txt "target_link_libraries(fx_macro PRIVATE fx_ui)"
  "src/macro: fx_macro \\(macro\\) links fx_ui of ui, a layer above it")
run_case(LinkToAHigherLayerInAGeneratorExpression base src/device/CMakeLists.txt
  "target_link_libraries(fx_device PRIVATE $<$<BOOL:ON>:fx_qt>)"
  "src/device: fx_device \\(device\\) links fx_qt of qt, a layer above it")
run_case(QtLinkedInAQtFreeLayer base src/device/CMakeLists.txt "target_link_libraries(fx_device PRIVATE Qt6::Core)"
  "src/device: fx_device uses Qt6::Core, but device is qt-free")
run_case(QtLinkedThroughATarget base src/macro/CMakeLists.txt "target_link_libraries(fx_macro PRIVATE fx_keys)"
  "src/macro: fx_macro uses Qt6::Gui, but macro is qt-free")
run_case(SourceLinksATestTarget base src/ui/CMakeLists.txt "target_link_libraries(fx_ui PRIVATE fx_macro_test)"
  "src/ui: fx_ui \\(ui\\) links fx_macro_test, a target of the tests")
run_case(TestLinksAHigherLayer base tests/macro/CMakeLists.txt "target_link_libraries(fx_macro_test PRIVATE fx_device)"
  "tests/macro: fx_macro_test \\(macro\\) links fx_device of device, a layer above it")
run_case(LinkThroughAFunctionAroundTheTests base tests/macro/CMakeLists.txt
  "function(macro_test name)\n  korvane_test(\${name} \${ARGN})\n  target_link_libraries(\${name} PRIVATE fx_device)\nendfunction()\nmacro_test(fx_wrapped_test a_test.cpp)"
  "tests/macro: fx_wrapped_test \\(macro\\) links fx_device of device, a layer above it")
run_case(LinkInAComment base src/macro/CMakeLists.txt "# target_link_libraries(fx_macro PRIVATE fx_ui)" "")

# The same three faults against the project's own layer list, whatever its folders now are.
run_case(RealListAngleIncludeOfTheWindowInPlatform real src/platform/planted.h "#include <ui/main_window.h>"
  "src/platform/planted.h \\(platform\\) includes src/ui/main_window.h")
run_case(RealListRelativeIncludeInMacro real src/macro/planted.h "#include \"../ui/main_window.h\""
  "src/macro/planted.h includes \"../ui/main_window.h\" by a relative path")
run_case(RealListQtHeaderInDevice real src/device/planted.h "#include <QObject>"
  "src/device/planted.h includes the Qt header QObject, but device is qt-free")

file(REMOVE_RECURSE "${WORK_DIR}")
if(failed)
  list(JOIN failed ", " names)
  message(FATAL_ERROR "the layer check misjudged: ${names}")
endif()
message(STATUS "the layer check judged all ${caseCount} trees as expected")
