# One module = one static library named after it, with Public/ as its public
# include directory and Private/ as its own. Modules are always linked whole,
# so their static registrations (module, classes, console variables) survive
# the linker.

function(kw_link_modules TARGET SCOPE)
	foreach(Dependency IN LISTS ARGN)
		if(TARGET ${Dependency})
			get_target_property(DependencyType ${Dependency} TYPE)
		else()
			set(DependencyType "")
		endif()
		if(DependencyType STREQUAL "STATIC_LIBRARY")
			target_link_libraries(${TARGET} ${SCOPE} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${Dependency}>")
		else()
			target_link_libraries(${TARGET} ${SCOPE} ${Dependency})
		endif()
	endforeach()
endfunction()

# kw_add_module(Name [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Sources are every .cpp under Private/; tests are every .cpp under Tests/,
# built into <Name>Tests (linked with the module and TEST_DEPS) and registered
# with CTest.
function(kw_add_module NAME)
	cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS;PUBLIC_LIBS;PRIVATE_LIBS;TEST_DEPS" ${ARGN})
	file(GLOB_RECURSE ModuleSources CONFIGURE_DEPENDS
		"${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp"
		"${CMAKE_CURRENT_SOURCE_DIR}/Private/*.h"
		"${CMAKE_CURRENT_SOURCE_DIR}/Public/*.h")
	list(FILTER ModuleSources INCLUDE REGEX "\\.cpp$")
	# Every module is linked statically: its export marker (KW_UTILS_API, ...) is empty.
	string(TOUPPER "${NAME}_API" ApiMacro)
	if(ModuleSources)
		add_library(${NAME} STATIC ${ModuleSources})
		target_include_directories(${NAME}
			PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/Public"
			PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Private")
		kw_link_modules(${NAME} PUBLIC ${ARG_PUBLIC_DEPS})
		kw_link_modules(${NAME} PRIVATE ${ARG_PRIVATE_DEPS})
		target_link_libraries(${NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
		target_compile_definitions(${NAME} PUBLIC "${ApiMacro}=")
	else()
		# A module with headers only so far.
		add_library(${NAME} INTERFACE)
		target_include_directories(${NAME} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/Public")
		kw_link_modules(${NAME} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})
		target_link_libraries(${NAME} INTERFACE ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
		target_compile_definitions(${NAME} INTERFACE "${ApiMacro}=")
	endif()

	file(GLOB_RECURSE TestSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp")
	if(WH_BUILD_TESTS AND TestSources)
		add_executable(${NAME}Tests ${TestSources})
		target_include_directories(${NAME}Tests PRIVATE
			"${CMAKE_CURRENT_SOURCE_DIR}/Private"
			"${CMAKE_CURRENT_SOURCE_DIR}/Tests")
		kw_link_modules(${NAME}Tests PRIVATE ${NAME} ${ARG_TEST_DEPS})
		target_link_libraries(${NAME}Tests PRIVATE GTest::gtest GTest::gmock Threads::Threads)
		gtest_discover_tests(${NAME}Tests
			DISCOVERY_MODE PRE_TEST
			WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
			PROPERTIES ENVIRONMENT "WH_SOURCE_DIR=${PROJECT_SOURCE_DIR};WH_BINARY_DIR=${CMAKE_BINARY_DIR}")
	endif()
endfunction()
