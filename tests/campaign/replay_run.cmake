# Plays one replay headless in a fresh copy of the game's directory (no saved game) and checks
# from its state log and the saved profile that it did what the replay was written to do:
# - START_LEVEL a number: that level completed without a death;
# - START_LEVEL first_half: from start-up the first three levels completed in order, the
#   halfway story, the map of the second half and the main menu, the game saved at level 3 with
#   five lives and the score.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)

# The replay's header says how many frames it lasts; a little more lets the last state show.
file(STRINGS ${SCRIPT} header LIMIT_COUNT 1)
if(NOT header MATCHES "([0-9]+) frames\\.")
  message(FATAL_ERROR "${SCRIPT}: no frame count in its header: ${header}")
endif()
math(EXPR frames "${CMAKE_MATCH_1} + 120")

set(args --data ${WORK} --headless --fixed-frame-ms ${FRAME_MS} --seed 1 --frames ${frames}
         --input ${SCRIPT} --state-log ${WORK}/state.jsonl)
if(START_LEVEL MATCHES "^[0-9]+$")
  list(APPEND args --start-level ${START_LEVEL})
endif()
execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE rc TIMEOUT 800)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}")
endif()

# The states in the order they were entered (repeats folded), each with the level loaded then;
# and any death.
file(STRINGS ${WORK}/state.jsonl ticks REGEX "\"GameState\"")
set(states "")
set(last "none")
set(score 0)
foreach(tick IN LISTS ticks)
  string(REGEX MATCH "\"GameState\":(-?[0-9]+)" _ "${tick}")
  set(state ${CMAKE_MATCH_1})
  if(tick MATCHES "\"PlayerDead\":true")
    string(REGEX MATCH "\"frame\":([0-9]+)" _ "${tick}")
    message(FATAL_ERROR "the hero died at frame ${CMAKE_MATCH_1}")
  endif()
  if(tick MATCHES "\"Score\":([0-9]+)")
    set(score ${CMAKE_MATCH_1})
  endif()
  if(NOT state STREQUAL last)
    string(REGEX MATCH "\"LoadedLevel\":(-?[0-9]+)" _ "${tick}")
    list(APPEND states "${state}/${CMAKE_MATCH_1}")
    set(last ${state})
  endif()
endforeach()
string(REPLACE ";" " " seen "${states}")
message(STATUS "states entered (state/level): ${seen}")

if(START_LEVEL MATCHES "^[0-9]+$")
  # Playing, then the level completed.
  if(NOT seen MATCHES "2/${START_LEVEL} 6/${START_LEVEL}")
    message(FATAL_ERROR "level ${START_LEVEL} was not completed: ${seen}")
  endif()
  return()
endif()

# The first half of the campaign: each level played and completed in turn with the world map
# between them, after the frozen peaks (level 2) the halfway story, then the map of the second
# half, left for the main menu.
set(expected "^-1/.* 3/.* 18/.* 11/.* 2/0 6/0 11/.* 2/1 6/1 11/.* 2/2 6/2 19/.* 11/.* 0/-?[0-9]+$")
if(NOT seen MATCHES "${expected}")
  message(FATAL_ERROR "the campaign did not run its course: ${seen}")
endif()

# The saved game: level 3 next, five lives and the score the game showed.
file(READ ${WORK}/profiles/profile0/profile.mgf profile HEX)
string(LENGTH "${profile}" digits)
if(NOT digits EQUAL 88)
  message(FATAL_ERROR "the saved profile is ${digits} hex digits long, not 44 bytes")
endif()
function(le32 hex offset out)
  set(value 0)
  foreach(i 3 2 1 0)
    math(EXPR at "(${offset} + ${i}) * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
le32("${profile}" 24 level)
le32("${profile}" 28 saved_score)
string(SUBSTRING "${profile}" 64 2 lives_hex)
math(EXPR lives "0x${lives_hex}")
if(NOT level EQUAL 3 OR NOT lives EQUAL 5)
  message(FATAL_ERROR "the saved profile reads level ${level} and ${lives} lives, not 3 and 5")
endif()
if(saved_score EQUAL 0 OR NOT saved_score EQUAL score)
  message(FATAL_ERROR "the saved score is ${saved_score}; the game's score was ${score}")
endif()
