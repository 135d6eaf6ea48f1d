# The maker's framework: processor base, parameter classes, settings, notifications and helpers
# shared by its products.
set(QUORVEL_FRAMEWORK_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneParameterFloat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneParameterBool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterUnits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextNumbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegularFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderEntries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Trash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeXmlText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopLevelWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginNotifications.cpp)
