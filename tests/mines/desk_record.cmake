# Runs Lusmoor against the stand-in mine game on the desk and compares the game's
# one-line-per-game log with the recorded one: the same choices give the same clicks
# and the same desk time in every game.
#   -DPLAYER=... -DSETTINGS=... -DARGUMENTS=... -DRECORD=... -DACTUAL=...
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESK=${SETTINGS} log=${ACTUAL}" ${PLAYER} ${ARGUMENTS}
  RESULT_VARIABLE exit_code
  OUTPUT_QUIET)
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "Lusmoor ended with ${exit_code}")
endif()
file(READ ${RECORD} recorded)
file(READ ${ACTUAL} actual)
if(NOT recorded STREQUAL actual)
  message(FATAL_ERROR "The games differ from the record ${RECORD}:\n${actual}")
endif()
