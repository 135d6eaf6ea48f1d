# The clap engine: filters, voices, synth layers and reverb.
set(QUORVEL_ENGINE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ToneFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClapEnvelope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleAudio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClapSound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClapVoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClapSynth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Reverb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reverb/StateVariableFilter.cpp)
