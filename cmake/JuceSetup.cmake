# JUCE from Debian's juce-modules-source, and the system libraries its modules link against.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(QUORVEL_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    libcurl zlib freetype2 fontconfig alsa x11 xext)

# Debian's JUCE builds against system copies of the third-party code it would otherwise embed.
add_library(quorvel_system_libs INTERFACE)
target_link_libraries(quorvel_system_libs INTERFACE PkgConfig::QUORVEL_SYSTEM_LIBS Threads::Threads ${CMAKE_DL_LIBS})

# Module configuration shared by the plug-in and by every JUCE-based test or tool.
set(QUORVEL_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_WEB_BROWSER=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# fst-dev's VST2 headers, under the folder names JUCE's VST2 wrapper includes.
juce_set_vst2_sdk_path("${CMAKE_SOURCE_DIR}/formats/vst2/include")
target_include_directories(juce_vst2_sdk INTERFACE /usr/include)

if(WIN32)
    include(JuceWin32Repaint)
endif()
