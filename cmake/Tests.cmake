# GoogleTest under CTest. Every test runs with HOME in a scratch folder, so nothing touches
# the real home folder or its documents.
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

set(QUORVEL_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")

# Every test labelled "stress"; the ThreadSanitizer build builds and runs just these.
add_custom_target(quorvel_stress_tests)

# The header-only helpers of tests/support, with the product's JUCE-free parameter indexes.
add_library(quorvel_test_support_headers INTERFACE)
target_include_directories(quorvel_test_support_headers INTERFACE
    ${CMAKE_SOURCE_DIR}/tests/support
    ${CMAKE_SOURCE_DIR}/plugin)

# quorvel_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [HOST <hosting library>])
function(quorvel_add_test name)
    cmake_parse_arguments(ARG "" "HOST" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)

    if(ARG_HOST)
        quorvel_use_juce_host(${name} ${ARG_HOST})
    else()
        quorvel_use_shared_code(${name})
    endif()

    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock quorvel_test_support_headers ${ARG_LIBRARIES})

    # Tests labelled "display" list and run on their own virtual X display.
    if("display" IN_LIST ARG_LABELS)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/support/run-with-display.sh")
    endif()
    target_compile_definitions(${name} PRIVATE
        QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}"
        QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUORVEL_TEST_HOME="${QUORVEL_TEST_HOME}/${name}")

    if("stress" IN_LIST ARG_LABELS)
        add_dependencies(quorvel_stress_tests ${name})
    endif()

    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            TIMEOUT 300)

    # gtest_discover_tests splits list-valued properties into separate words, so the
    # environment and labels are set by a script that ctest includes after the discovered tests.
    set(properties_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${properties_script}"
        "foreach(test IN LISTS ${name}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES\n"
        "        ENVIRONMENT \"HOME=${QUORVEL_TEST_HOME}/${name};XDG_CONFIG_HOME=${QUORVEL_TEST_HOME}/${name}/.config\"\n"
        "        LABELS \"${ARG_LABELS}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_script}")
endfunction()

# quorvel_add_gui_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [DISPLAY])
# A test of widgets, with the GUI helpers of tests/support/gui. Without DISPLAY it runs headless;
# with DISPLAY it is labelled "display" and runs on a virtual X display of its own with a window
# manager (tests/support/run-with-display.sh), for menus shown, message boxes, windows, clipboard.
function(quorvel_add_gui_test name)
    cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    set(labels gui ${ARG_LABELS})

    if(ARG_DISPLAY)
        list(APPEND labels display)
    endif()

    quorvel_add_test(${name}
        SOURCES ${ARG_SOURCES}
        LIBRARIES quorvel_gui_test_support ${ARG_LIBRARIES}
        LABELS ${labels})
endfunction()
