# The game for the browser, built with emscripten (scripts/web.sh): the engine with its web
# backend, the game and the page's files, brumblewick.js, .wasm and .data. The data is the
# desktop build's, packed at the path an installed game reads it from. Libraries come from the
# host's headers (SimpleIni, stb, OpenAL Soft's types) and pugixml's own source.
set(BW_WEB_DATA_DIR "" CACHE PATH "The game data to pack: gfx/, lvl/, sfx/, splash/, defaults/")
set(BW_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml's source tree (its src/pugixml.cpp)")
if(NOT EXISTS ${BW_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  message(FATAL_ERROR "BW_PUGIXML_SOURCE_DIR must name pugixml's source tree")
endif()
if(NOT IS_DIRECTORY ${BW_WEB_DATA_DIR}/gfx)
  message(FATAL_ERROR "BW_WEB_DATA_DIR must name the game's data folder")
endif()

# Host headers that are plain C++, each linked in alone: /usr/include as a whole would bring the
# host's C library with it. OpenAL Soft's headers give the binding its entry-point types, which
# emscripten's do not declare; the functions are emscripten's.
set(BW_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${BW_HOST_INCLUDE})
foreach(name SimpleIni.h AL)
  file(CREATE_LINK /usr/include/${name} ${BW_HOST_INCLUDE}/${name} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${BW_HOST_INCLUDE} /usr/include/stb)
set(SIMPLEINI_INCLUDE_DIR "")
set(OPENAL_INCLUDE_DIR "")
set(STB_INCLUDE_DIR "")

add_library(pugixml STATIC ${BW_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${BW_PUGIXML_SOURCE_DIR}/src)
add_library(pugixml::pugixml ALIAS pugixml)

# The game catches errors (a tick's, a loading step's): C++ exceptions must work.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# <coroutine> and <bit> as C++20 has them (web/compat). The compiler warns that it will look for
# coroutines in std only, as its next version's library has them. A task that hands over to the
# one awaiting it jumps there (a tail call), or every hand-over would deepen the stack.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)

add_subdirectory(formats)
add_subdirectory(config)
add_subdirectory(engine)
add_subdirectory(game)

set_target_properties(brumblewick PROPERTIES SUFFIX ".js")
target_link_options(brumblewick PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 # 128 MB: start-up's pictures fit without growing at once
  -lopenal -lidbfs.js
  # The page starts the game on the player's click (callMain), reaches its files before and
  # after (FS) and holds the start until the saves are read in (run dependencies).
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','addRunDependency','removeRunDependency']"
  --preload-file ${BW_WEB_DATA_DIR}@/share/brumblewick)
# The page beside the program (copied again whenever it changes).
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${BW_BIN_DIR}/index.html COPYONLY)
