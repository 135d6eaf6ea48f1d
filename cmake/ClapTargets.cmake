# CLAP plug-ins made from our own CLAP layer in formats/clap and a library holding the
# processor (its createPluginFilter) with JUCE compiled in.

set(QUORVEL_CLAP_DIR "${CMAKE_SOURCE_DIR}/formats/clap")

# quorvel_add_clap(<target> CODE <library> OUTPUT_NAME <name> ID <id> NAME <name> VENDOR <vendor>
#                  VERSION <version> FEATURE <feature> [OUTPUT_DIRECTORY <dir>])
function(quorvel_add_clap target)
    cmake_parse_arguments(ARG "" "CODE;OUTPUT_NAME;ID;NAME;VENDOR;VERSION;FEATURE;OUTPUT_DIRECTORY" "" ${ARGN})

    add_library(${target} MODULE
        ${QUORVEL_CLAP_DIR}/ClapEntry.cpp
        ${QUORVEL_CLAP_DIR}/ClapPluginWrapper.cpp)

    # On Linux the host's main loop drives JUCE's messages through the layer's event loop, and gui
    # calls flush JUCE's X connection; on Windows JUCE's own message window is served by the host's
    # message pump.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_sources(${target} PRIVATE ${QUORVEL_CLAP_DIR}/ClapEventLoop.cpp ${QUORVEL_CLAP_DIR}/ClapX11.cpp)
    endif()

    # The framework's client extensions are headers alone, so any processor's library builds with them.
    target_include_directories(${target} PRIVATE ${QUORVEL_CLAP_DIR} ${CMAKE_SOURCE_DIR}/framework
        $<TARGET_PROPERTY:${ARG_CODE},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${ARG_CODE},COMPILE_DEFINITIONS>
        QUORVEL_CLAP_ID="${ARG_ID}"
        QUORVEL_CLAP_NAME="${ARG_NAME}"
        QUORVEL_CLAP_VENDOR="${ARG_VENDOR}"
        QUORVEL_CLAP_VERSION="${ARG_VERSION}"
        QUORVEL_CLAP_FEATURE="${ARG_FEATURE}")
    target_link_libraries(${target} PRIVATE ${ARG_CODE} quorvel_system_libs juce::juce_recommended_config_flags)

    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    endif()

    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".clap"
        OUTPUT_NAME "${ARG_OUTPUT_NAME}"
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS "${QUORVEL_CLAP_DIR}/exports.map")

    # Only clap_entry is exported. Hosts may unload the library while a thread JUCE started is
    # still winding down; keeping it mapped makes that safe. These are GNU linker options.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE
            "-Wl,--version-script=${QUORVEL_CLAP_DIR}/exports.map"
            "-Wl,--no-undefined"
            "-Wl,-z,nodelete")
    endif()
endfunction()
