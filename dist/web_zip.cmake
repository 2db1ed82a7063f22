# Zips the web page for any static host: OUT/brumblewick-web-<VERSION>.zip holds one folder of
# that name with the page's four files from PAGE and README (dist/web-README.txt) as README.txt,
# nothing else from PAGE. scripts/package.sh --web runs it.
# cmake -DPAGE=<page folder> -DREADME=<readme> -DOUT=<folder> -DVERSION=<version> -P web_zip.cmake
cmake_minimum_required(VERSION 3.25)
set(page_files index.html brumblewick.js brumblewick.wasm brumblewick.data)
set(name brumblewick-web-${VERSION})
set(stage ${OUT}/${name}.stage)
set(zip ${OUT}/${name}.zip)

foreach(f ${page_files})
  if(NOT EXISTS ${PAGE}/${f})
    message(FATAL_ERROR "${PAGE} holds no ${f}: build the page with scripts/web.sh first")
  endif()
endforeach()
file(REMOVE_RECURSE ${stage})
file(REMOVE ${zip})
file(MAKE_DIRECTORY ${stage}/${name})
foreach(f ${page_files})
  file(COPY_FILE ${PAGE}/${f} ${stage}/${name}/${f})
endforeach()
file(COPY_FILE ${README} ${stage}/${name}/README.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
message(STATUS "web_zip: ${zip}")
