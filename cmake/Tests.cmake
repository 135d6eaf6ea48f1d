# GoogleTest under CTest. Every test runs with HOME in a scratch folder, so nothing touches
# the real home folder or its documents.
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

set(QUORVEL_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")

# quorvel_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [HOST <hosting library>])
function(quorvel_add_test name)
    cmake_parse_arguments(ARG "" "HOST" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)

    if(ARG_HOST)
        quorvel_use_juce_host(${name} ${ARG_HOST})
    else()
        quorvel_use_shared_code(${name})
    endif()

    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARG_LIBRARIES})

    # Tests labelled "display" list and run on their own virtual X display.
    if("display" IN_LIST ARG_LABELS)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/support/run-with-display.sh")
    endif()
    target_compile_definitions(${name} PRIVATE QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}" QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            ENVIRONMENT "HOME=${QUORVEL_TEST_HOME}/${name};XDG_CONFIG_HOME=${QUORVEL_TEST_HOME}/${name}/.config"
            LABELS "${ARG_LABELS}"
            TIMEOUT 300)
endfunction()
