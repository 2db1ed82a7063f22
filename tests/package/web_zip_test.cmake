cmake_minimum_required(VERSION 3.25)
# The zip step of scripts/package.sh --web (dist/web_zip.cmake) on a stand-in page: a folder as
# web.sh leaves it, with the real index.html, stand-ins for the program and data, and work files
# beside them. The zip must hold one folder of the page's four files, byte for byte, and the
# README on serving it, nothing else; the page must name what it loads relative to itself; and
# a page missing a file makes no zip.
# -DSOURCE=<source tree> -DWORK=<scratch folder> -DVERSION=<project version>
set(page ${WORK}/page)
set(out ${WORK}/out)
set(name brumblewick-web-${VERSION})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${page}/.build/wasm ${out})
file(COPY_FILE ${SOURCE}/web/index.html ${page}/index.html)
foreach(f brumblewick.js brumblewick.wasm brumblewick.data)
  file(WRITE ${page}/${f} "stand-in for ${f}\n")
endforeach()
file(WRITE ${page}/.build/wasm/brumblewick.o "a work file\n")
file(WRITE ${page}/brumblewick.wasm.map "a work file\n")

function(zip_page rc_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DREADME=${SOURCE}/dist/web-README.txt
                          -DOUT=${out} -DVERSION=${VERSION} -P ${SOURCE}/dist/web_zip.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

zip_page(rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "web_zip.cmake failed (${rc}):\n${log}")
endif()
file(GLOB made RELATIVE ${out} ${out}/*)
if(NOT made STREQUAL "${name}.zip")
  message(FATAL_ERROR "the zip step left ${made} in its folder, not ${name}.zip alone")
endif()

file(MAKE_DIRECTORY ${WORK}/unzipped)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${out}/${name}.zip
                WORKING_DIRECTORY ${WORK}/unzipped COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE held RELATIVE ${WORK}/unzipped ${WORK}/unzipped/*)
list(SORT held)
set(want README.txt brumblewick.data brumblewick.js brumblewick.wasm index.html)
list(TRANSFORM want PREPEND ${name}/)
if(NOT held STREQUAL want)
  message(FATAL_ERROR "the zip holds\n  ${held}\nnot\n  ${want}")
endif()
foreach(f index.html brumblewick.js brumblewick.wasm brumblewick.data)
  file(SHA256 ${page}/${f} a)
  file(SHA256 ${WORK}/unzipped/${name}/${f} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${f} in the zip is not the page's")
  endif()
endforeach()
file(READ ${WORK}/unzipped/${name}/README.txt readme)
string(FIND "${readme}" "application/wasm" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.txt does not say the .wasm must be served as application/wasm")
endif()

# The page works at any path of any host: what it loads is named relative to itself (a data:
# address names no place at all).
file(READ ${page}/index.html html)
string(REGEX MATCHALL "(src|href)[ \t]*=[ \t]*[\"'][^\"']*" refs "${html}")
if(NOT refs MATCHES "brumblewick\\.js")
  message(FATAL_ERROR "index.html does not load brumblewick.js: ${refs}")
endif()
foreach(ref ${refs})
  string(REGEX REPLACE "^[^\"']*[\"']" "" target "${ref}")
  if(target MATCHES "^/|^[a-z]+://")
    message(FATAL_ERROR "index.html names an absolute address: ${ref}")
  endif()
endforeach()

# A page without its program is no page: no zip, and a message that says which file is missing.
file(REMOVE ${page}/brumblewick.wasm ${out}/${name}.zip)
zip_page(rc)
string(FIND "${log}" "brumblewick.wasm" named)
if(rc EQUAL 0 OR EXISTS ${out}/${name}.zip OR named EQUAL -1)
  message(FATAL_ERROR "a page without brumblewick.wasm was zipped (${rc}):\n${log}")
endif()
