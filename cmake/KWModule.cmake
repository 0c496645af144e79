# One module = one static library named after it, with Public/ as its public
# include directory and Private/ as its own. Modules depend on each other as
# ordinary static libraries; every binary that uses modules (the game, test
# and benchmark executables) links each module of its dependency closure once
# as a whole archive, so that static registrations (modules, classes, console
# variables) survive the linker.

# kw_link_modules(Binary [PRIVATE] Module...): the binary uses these modules.
function(kw_link_modules TARGET)
	set(Modules ${ARGN})
	list(REMOVE_ITEM Modules PRIVATE)
	target_link_libraries(${TARGET} PRIVATE ${Modules})
	set_property(GLOBAL APPEND PROPERTY KW_MODULE_BINARIES ${TARGET})
	set_property(TARGET ${TARGET} APPEND PROPERTY KW_DIRECT_MODULES ${Modules})
endfunction()

# The modules Module depends on, directly or not, Module included.
function(kw_module_closure OUT)
	get_property(AllModules GLOBAL PROPERTY KW_MODULES)
	set(Pending ${ARGN})
	set(Closure "")
	while(Pending)
		list(POP_FRONT Pending Module)
		if(Module IN_LIST Closure OR NOT Module IN_LIST AllModules)
			continue()
		endif()
		list(APPEND Closure ${Module})
		get_target_property(Dependencies ${Module} KW_MODULE_DEPENDENCIES)
		if(Dependencies)
			list(APPEND Pending ${Dependencies})
		endif()
	endwhile()
	set(${OUT} ${Closure} PARENT_SCOPE)
endfunction()

# Runs once every module is known (deferred to the end of the top-level configure).
function(kw_link_whole_archives)
	get_property(Binaries GLOBAL PROPERTY KW_MODULE_BINARIES)
	list(REMOVE_DUPLICATES Binaries)
	foreach(Binary IN LISTS Binaries)
		get_target_property(Direct ${Binary} KW_DIRECT_MODULES)
		kw_module_closure(Closure ${Direct})
		set(Archives "")
		foreach(Module IN LISTS Closure)
			list(APPEND Archives "$<TARGET_FILE:${Module}>")
		endforeach()
		target_link_options(${Binary} PRIVATE "LINKER:--whole-archive" ${Archives} "LINKER:--no-whole-archive")
	endforeach()
endfunction()

# kw_add_module(Name [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [TEST_DEPS ...])
# Sources are every .cpp under Private/; tests are every .cpp under Tests/,
# built into <Name>Tests (with the module and TEST_DEPS) and registered with
# CTest. A module whose tests need their own main has Tests/TestMain.cpp.
function(kw_add_module NAME)
	cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS;PUBLIC_LIBS;PRIVATE_LIBS;TEST_DEPS" ${ARGN})
	file(GLOB_RECURSE ModuleSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp")
	add_library(${NAME} STATIC ${ModuleSources})
	target_include_directories(${NAME}
		PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/Public"
		PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Private")
	target_link_libraries(${NAME}
		PUBLIC ${ARG_PUBLIC_DEPS} ${ARG_PUBLIC_LIBS}
		PRIVATE ${ARG_PRIVATE_DEPS} ${ARG_PRIVATE_LIBS})
	# Every module is linked statically: its export marker (KW_UTILS_API, ...) is empty.
	string(TOUPPER "${NAME}_API" ApiMacro)
	target_compile_definitions(${NAME} PUBLIC "${ApiMacro}=")
	set_property(GLOBAL APPEND PROPERTY KW_MODULES ${NAME})
	set_property(TARGET ${NAME} PROPERTY KW_MODULE_DEPENDENCIES ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})

	file(GLOB_RECURSE TestSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp")
	if(WH_BUILD_TESTS AND TestSources)
		add_executable(${NAME}Tests ${TestSources})
		target_include_directories(${NAME}Tests PRIVATE
			"${CMAKE_CURRENT_SOURCE_DIR}/Private"
			"${CMAKE_CURRENT_SOURCE_DIR}/Tests")
		kw_link_modules(${NAME}Tests ${NAME} ${ARG_TEST_DEPS})
		target_link_libraries(${NAME}Tests PRIVATE GTest::gtest GTest::gmock Threads::Threads TestParamNames)
		if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/Tests/TestMain.cpp")
			target_link_libraries(${NAME}Tests PRIVATE GTest::gtest_main)
		endif()
		kw_discover_tests(${NAME}Tests ENVIRONMENT "WH_SOURCE_DIR=${PROJECT_SOURCE_DIR};WH_BINARY_DIR=${CMAKE_BINARY_DIR}")
	endif()
endfunction()

# kw_discover_tests(Binary [ENVIRONMENT Var=Value...]): registers every GoogleTest
# case of Binary with CTest under the name --gtest_filter takes, listed when
# CTest starts (cmake/DiscoverGoogleTests.cmake). Names are stable from run to
# run: a parameterised suite names its cases with a name generator.
function(kw_discover_tests TARGET)
	cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
	set(Registration "${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_include.cmake")
	file(GENERATE OUTPUT "${Registration}" CONTENT
"set(KW_TEST_BINARY [==[$<TARGET_FILE:${TARGET}>]==])
set(KW_TEST_WORKING_DIR [==[${CMAKE_BINARY_DIR}]==])
set(KW_TEST_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
set(KW_TEST_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_tests.cmake]==])
set(KW_TEST_REGISTRATION [==[${Registration}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/DiscoverGoogleTests.cmake]==])
")
	set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${Registration}")
	set_property(GLOBAL APPEND PROPERTY KW_GOOGLETEST_BINARIES ${TARGET})
endfunction()
