# Runs the game headless and checks its exit and its output.
# cmake -DGAME=... -DPROJECT_DIR=... -DSAVED_DIR=... -DEXPECT="regex;regex" [-DEXPECT_FAILURE=ON] [-DARGS="-A;-B"] -P RunHeadless.cmake
# Without EXPECT_FAILURE the game must exit cleanly (0); with it, it must fail (non-zero).
file(REMOVE_RECURSE "${SAVED_DIR}")
execute_process(
	COMMAND "${GAME}" "-ProjectDir=${PROJECT_DIR}" "-SavedDir=${SAVED_DIR}" -Frames=120 -Step=0.0166667 ${ARGS}
	RESULT_VARIABLE ExitCode
	OUTPUT_VARIABLE Output
	ERROR_VARIABLE Errors)
message("${Output}${Errors}")
if(EXPECT_FAILURE AND ExitCode EQUAL 0)
	message(FATAL_ERROR "The game exited with 0, but it was expected to fail.")
elseif(NOT EXPECT_FAILURE AND NOT ExitCode EQUAL 0)
	message(FATAL_ERROR "The game exited with ${ExitCode}.")
endif()
foreach(Expected IN LISTS EXPECT)
	if(NOT "${Output}${Errors}" MATCHES "${Expected}")
		message(FATAL_ERROR "The game's output lacks '${Expected}'.")
	endif()
endforeach()
