# quorvel_patch_juce_file(<JUCE source file> <patched copy> <patch>...)
# Writes a copy of one of JUCE's files with the patches applied in order, rewritten only when its
# text changes; configuring stops when a patch no longer fits JUCE's source, and runs again when
# the source or a patch changes.
find_program(QUORVEL_PATCH patch REQUIRED)

function(quorvel_patch_juce_file source destination)
    file(COPY_FILE "${source}" "${destination}.new")

    foreach(patch IN LISTS ARGN)
        execute_process(
            COMMAND "${QUORVEL_PATCH}" --quiet --forward --no-backup-if-mismatch --reject-file=-
                    "${destination}.new" "${patch}"
            RESULT_VARIABLE patch_result)

        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "${patch} does not apply to ${source}")
        endif()
    endforeach()

    file(COPY_FILE "${destination}.new" "${destination}" ONLY_IF_DIFFERENT)
    file(REMOVE "${destination}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}" ${ARGN})
endfunction()
