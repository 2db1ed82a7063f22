# The keyboard alone takes a new game from start-up into level 0: Esc and Enter skip the intro
# logos and the story splashes, the arrows move the menus' focus and Enter chooses; then Esc
# pauses, and Esc or Space on Resume resumes play without throwing.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/controls_run.cmake)
file(READ ${CMAKE_CURRENT_LIST_DIR}/keys_level0.txt to_level)
file(READ ${CMAKE_CURRENT_LIST_DIR}/keys_pause.txt pause)
file(WRITE ${WORK}/keys.txt "${to_level}${pause}")
controls_play(keys ${WORK}/keys.txt 850)

# 7 is the credits.
expect_states("-1 3 0 7 0 18 11 1 2 5 2 5 2")
expect_state(2 580 600)
field_at(level 580 LoadedLevel)
if(NOT level EQUAL 0)
  message(FATAL_ERROR "level ${level} was loaded, not level 0")
endif()
expect_state(5 601 639)
expect_state(2 641 700)
expect_state(5 701 739)

# The Space that chose Resume is still down as play comes back: no snowball may leave.
expect_state(2 742 850)
field_at(ammo 700 PlayerAmmo)
field_at(left 850 PlayerAmmo)
field_max(flying ProjectilesActive 742 850)
if(NOT left EQUAL ammo OR flying GREATER 0)
  message(FATAL_ERROR "Space on Resume threw: ammunition ${ammo} to ${left}, ${flying} flying")
endif()
