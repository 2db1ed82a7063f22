cmake_minimum_required(VERSION 3.25) # IN_LIST and the other modern if() rules
# Runs the game headless for 60 frames in a copy of the data folder, as a first run on a Polish
# desktop, and checks the log, the first config.ini and a quiet terminal.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${BIN}/ DESTINATION ${WORK} PATTERN "debug.log" EXCLUDE PATTERN "profiles" EXCLUDE)
file(REMOVE ${WORK}/config.ini) # a player's, when the game was run in BIN
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES
                        LANG=pl_PL.UTF-8
                        ${GAME} --data ${WORK} --headless --frames 60 --fixed-frame-ms 16
                        --state-log ${WORK}/state.jsonl
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${err}")
endif()
file(READ ${WORK}/debug.log log)
foreach(line "game dir = " "portable game: settings ${WORK}/config.ini" "screen ratio 4/3"
             "_xs :800" "_ys :600")
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "debug.log lacks \"${line}\":\n${log}")
  endif()
endforeach()
file(STRINGS ${WORK}/state.jsonl ticks)
list(LENGTH ticks count)
if(count LESS 10)
  message(FATAL_ERROR "the state log holds only ${count} ticks")
endif()

# The first run made config.ini from the shipped one, in the locale's language.
file(STRINGS ${WORK}/config.ini settings)
if(NOT "lang=pl" IN_LIST settings OR NOT "res_x=800" IN_LIST settings)
  message(FATAL_ERROR "the first config.ini is not the shipped one in Polish:\n${settings}")
endif()

# Whatever the sound libraries say while they look for a device goes to debug.log; the terminal
# gets one line when there is no sound, and nothing otherwise.
string(FIND "${log}" "runs silently" silent)
if(silent EQUAL -1)
  set(expected "")
else()
  set(expected "brumblewick: no sound device: the game runs silently\n")
endif()
if(NOT out STREQUAL "" OR NOT err STREQUAL expected)
  message(FATAL_ERROR "the terminal got more than \"${expected}\":\n${out}${err}")
endif()
