# Whole-build sanitizers: ThreadSanitizer for the stress tests, libFuzzer with AddressSanitizer
# for the fuzz targets (clang). Each runs in a build folder of its own.
if(QUORVEL_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g -O1)
    add_link_options(-fsanitize=thread)
elseif(QUORVEL_SANITIZER STREQUAL "fuzzer")
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzzer build needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address -g -O1)
    add_link_options(-fsanitize=address)
elseif(NOT QUORVEL_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown QUORVEL_SANITIZER: ${QUORVEL_SANITIZER}")
endif()
