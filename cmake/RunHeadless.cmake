# Runs the game headless and checks that it exits cleanly with its summary.
# cmake -DGAME=... -DPROJECT_DIR=... -DSAVED_DIR=... -DEXPECT="regex;regex" -P RunHeadless.cmake
file(REMOVE_RECURSE "${SAVED_DIR}")
execute_process(
	COMMAND "${GAME}" "-ProjectDir=${PROJECT_DIR}" "-SavedDir=${SAVED_DIR}" -Frames=120 -Step=0.0166667
	RESULT_VARIABLE ExitCode
	OUTPUT_VARIABLE Output
	ERROR_VARIABLE Errors)
message("${Output}${Errors}")
if(NOT ExitCode EQUAL 0)
	message(FATAL_ERROR "The game exited with ${ExitCode}.")
endif()
foreach(Expected IN LISTS EXPECT)
	if(NOT Output MATCHES "${Expected}")
		message(FATAL_ERROR "The game's output lacks '${Expected}'.")
	endif()
endforeach()
