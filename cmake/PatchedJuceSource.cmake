# Copies a source file of JUCE's into the current binary folder and applies patches to the copy;
# configuring stops when a patch no longer fits JUCE's source, and runs again when either changes.
# The copy's path goes to out_var.
find_program(QUORVEL_PATCH patch REQUIRED)

function(quorvel_patched_juce_source out_var juce_source)
    get_filename_component(name "${juce_source}" NAME)
    set(patched "${CMAKE_CURRENT_BINARY_DIR}/${name}")

    file(COPY_FILE "${juce_source}" "${patched}.new")

    foreach(source_patch IN LISTS ARGN)
        execute_process(
            COMMAND "${QUORVEL_PATCH}" --quiet --forward --no-backup-if-mismatch --reject-file=-
                    "${patched}.new" "${source_patch}"
            RESULT_VARIABLE patch_result)

        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "${source_patch} does not apply to ${juce_source}")
        endif()
    endforeach()

    file(COPY_FILE "${patched}.new" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${patched}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_source}" ${ARGN})
    set(${out_var} "${patched}" PARENT_SCOPE)
endfunction()
