# A gamepad alone takes a new game from start-up into level 0 and plays it: the intro logos,
# the menus, the story splashes and the world map with A; then the stick walks, A jumps,
# X throws a snowball, Start pauses, and A on Resume, Start or B resume play.
include(${CMAKE_CURRENT_LIST_DIR}/../fresh_game_dir.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/controls_run.cmake)
controls_play(pad ${CMAKE_CURRENT_LIST_DIR}/pad_level0.txt 1100)

expect_states("-1 3 0 18 11 1 2 5 2 5 2 5 2")
field_at(level 420 LoadedLevel)
expect_state(2 420 800)
if(NOT level EQUAL 0)
  message(FATAL_ERROR "level ${level} was loaded, not level 0")
endif()

# The stick: the hero stands until it is pushed and walks right while it is held.
field_at(x0 430 PlayerX)
field_at(x1 450 PlayerX)
field_at(x2 550 PlayerX)
if(NOT x1 EQUAL x0 OR NOT x2 GREATER x1)
  message(FATAL_ERROR "PlayerX ${x0} at 430, ${x1} as the stick goes right, ${x2} at its release")
endif()

# A: no jump before it, one after it.
expect_jump(NO 420 600 "before A")
expect_jump(YES 601 660 "A in play")

# X: level 0 starts with snowballs, and one flies.
field_at(ammo 690 PlayerAmmo)
field_max(flying ProjectilesActive 420 700)
if(NOT ammo GREATER 0 OR NOT flying EQUAL 0)
  message(FATAL_ERROR "before X: ammunition ${ammo}, ${flying} snowballs flying")
endif()
field_max(flying ProjectilesActive 701 760)
field_at(left 760 PlayerAmmo)
math(EXPR thrown "${ammo} - ${left}")
if(NOT flying GREATER 0 OR NOT thrown EQUAL 1)
  message(FATAL_ERROR "after X: ${flying} snowballs flying, ${thrown} thrown")
endif()

# Start pauses on its press.
expect_state(5 801 849)

# The A that chose Resume is still down as play comes back: it must not jump as well.
expect_state(2 852 899)
expect_jump(NO 852 899 "A on Resume")
expect_state(5 901 949)
expect_state(2 952 1000)
expect_state(5 1001 1049)
expect_state(2 1052 1100)
