# Installs the plug-ins into a staging folder (DESTDIR) as scripts/build.sh installs them and
# checks that the embedded fonts' licence notice lies beside each one.
# cmake -DBUILD_DIR=... -DSTAGE=... -DINSTALL_HOME=... -P InstallShipsFontNotice.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component plugins
    RESULT_VARIABLE result
    OUTPUT_QUIET)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the plug-ins failed: ${result}")
endif()

foreach(plugin .vst3/Quorvel.vst3 .vst/Quorvel.so .clap/Quorvel.clap)
    get_filename_component(folder "${STAGE}${INSTALL_HOME}/${plugin}" DIRECTORY)
    set(notice "${folder}/Quorvel-OpenSans-LICENSE.txt")

    if(NOT EXISTS "${STAGE}${INSTALL_HOME}/${plugin}")
        message(FATAL_ERROR "${plugin} was not installed")
    endif()

    if(NOT EXISTS "${notice}")
        message(FATAL_ERROR "no font licence notice beside ${plugin}")
    endif()

    file(READ "${notice}" text)

    foreach(expected "Open Sans" "Apache License" "Version 2.0, January 2004" "Google Corporation")
        string(FIND "${text}" "${expected}" position)

        if(position EQUAL -1)
            message(FATAL_ERROR "the notice beside ${plugin} lacks \"${expected}\"")
        endif()
    endforeach()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
