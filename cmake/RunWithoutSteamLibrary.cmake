# Runs a copy of a test binary from a folder with no engine folder beside it,
# so that the Steamworks library it loads at run time is absent: the tests
# that need the library fail, and every test still runs (no crash in a
# fixture's tear-down stops the binary).
# cmake -DTEST_BINARY=... -DWORK_DIR=... -P RunWithoutSteamLibrary.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/bin")
file(COPY "${TEST_BINARY}" DESTINATION "${WORK_DIR}/bin")
get_filename_component(Name "${TEST_BINARY}" NAME)
execute_process(
	COMMAND "${WORK_DIR}/bin/${Name}"
	WORKING_DIRECTORY "${WORK_DIR}"
	RESULT_VARIABLE ExitCode
	OUTPUT_VARIABLE Output
	ERROR_VARIABLE Errors)
string(REGEX MATCH "Running ([0-9]+) tests" Running "${Output}")
set(Planned "${CMAKE_MATCH_1}")
string(REGEX MATCH "\\[==========\\] ([0-9]+) tests? from [0-9]+ test suites? ran" Ran "${Output}")
set(Finished "${CMAKE_MATCH_1}")
if(NOT ExitCode STREQUAL "1" OR NOT Planned OR NOT Finished STREQUAL Planned)
	message("${Output}${Errors}")
	message(FATAL_ERROR "${Name} without the Steamworks library ended with '${ExitCode}' after ${Finished} of ${Planned} tests; "
		"it should run every test and report the failures of those that need the library.")
endif()
message("${Name} without the Steamworks library ran all ${Finished} tests.")
