cmake_minimum_required(VERSION 3.25) # IN_LIST and the other modern if() rules
# Installs the game into a staged prefix (DESTDIR, prefix /usr), validates its desktop entry and
# metainfo, then plays the installed game headless from another folder with a fresh HOME and no
# XDG variables: level 0 through to its end, which saves the profile. The player's settings,
# log and save must turn up under the XDG defaults, and nothing under the prefix may change.
# -DBUILD=<build tree> -DWORK=<scratch folder> -DSCRIPT=<level 0 replay>
set(stage ${WORK}/stage)
set(prefix ${stage}/usr)
set(home ${WORK}/home)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${home} ${WORK}/elsewhere)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)

# ---- what a desktop sees ----
set(id org.brumblewick.Brumblewick)
foreach(f bin/brumblewick bin/brumblewick-launcher share/brumblewick/lvl/global.mgi
          share/brumblewick/defaults/config.ini share/applications/${id}.desktop
          share/metainfo/${id}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
run(desktop-file-validate ${prefix}/share/applications/${id}.desktop)
run(appstreamcli validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml)
file(STRINGS ${prefix}/share/applications/${id}.desktop desktop)
if(NOT "Exec=brumblewick-launcher" IN_LIST desktop)
  message(FATAL_ERROR "the desktop entry's actions do not start the launcher:\n${desktop}")
endif()
foreach(side 48 128 256)
  set(icon ${prefix}/share/icons/hicolor/${side}x${side}/apps/${id}.png)
  file(READ ${icon} ihdr HEX OFFSET 16 LIMIT 8) # a PNG's width and height, big-endian
  string(SUBSTRING "${ihdr}" 0 8 wh)
  string(SUBSTRING "${ihdr}" 8 8 hh)
  math(EXPR w "0x${wh}")
  math(EXPR h "0x${hh}")
  if(NOT w EQUAL side OR NOT h EQUAL side)
    message(FATAL_ERROR "the ${side} px icon is ${w} x ${h}")
  endif()
endforeach()

# ---- everything under the prefix, with its time and size, before any run ----
function(snapshot out)
  file(GLOB_RECURSE files LIST_DIRECTORIES true ${stage}/*)
  set(lines "")
  foreach(f IN LISTS files)
    file(TIMESTAMP ${f} t "%s")
    set(s folder)
    if(NOT IS_DIRECTORY ${f})
      file(SIZE ${f} s)
    endif()
    list(APPEND lines "${f} ${t} ${s}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
snapshot(before)

# ---- the installed game, played as a player with an English desktop ----
set(player_env ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME
    --unset=XDG_STATE_HOME --unset=XDG_CACHE_HOME --unset=LC_ALL --unset=LC_MESSAGES
    HOME=${home} LANG=en_GB.UTF-8 ALSOFT_DRIVERS=null)
execute_process(COMMAND ${player_env} ${prefix}/bin/brumblewick --headless --fixed-frame-ms 16
                        --seed 1 --start-level 0 --input ${SCRIPT} --frames 8600
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}")
endif()

set(config ${home}/.config/brumblewick/config.ini)
set(save ${home}/.local/share/brumblewick/profiles/profile0/profile.mgf)
set(log ${home}/.local/state/brumblewick/debug.log)
foreach(f ${config} ${save} ${log} ${home}/.local/share/brumblewick/profiles/list.mgf)
  if(NOT EXISTS ${f})
    file(GLOB_RECURSE made ${home}/*)
    message(FATAL_ERROR "no ${f}; the run made: ${made}")
  endif()
endforeach()
file(STRINGS ${config} settings)
if(NOT "lang=eng" IN_LIST settings OR NOT "res_x=800" IN_LIST settings)
  message(FATAL_ERROR "the first config.ini is not the shipped one in English:\n${settings}")
endif()
file(READ ${log} text)
string(FIND "${text}" "installed game: settings ${config}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "debug.log does not say where the player's files are:\n${text}")
endif()
# Level 0 done: the save says level 1.
file(READ ${save} profile HEX OFFSET 24 LIMIT 1)
if(NOT profile STREQUAL "01")
  message(FATAL_ERROR "the saved profile's level byte is ${profile}, not 1")
endif()

# A second run on a Polish desktop: the player's config.ini decides from now on.
execute_process(COMMAND ${player_env} LANG=pl_PL.UTF-8 ${prefix}/bin/brumblewick --headless
                        --frames 30 WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc)
file(STRINGS ${config} settings)
if(NOT rc EQUAL 0 OR NOT "lang=eng" IN_LIST settings)
  message(FATAL_ERROR "the second run (${rc}) changed the language:\n${settings}")
endif()

snapshot(after)
if(NOT before STREQUAL after)
  list(REMOVE_ITEM after ${before})
  message(FATAL_ERROR "the installed game wrote under its prefix: ${after}")
endif()
file(GLOB stray ${WORK}/elsewhere/*)
if(stray)
  message(FATAL_ERROR "the game wrote into the folder it was started from: ${stray}")
endif()
