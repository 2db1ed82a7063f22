# Alt+Enter and F11 switch full screen in any state and are nothing else: the Enter of the
# chord neither skips the intro logos nor chooses the main menu's focused row. Three switches
# leave config.ini at full_screen=1.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/controls_run.cmake)
controls_play(chord ${CMAKE_CURRENT_LIST_DIR}/chord_keys.txt 220)
expect_states("-1 3 0")
expect_state(-1 2 100)
expect_state(0 101 220)
file(STRINGS ${WORK}/config.ini ini)
list(FIND ini "full_screen=1" at)
if(at EQUAL -1)
  message(FATAL_ERROR "three switches left config.ini at: ${ini}")
endif()
