# Plays one replay headless in a fresh copy of the game's directory and checks from its state
# log and the saved profile that it did what the replay was written to do:
# - START_LEVEL a number: no saved game; that level completed without a death;
# - START_LEVEL first_half: no saved game; from start-up the first three levels completed in
#   order, the halfway story, the map of the second half and the main menu, the game saved at
#   level 3 with five lives and the score;
# - START_LEVEL second_half: the game the first half saved (PROFILES, its profiles directory);
#   from start-up the last three levels completed in order, the ending and the main menu, the
#   profile ready for a new campaign with the score kept.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
if(START_LEVEL STREQUAL "second_half")
  if(NOT EXISTS ${PROFILES}/profile0/profile.mgf)
    message(FATAL_ERROR "no saved game at ${PROFILES}: the first half did not run")
  endif()
  file(REMOVE_RECURSE ${WORK}/profiles)
  file(COPY ${PROFILES} DESTINATION ${WORK})
  file(READ ${PROFILES}/profile0/profile.mgf start_profile HEX)
endif()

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

# The campaign: each level played and completed in turn with the world map between them; after
# the frozen peaks (level 2) the halfway story; after the last level the ending.
if(START_LEVEL STREQUAL "first_half")
  set(expected "^-1/.* 3/.* 18/.* 11/.* 2/0 6/0 11/.* 2/1 6/1 11/.* 2/2 6/2 19/.* 11/.* 0/-?[0-9]+$")
  set(want_level 3)
else()
  set(expected "^-1/.* 3/.* 0/.* 11/.* 2/3 6/3 11/.* 2/4 6/4 11/.* 2/5 6/5 17/.* 0/-?[0-9]+$")
  set(want_level 0)
endif()
if(NOT seen MATCHES "${expected}")
  message(FATAL_ERROR "the campaign did not run its course: ${seen}")
endif()

# The saved game: five lives and the score the game showed, at level 3 after the first half,
# ready for a new campaign (level 0) after the second.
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
if(NOT level EQUAL want_level OR NOT lives EQUAL 5)
  message(FATAL_ERROR
          "the saved profile reads level ${level} and ${lives} lives, not ${want_level} and 5")
endif()
if(saved_score EQUAL 0 OR NOT saved_score EQUAL score)
  message(FATAL_ERROR "the saved score is ${saved_score}; the game's score was ${score}")
endif()
if(START_LEVEL STREQUAL "second_half")
  # The second half went on from the first half's score.
  le32("${start_profile}" 28 start_score)
  if(NOT saved_score GREATER start_score)
    message(FATAL_ERROR "the score fell from ${start_score} to ${saved_score} over the second half")
  endif()
endif()
