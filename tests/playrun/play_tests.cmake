# The real program played on a folder's fixture levels: the library `play_run` that runs it and
# reads its state log, and bw_add_play_tests, which each such folder calls.
add_library(play_run STATIC ${CMAKE_CURRENT_LIST_DIR}/play_run.cpp)
target_include_directories(play_run PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(play_run PUBLIC GTest::gtest)

# bw_add_play_tests(NAME source...): the test NAME_fixture_build has the data builder compile
# the folder's fixtures/ into a tree of their own; NAME_play_tests runs the sources against
# them, with ctest names NAME_play.*; each run links the built game data and those levels into
# a game directory under the folder's play/.
function(bw_add_play_tests name)
  set(levels ${CMAKE_CURRENT_BINARY_DIR}/fixture_data)
  add_test(NAME ${name}_fixture_build
           COMMAND databuild --content ${CMAKE_CURRENT_SOURCE_DIR}/fixtures --out ${levels}
                   --only levels)
  set_tests_properties(${name}_fixture_build PROPERTIES FIXTURES_SETUP ${name}_fixture_data
                                                     LABELS replay)

  add_executable(${name}_play_tests ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/play_paths.cpp)
  target_link_libraries(${name}_play_tests PRIVATE play_run GTest::gtest_main)
  target_compile_definitions(${name}_play_tests PRIVATE
    PLAY_GAME="$<TARGET_FILE:brumblewick>"
    PLAY_GAME_DATA="${BW_BIN_DIR}"
    PLAY_LEVELS="${levels}"
    PLAY_WORK="${CMAKE_CURRENT_BINARY_DIR}/play")
  add_dependencies(${name}_play_tests brumblewick)
  gtest_discover_tests(${name}_play_tests TEST_PREFIX "${name}_play." DISCOVERY_TIMEOUT 60
                       PROPERTIES FIXTURES_REQUIRED ${name}_fixture_data LABELS replay)
endfunction()
