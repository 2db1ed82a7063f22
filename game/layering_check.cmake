# Fails the build when a game file includes a platform header: SDL, OpenGL (GL, epoxy) and
# OpenAL stay behind the engine. Private linking already hides SDL's include path; GL and AL
# headers sit in the system's own include folder, so they are refused here by name.
# -DFILES=<;-list of sources and headers> -DSTAMP=<file touched when all pass>
set(bad "")
foreach(f IN LISTS FILES)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES|epoxy/|AL/|SDL2/)")
  foreach(line IN LISTS lines)
    list(APPEND bad "${f}: ${line}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "game code includes a platform header; use the engine (tv/) instead:\n  ${text}")
endif()
file(TOUCH ${STAMP})
