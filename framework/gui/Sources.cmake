# The maker's widget kit: look-and-feel, widgets and the seams where the kit meets the system.
# Reusable apart from any one product: nothing here includes a product header.
set(QUORVEL_KIT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneLookAndFeel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RealtimeModifiers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExternalOpener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneTopBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneTopNotificationAmount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneBubble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComboboxSubmenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LockIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneKnob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrvaneKnobBubbles.cpp)
