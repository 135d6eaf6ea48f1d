# The product: parameters and processor.
set(QUORVEL_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BuiltInSampleSets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelKnobFrames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelCustomSample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleLocateUi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Randomizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductLinks.cpp)
