cmake_minimum_required(VERSION 3.25) # IN_LIST and the other modern if() rules
# Makes the Debian package of a built tree with scripts/package.sh (the same CPack configuration
# and steps as a release, on this build), then: lintian reports neither errors nor warnings; the
# control fields; Debian's layout for a game; and the unpacked game, run headless from another
# folder with a fresh HOME and no XDG variables, finds its data in /usr/share/games, keeps the
# player's files in that home's XDG folders and writes nothing under its own tree.
# -DSOURCE=<source tree> -DBUILD=<built tree> -DWORK=<scratch folder> -DVERSION=<project version>
set(root ${WORK}/root)
set(home ${WORK}/home)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${root} ${home} ${WORK}/elsewhere)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -E env BW_PACKAGE_BUILD=${BUILD} BW_PACKAGE_OUT=${WORK}/out
    bash ${SOURCE}/scripts/package.sh)
file(GLOB debs ${WORK}/out/*.deb)
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
if(NOT debs STREQUAL "${WORK}/out/brumblewick_${VERSION}_${arch}.deb")
  message(FATAL_ERROR "package.sh made ${debs}, not brumblewick_${VERSION}_${arch}.deb alone")
endif()
set(deb ${debs})

# ---- lintian: no error, and no warning either (the package is clean of both today) ----
run(lintian --fail-on error,warning --tag-display-limit 0 ${deb})
message(STATUS "lintian:\n${out}")

# ---- the control fields ----
function(field name out_var)
  run(dpkg-deb -f ${deb} ${name})
  string(STRIP "${out}" value)
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()
field(Version version)
field(Section section)
field(Depends depends)
field(Recommends recommends)
message(STATUS "Depends: ${depends}\nRecommends: ${recommends}")
if(NOT version STREQUAL VERSION OR NOT section STREQUAL "games")
  message(FATAL_ERROR "Version ${version} and Section ${section}, not ${VERSION} and games")
endif()
# dpkg-shlibdeps read the programs: the libraries they link are there, each once. OpenAL Soft,
# which the game opens itself, can only be a recommendation.
foreach(lib libc6 libsdl2-2.0-0 libepoxy0 libpugixml1v5 libfltk1.3)
  if(NOT depends MATCHES "(^|, )${lib}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${lib}: ${depends}")
  endif()
endforeach()
if(depends MATCHES "openal" OR NOT recommends MATCHES "(^|, )libopenal1( |,|$)")
  message(FATAL_ERROR "OpenAL Soft must be recommended, not depended on:\n"
                      "Depends: ${depends}\nRecommends: ${recommends}")
endif()

# ---- Debian's layout for a game, and only that ----
run(dpkg-deb -x ${deb} ${root})
set(id org.brumblewick.Brumblewick)
foreach(f usr/games/brumblewick usr/games/brumblewick-launcher
          usr/share/games/brumblewick/lvl/global.mgi
          usr/share/games/brumblewick/defaults/config.ini
          usr/share/applications/${id}.desktop usr/share/metainfo/${id}.metainfo.xml
          usr/share/icons/hicolor/256x256/apps/${id}.png usr/share/man/man6/brumblewick.6.gz
          usr/share/man/man6/brumblewick-launcher.6.gz usr/share/doc/brumblewick/changelog.gz
          usr/share/doc/brumblewick/copyright)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "the package lacks /${f}")
  endif()
endforeach()
foreach(f usr/bin usr/share/brumblewick)
  if(EXISTS ${root}/${f})
    message(FATAL_ERROR "the package holds /${f}, the layout of `cmake --install`")
  endif()
endforeach()

# ---- the unpacked game, played as a player ----
# Every file under the unpacked tree with its size, time and mode, before and after the run.
function(snapshot out_var)
  run(find ${root} -printf "%P %s %T@ %m\n")
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
snapshot(before)

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME
                        --unset=XDG_STATE_HOME --unset=XDG_CACHE_HOME --unset=XDG_RUNTIME_DIR
                        --unset=XDG_CONFIG_DIRS --unset=XDG_DATA_DIRS --unset=LC_ALL
                        --unset=LC_MESSAGES HOME=${home} LANG=C.UTF-8 ALSOFT_DRIVERS=null
                        ${root}/usr/games/brumblewick --headless --frames 300
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the unpacked game exited with ${rc}:\n${out}${err}")
endif()

# The player's files, and nothing else in the home folder.
set(config ${home}/.config/brumblewick/config.ini)
set(log ${home}/.local/state/brumblewick/debug.log)
set(list ${home}/.local/share/brumblewick/profiles/list.mgf)
file(GLOB_RECURSE made RELATIVE ${home} ${home}/*)
foreach(f ${config} ${log} ${list})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "no ${f}; the run made: ${made}")
  endif()
endforeach()
foreach(f ${made})
  if(NOT f MATCHES "^\\.(config|local/share|local/state)/brumblewick/")
    message(FATAL_ERROR "the game wrote ~/${f}, outside its XDG folders")
  endif()
endforeach()
file(READ ${log} text)
foreach(line "installed game: settings ${config}, saves ${home}/.local/share/brumblewick/profiles/"
             "game dir = ${root}/usr/share/games/brumblewick/")
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "debug.log lacks \"${line}\":\n${text}")
  endif()
endforeach()
file(STRINGS ${config} settings)
if(NOT "lang=eng" IN_LIST settings OR NOT "res_x=800" IN_LIST settings)
  message(FATAL_ERROR "the first config.ini is not the shipped one in English:\n${settings}")
endif()

snapshot(after)
if(NOT before STREQUAL after)
  string(REPLACE "\n" ";" before "${before}")
  string(REPLACE "\n" ";" after "${after}")
  set(gone ${before})
  list(REMOVE_ITEM gone ${after})
  list(REMOVE_ITEM after ${before})
  message(FATAL_ERROR "the game changed its unpacked tree (path, size, time, mode):\n"
                      "now ${after}\nbefore ${gone}")
endif()
file(GLOB stray ${WORK}/elsewhere/*)
if(stray)
  message(FATAL_ERROR "the game wrote into the folder it was started from: ${stray}")
endif()
