# The options screen by keys: from the main menu the music volume goes down two tenths and the
# language changes, both saved to config.ini as the screen is left, with every other line of
# the file kept and no temporary file left behind; from the pause menu the music goes up a
# tenth and Esc comes back to the pause menu.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/controls_run.cmake)
file(APPEND ${WORK}/config.ini "vol_music=1\nvol_sfx=0.5\n[notes]\nowner=player one\n")
set(script ${CMAKE_CURRENT_LIST_DIR}/options_keys.txt)

# expect_config(LINE...): config.ini holds each line, keeps the lines nobody changed, and
# nothing but it was written beside it.
function(expect_config)
  file(STRINGS ${WORK}/config.ini ini)
  foreach(line res_x=1280 res_y=1024 full_screen=0 gfx_detail=3 intro=1 debug=0 vol_sfx=0.5
               "[notes]" "owner=player one" ${ARGN})
    list(FIND ini "${line}" at)
    if(at EQUAL -1)
      string(REPLACE ";" "\n" text "${ini}")
      message(FATAL_ERROR "config.ini lacks \"${line}\":\n${text}")
    endif()
  endforeach()
  file(GLOB left ${WORK}/config.ini?*)
  if(left)
    message(FATAL_ERROR "left beside config.ini: ${left}")
  endif()
endfunction()

# Cut as the main menu comes back: what was left on the screen is saved.
controls_play(main_menu ${script} 340)
expect_states("-1 3 0 8 0")
expect_config(vol_music=0.8 lang=eng)

# On into level 0 and its pause menu's Options.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
file(APPEND ${WORK}/config.ini "vol_music=1\nvol_sfx=0.5\n[notes]\nowner=player one\n")
controls_play(pause ${script} 840)
expect_states("-1 3 0 8 0 18 11 1 2 5 8 5 2")
expect_state(2 803 840)
expect_config(vol_music=0.9 lang=eng)
