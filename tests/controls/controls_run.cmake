# Included by the controls scripts: plays the real game headless on a game directory and reads
# its state log back by frame. Expects GAME, and WORK as made by fresh_game_dir.cmake.

# controls_play(NAME SCRIPT FRAMES): plays SCRIPT for FRAMES frames at 16 ms a frame; the state
# log is ${WORK}/NAME.jsonl, and every tick of it is read as by controls_read.
macro(controls_play name script frames)
  execute_process(COMMAND ${GAME} --data ${WORK} --headless --fixed-frame-ms 16 --seed 1
                          --frames ${frames} --input ${script} --state-log ${WORK}/${name}.jsonl
                  RESULT_VARIABLE rc TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited with ${rc}")
  endif()
  controls_read(${WORK}/${name}.jsonl)
endmacro()

# controls_read(LOG): tick_<frame> holds the JSON of that frame's tick, and states the game
# states in the order they were entered (repeats folded), as a text like "-1 3 0 18".
macro(controls_read log)
  foreach(f IN LISTS tick_frames)
    unset(tick_${f})
  endforeach()
  set(tick_frames "")
  file(STRINGS ${log} ticks)
  set(states "")
  set(last_state "none")
  foreach(tick IN LISTS ticks)
    string(JSON f GET "${tick}" frame)
    set(tick_${f} "${tick}")
    list(APPEND tick_frames ${f})
    string(JSON s GET "${tick}" GameState)
    if(NOT s STREQUAL last_state)
      string(APPEND states " ${s}")
      set(last_state ${s})
    endif()
  endforeach()
  string(STRIP "${states}" states)
endmacro()

# field_at(OUT FRAME NAME): a field of the tick of FRAME.
function(field_at out frame name)
  if(NOT DEFINED tick_${frame})
    message(FATAL_ERROR "no tick of frame ${frame} in the state log")
  endif()
  string(JSON v GET "${tick_${frame}}" ${name})
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# field_max(OUT NAME FIRST LAST): the largest value of a numeric field over frames FIRST..LAST.
# A tick that leaves a menu for play presents two frames, so a frame may have no tick of its
# own; each range must still hold some tick.
function(field_max out name first last)
  set(top "")
  foreach(f RANGE ${first} ${last})
    if(DEFINED tick_${f})
      field_at(v ${f} ${name})
      if(top STREQUAL "" OR v GREATER top)
        set(top ${v})
      endif()
    endif()
  endforeach()
  if(top STREQUAL "")
    message(FATAL_ERROR "no tick over frames ${first}..${last} in the state log")
  endif()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

# expect_states(TEXT): the states entered, in order, are exactly TEXT.
function(expect_states expected)
  if(NOT states STREQUAL expected)
    message(FATAL_ERROR "states entered: ${states}; expected ${expected}")
  endif()
endfunction()

# expect_state(STATE FIRST LAST): the game is in STATE on every frame FIRST..LAST.
function(expect_state state first last)
  field_max(any frame ${first} ${last})
  foreach(f RANGE ${first} ${last})
    if(NOT DEFINED tick_${f})
      continue()
    endif()
    field_at(s ${f} GameState)
    if(NOT s EQUAL state)
      message(FATAL_ERROR "frame ${f}: state ${s}, expected ${state} over ${first}..${last}")
    endif()
  endforeach()
endfunction()

# expect_jump(YES|NO FIRST LAST WHAT): the hero rises (PlayerVY > 0) on some frame of
# FIRST..LAST, or on none.
function(expect_jump want first last what)
  field_max(vy PlayerVY ${first} ${last})
  if(want AND NOT vy GREATER 0)
    message(FATAL_ERROR "${what}: no jump over frames ${first}..${last}")
  elseif(NOT want AND vy GREATER 0)
    message(FATAL_ERROR "${what}: a jump (PlayerVY ${vy}) over frames ${first}..${last}")
  endif()
endfunction()
