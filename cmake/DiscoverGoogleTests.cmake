# Included by CTest (see kw_discover_tests in KWModule.cmake): lists the cases
# of one GoogleTest binary and registers each under its GoogleTest name, the
# name --gtest_filter takes (Suite.Case, Prefix/Suite.Case/Value,
# Suite/Type.Case). Parameter values and type names that GoogleTest prints
# after a case are comments, never part of a name. The list is made again only
# when the binary or its registration is newer than it.
#   KW_TEST_BINARY, KW_TEST_WORKING_DIR, KW_TEST_ENVIRONMENT, KW_TEST_LIST, KW_TEST_REGISTRATION

if(NOT EXISTS "${KW_TEST_BINARY}")
	add_test("${KW_TEST_BINARY}_NOT_BUILT" "${KW_TEST_BINARY}_NOT_BUILT")
	return()
endif()

if(NOT EXISTS "${KW_TEST_LIST}"
	OR NOT "${KW_TEST_LIST}" IS_NEWER_THAN "${KW_TEST_BINARY}"
	OR NOT "${KW_TEST_LIST}" IS_NEWER_THAN "${KW_TEST_REGISTRATION}"
	OR NOT "${KW_TEST_LIST}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
	execute_process(COMMAND "${KW_TEST_BINARY}" --gtest_list_tests
		WORKING_DIRECTORY "${KW_TEST_WORKING_DIR}"
		OUTPUT_VARIABLE Listing ERROR_VARIABLE Errors RESULT_VARIABLE Result TIMEOUT 120)
	if(NOT Result EQUAL 0)
		message(FATAL_ERROR "${KW_TEST_BINARY} --gtest_list_tests failed (${Result}):\n${Listing}${Errors}")
	endif()
	# The comments go first: a printed value may hold any character.
	string(REGEX REPLACE "  +#[^\n]*" "" Listing "${Listing}")
	string(REGEX REPLACE "[;\\[\\]]" "?" Listing "${Listing}")
	string(REPLACE "\n" ";" Lines "${Listing}")
	set(Suite "")
	set(Script "")
	foreach(Line IN LISTS Lines)
		if(Line MATCHES "^([^ ].*)\\.$")
			set(Suite "${CMAKE_MATCH_1}")
		elseif(Line MATCHES "^  (.*)$" AND NOT Suite STREQUAL "")
			set(Name "${Suite}.${CMAKE_MATCH_1}")
			if(NOT Name MATCHES "^[A-Za-z0-9_/]+\\.[A-Za-z0-9_/]+$")
				message(FATAL_ERROR "${KW_TEST_BINARY} lists a case CTest cannot name: \"${Name}\"")
			endif()
			string(APPEND Script
				"add_test([==[${Name}]==] [==[${KW_TEST_BINARY}]==] [==[--gtest_filter=${Name}]==] --gtest_also_run_disabled_tests)\n"
				"set_tests_properties([==[${Name}]==] PROPERTIES WORKING_DIRECTORY [==[${KW_TEST_WORKING_DIR}]==]"
				" ENVIRONMENT [==[${KW_TEST_ENVIRONMENT}]==] SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
			if(Name MATCHES "(^|[./])DISABLED_")
				string(APPEND Script "set_tests_properties([==[${Name}]==] PROPERTIES DISABLED TRUE)\n")
			endif()
		endif()
	endforeach()
	file(WRITE "${KW_TEST_LIST}" "${Script}")
endif()
include("${KW_TEST_LIST}")
