# The generators run at build time. A native build builds them as its own targets (tools/); a cross
# build builds them for the build machine in a nested build of tools/native and imports them under
# the same target names, so the rules that run them are the same in both.
if(NOT CMAKE_CROSSCOMPILING)
    return()
endif()

include(ExternalProject)

set(quorvel_native_tools_dir "${CMAKE_BINARY_DIR}/native-tools")
set(quorvel_native_tools quorvel_samplegen quorvel_skingen)

set(quorvel_native_tool_files)
foreach(tool IN LISTS quorvel_native_tools)
    string(REPLACE "quorvel_" "" tool_folder "${tool}")
    list(APPEND quorvel_native_tool_files "${quorvel_native_tools_dir}/${tool_folder}/${tool}")
endforeach()

# No toolchain file is passed on: the nested build uses the build machine's compilers.
ExternalProject_Add(quorvel_native_tools_build
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools/native"
    BINARY_DIR "${quorvel_native_tools_dir}"
    CMAKE_GENERATOR "${CMAKE_GENERATOR}"
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${quorvel_native_tools_dir}" --target ${quorvel_native_tools}
    BUILD_BYPRODUCTS ${quorvel_native_tool_files}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)

foreach(tool tool_file IN ZIP_LISTS quorvel_native_tools quorvel_native_tool_files)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${tool_file}")
    add_dependencies(${tool} quorvel_native_tools_build)
endforeach()
