# Helpers for targets that build against the product's shared-code library.

# Compiles a target with the same JUCE headers and definitions as the shared code, and links
# the shared-code library itself, so the product's code is compiled only once.
function(quorvel_use_shared_code target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Quorvel,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Quorvel,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE Quorvel quorvel_system_libs juce::juce_recommended_config_flags)
endfunction()

# A JUCE build with plug-in hosting switched on, for the test hosts and hosting tests. Modal
# loops are allowed so that tests can run the message loop for a while, again and again.
function(quorvel_add_juce_host_library target)
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE
            juce::juce_audio_utils
            juce::juce_audio_processors
            juce::juce_audio_formats
        PUBLIC
            quorvel_system_libs
            quorvel_image_libs
            juce::juce_recommended_config_flags)
    target_compile_definitions(${target} PUBLIC
        ${QUORVEL_JUCE_DEFINITIONS}
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_VST=0
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
endfunction()

# Builds a target against a hosting library made by quorvel_add_juce_host_library.
function(quorvel_use_juce_host target host_library)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${host_library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${host_library},COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE ${host_library})
endfunction()
