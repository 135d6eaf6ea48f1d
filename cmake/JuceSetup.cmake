# JUCE from Debian's juce-modules-source, and the system libraries its modules link against.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Also included by the build-time generators' own project (tools/native), so paths start here.
get_filename_component(quorvel_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

add_library(quorvel_system_libs INTERFACE)
add_library(quorvel_image_libs INTERFACE)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # zlib from Debian's MinGW package; libpng and libjpeg built from Debian's source packages into
    # the build folder (once: the script leaves a finished folder alone). JUCE's Windows code needs
    # no other third-party library: it uses WinINet, GDI and the Windows audio and window APIs.
    set(quorvel_windows_libraries "${CMAKE_BINARY_DIR}/libraries")
    execute_process(COMMAND "${quorvel_source_root}/scripts/windows-libraries.sh" "${quorvel_windows_libraries}"
        RESULT_VARIABLE windows_libraries_result)
    if(NOT windows_libraries_result EQUAL 0)
        message(FATAL_ERROR "Building libpng and libjpeg for Windows failed (logs in ${quorvel_windows_libraries})")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${quorvel_source_root}/scripts/windows-libraries.sh")

    set(quorvel_windows_prefix "${quorvel_windows_libraries}/prefix")
    find_library(QUORVEL_PNG_LIBRARY png16 PATHS "${quorvel_windows_prefix}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    find_library(QUORVEL_JPEG_LIBRARY jpeg PATHS "${quorvel_windows_prefix}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    find_library(QUORVEL_ZLIB_LIBRARY libz.a REQUIRED)
    target_include_directories(quorvel_image_libs SYSTEM INTERFACE "${quorvel_windows_prefix}/include")
    target_link_libraries(quorvel_image_libs INTERFACE ${QUORVEL_PNG_LIBRARY} ${QUORVEL_JPEG_LIBRARY} ${QUORVEL_ZLIB_LIBRARY})
    target_link_libraries(quorvel_system_libs INTERFACE quorvel_image_libs Threads::Threads)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QUORVEL_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
        libcurl zlib freetype2 fontconfig alsa x11 xext)

    # Debian's JUCE builds against system copies of the third-party code it would otherwise embed.
    target_link_libraries(quorvel_system_libs INTERFACE PkgConfig::QUORVEL_SYSTEM_LIBS Threads::Threads ${CMAKE_DL_LIBS})
    target_link_libraries(quorvel_image_libs INTERFACE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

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

# JUCE draws text with GDI when built with MinGW: its DirectWrite code is for Microsoft's compiler.
if(MINGW)
    list(APPEND QUORVEL_JUCE_DEFINITIONS JUCE_USE_DIRECTWRITE=0)
endif()

# fst-dev's VST2 headers, under the folder names JUCE's VST2 wrapper includes. A cross build must
# not see the build machine's other headers: it gets a copy of fst's own folder.
juce_set_vst2_sdk_path("${quorvel_source_root}/formats/vst2/include")
if(CMAKE_CROSSCOMPILING)
    find_path(QUORVEL_FST_INCLUDE pluginterfaces/fst/aeffectx.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(COPY "${QUORVEL_FST_INCLUDE}/pluginterfaces/fst" DESTINATION "${CMAKE_BINARY_DIR}/fst/pluginterfaces")
    target_include_directories(juce_vst2_sdk SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/fst")
else()
    target_include_directories(juce_vst2_sdk INTERFACE /usr/include)
endif()

if(WIN32)
    include(JuceWin32Repaint)
endif()
