# The product: parameters and processor.
set(QUORVEL_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelProcessor.cpp)
