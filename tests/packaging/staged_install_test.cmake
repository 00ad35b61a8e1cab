# Stages an install as a package build does (DESTDIR, prefix /usr), checks that every file a
# distribution ships is in place and names no build-time path, and runs the staged programs from
# the staged tree with an empty home folder.
#   cmake -DBUILD_DIR=... -DSTAGE_DIR=... -DAPP_ID=... -P staged_install_test.cmake
foreach(variable BUILD_DIR STAGE_DIR APP_ID)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}/root" "${STAGE_DIR}/home")
set(root "${STAGE_DIR}/root")
set(home "${STAGE_DIR}/home")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(expected
  usr/bin/korvane
  usr/bin/korvane-cli
  usr/share/korvane/config-set.ini
  usr/share/korvane/Icon.ico
  usr/share/korvane/IconUnplug.ico
  usr/share/korvane/skins/skin_config.ini
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/man/man1/korvane.1
  usr/share/man/man1/korvane-cli.1
  usr/lib/udev/rules.d/70-korvane.rules
  usr/share/doc/korvane/LICENSE
  etc/xdg/autostart/${APP_ID}.desktop)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing "")
foreach(file ${expected})
  if(NOT EXISTS "${root}/${file}")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the staged install lacks:${missing}")
endif()

# The entries name the program and the icon, not the folders of the build machine.
foreach(entry usr/share/applications/${APP_ID}.desktop etc/xdg/autostart/${APP_ID}.desktop)
  file(STRINGS "${root}/${entry}" lines REGEX "^(Exec|Icon)=")
  foreach(line ${lines})
    if(NOT line MATCHES "^(Exec=korvane( Hide)?|Icon=${APP_ID})$")
      message(FATAL_ERROR "${entry}: ${line}")
    endif()
  endforeach()
endforeach()

# Runs a staged program with an empty home folder and nothing else pointing at the build tree.
function(run_staged result_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=KORVANE_HOME --unset=XDG_CONFIG_HOME HOME=${home}
            ${ARGN}
    WORKING_DIRECTORY "${STAGE_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} "${status}" PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

set(cli "${root}/usr/bin/korvane-cli")
run_staged(status out "${cli}" skin check --verbose)
if(NOT status EQUAL 0 OR NOT out MATCHES "skins in ${root}/usr/share/korvane/skins: complete")
  message(FATAL_ERROR "staged korvane-cli skin check (${status}):\n${out}")
endif()
run_staged(status out "${cli}" --simulate status)
if(NOT status EQUAL 0 OR NOT out MATCHES "^receiver ")
  message(FATAL_ERROR "staged korvane-cli --simulate status (${status}):\n${out}")
endif()
# Against the machine's own receivers: 0 with one plugged in, 3 without.
run_staged(status out "${cli}" status)
if(NOT (status EQUAL 0 OR status EQUAL 3))
  message(FATAL_ERROR "staged korvane-cli status (${status}):\n${out}")
endif()
foreach(program korvane korvane-cli)
  run_staged(status out "${root}/usr/bin/${program}" --version)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^${program} [0-9]")
    message(FATAL_ERROR "staged ${program} --version (${status}):\n${out}")
  endif()
endforeach()

# Looking writes nothing: no settings or profiles appeared in the empty home folder.
file(GLOB_RECURSE written LIST_DIRECTORIES true "${home}/*")
if(written)
  message(FATAL_ERROR "the staged programs wrote into the home folder:\n${written}")
endif()
