# Read by CPack for each package it makes: the Debian package puts the
# program under /usr, whatever prefix the build was configured for; the
# source package holds exactly the files git tracks, whatever else the tree
# holds (builds under any name, node_modules after a test run, notes).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
endif()

# Only the source package names folders to take whole.
if(CPACK_INSTALLED_DIRECTORIES)
    list(GET CPACK_INSTALLED_DIRECTORIES 0 mavo_source)
    find_program(MAVO_GIT git)
    if(MAVO_GIT AND EXISTS "${mavo_source}/.git")
        execute_process(COMMAND "${MAVO_GIT}" -c core.quotePath=false ls-files
                        WORKING_DIRECTORY "${mavo_source}"
                        OUTPUT_VARIABLE mavo_tracked RESULT_VARIABLE mavo_listed)
        if(NOT mavo_listed EQUAL 0)
            message(FATAL_ERROR "git ls-files failed in ${mavo_source}")
        endif()
        # The tracked files are copied to a folder of their own, which is
        # what the package takes.
        set(mavo_staging "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked-source")
        file(REMOVE_RECURSE "${mavo_staging}")
        string(REPLACE "\n" ";" mavo_tracked "${mavo_tracked}")
        foreach(mavo_file IN LISTS mavo_tracked)
            # A file deleted and not yet committed is not there to take.
            if(mavo_file AND EXISTS "${mavo_source}/${mavo_file}")
                get_filename_component(mavo_folder "${mavo_file}" DIRECTORY)
                file(COPY "${mavo_source}/${mavo_file}" DESTINATION "${mavo_staging}/${mavo_folder}")
            endif()
        endforeach()
        set(CPACK_INSTALLED_DIRECTORIES "${mavo_staging};/")
        set(CPACK_IGNORE_FILES "")
    endif()
endif()
