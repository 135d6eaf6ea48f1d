# The product: parameters, processor, state, presets, custom sample and export here; the editor,
# its main window and whatever only they use in editor/.
set(QUORVEL_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BuiltInSampleSets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelCustomSample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelKnobFrames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/SampleLocateUi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/AboutWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/Randomizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/ProductLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/EditorSizeConstrainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelPluginWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelPluginWindowInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelPluginWindowNotifications.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/QuorvelPluginWindowMenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/OpenGLAvailability.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/Pad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/DragDropRect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/WindowDialogs.cpp)
