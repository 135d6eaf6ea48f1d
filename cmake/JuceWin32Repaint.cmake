# JUCE 7.0.5 repaints its Windows peers only when DXGI's wait for the vertical blank succeeds,
# and dereferences a DXGI factory it could not create. Systems without that wait (Wine's fails
# always) showed the first frame and never another. Windows builds compile juce_gui_basics from
# a copy of the module whose windowing code is patched to repaint once a frame where there is no
# vertical blank to wait for. Configuring stops when the patch no longer fits JUCE's source.
include(JucePatch)

set(juce_gui_basics_dir "${JUCE_MODULES_DIR}/juce_gui_basics")
set(juce_windowing "${juce_gui_basics_dir}/native/juce_win32_Windowing.cpp")
set(windowing_patch "${CMAKE_CURRENT_LIST_DIR}/juce-win32-repaint-without-vblank.patch")
set(patched_module "${CMAKE_BINARY_DIR}/juce-patched/juce_gui_basics")
set(patched_windowing "${patched_module}/native/juce_win32_Windowing.cpp")

file(COPY "${juce_gui_basics_dir}/" DESTINATION "${patched_module}" PATTERN "juce_win32_Windowing.cpp" EXCLUDE)

quorvel_patch_juce_file("${juce_windowing}" "${patched_windowing}" "${windowing_patch}")

# Every target that links juce_gui_basics compiles the copy's unity source instead of JUCE's.
get_target_property(gui_basics_sources juce_gui_basics INTERFACE_SOURCES)
list(TRANSFORM gui_basics_sources REPLACE "^${juce_gui_basics_dir}/" "${patched_module}/")
set_property(TARGET juce_gui_basics PROPERTY INTERFACE_SOURCES "${gui_basics_sources}")
