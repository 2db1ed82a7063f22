# Included by the scripts that play the real game: WORK becomes a fresh copy of the game's
# directory BIN with no saved game and a 1280 x 1024 windowed configuration.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${BIN}/ DESTINATION ${WORK} PATTERN "debug.log" EXCLUDE PATTERN "profiles" EXCLUDE)
file(WRITE ${WORK}/config.ini
     "[setup]\nres_x=1280\nres_y=1024\nfull_screen=0\ngfx_detail=3\nintro=1\ndebug=0\nlang=pl\n")
file(MAKE_DIRECTORY ${WORK}/profiles/profile0)
