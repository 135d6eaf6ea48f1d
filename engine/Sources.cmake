# The clap engine: filters, voices, synth layers and reverb.
set(QUORVEL_ENGINE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LinearSmoother.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Reverb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reverb/StateVariableFilter.cpp)
