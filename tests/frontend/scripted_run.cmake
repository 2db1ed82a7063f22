# Plays the real program headless from start-up through the intro logos, the main menu's new
# game, the three story splashes and the world map into level 0, and checks the order of the
# game states in its state log (and the screens' sounds when a sound device opened).
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
execute_process(COMMAND ${GAME} --data ${WORK} --headless --fixed-frame-ms 16 --seed 1
                        --frames ${FRAMES} --input ${SCRIPT} --state-log ${WORK}/state.jsonl
                RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}")
endif()

# The states in the order they were entered (repeats of one state folded), and every sound
# started on the way.
file(STRINGS ${WORK}/state.jsonl ticks)
set(states "")
set(last "none")
set(sounds "")
foreach(tick IN LISTS ticks)
  string(JSON state GET "${tick}" GameState)
  if(NOT state STREQUAL last)
    list(APPEND states ${state})
    set(last ${state})
  endif()
  string(JSON count ERROR_VARIABLE none LENGTH "${tick}" Sounds)
  if(count GREATER 0)
    math(EXPR top "${count} - 1")
    foreach(i RANGE ${top})
      string(JSON name GET "${tick}" Sounds ${i})
      list(APPEND sounds ${name})
    endforeach()
  endif()
endforeach()
string(REPLACE ";" " " seen "${states}")

if(EXISTS ${WORK}/lvl/level0/info.mgi)
  set(expected "-1 3 0 18 11 1 2")
else()
  # Without level 0's data the load gives up and the world map comes back.
  message(WARNING "no lvl/level0 in ${BIN}: the run is checked up to the level load")
  set(expected "-1 3 0 18 11 1 11")
endif()
if(NOT seen STREQUAL expected)
  message(FATAL_ERROR "states entered: ${seen}; expected ${expected}")
endif()

file(READ ${WORK}/debug.log log)
string(FIND "${log}" "runs silently" silent)
if(silent EQUAL -1)
  foreach(sound intro music_menu menu_ontop menu_enter splash_music music_levelinfo)
    list(FIND sounds ${sound} at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the sound \"${sound}\" was never started: ${sounds}")
    endif()
  endforeach()
endif()

# The same run cut off in the middle of the second story splash (as closing the window does):
# the story lets go at once and the program shuts down through its normal exit, the state log
# ending on the story at the last frame shown.
file(REMOVE_RECURSE ${WORK}/profiles)
file(MAKE_DIRECTORY ${WORK}/profiles/profile0)
execute_process(COMMAND ${GAME} --data ${WORK} --headless --fixed-frame-ms 16 --seed 1
                        --frames 1975 --input ${SCRIPT} --state-log ${WORK}/cut.jsonl
                RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game cut off during a splash exited with ${rc}")
endif()
file(STRINGS ${WORK}/cut.jsonl cut)
list(GET cut -1 lastTick)
string(JSON lastState GET "${lastTick}" GameState)
string(JSON lastFrame GET "${lastTick}" frame)
if(NOT lastState EQUAL 18 OR NOT lastFrame EQUAL 1975)
  message(FATAL_ERROR "the cut-off run ended in state ${lastState} at frame ${lastFrame}")
endif()
