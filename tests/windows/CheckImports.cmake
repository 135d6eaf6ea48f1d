cmake_minimum_required(VERSION 3.22)

# Fails unless the Windows file FILE imports DLLs that are part of Windows alone (no C++ runtime,
# libgcc, winpthread or any other library that would have to be shipped beside it).
#   cmake -DOBJDUMP=<objdump> -DFILE=<dll> -P CheckImports.cmake
set(system_dlls
    advapi32 comctl32 comdlg32 crypt32 dwmapi dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32
    opengl32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme version wininet winmm ws2_32 wsock32)

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${FILE}: ${errors}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${dump}")
if(NOT import_lines)
    message(FATAL_ERROR "${FILE} lists no imported DLL")
endif()

set(foreign_dlls)
foreach(line IN LISTS import_lines)
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll_lower)
    string(REGEX REPLACE "\\.dll$" "" dll_stem "${dll_lower}")
    if(NOT dll_stem IN_LIST system_dlls)
        list(APPEND foreign_dlls "${dll}")
    endif()
endforeach()

if(foreign_dlls)
    list(JOIN foreign_dlls ", " foreign_text)
    message(FATAL_ERROR "${FILE} imports DLLs that are not part of Windows: ${foreign_text}")
endif()

list(LENGTH import_lines import_count)
message(STATUS "${FILE}: ${import_count} imported DLLs, all of them Windows' own")
