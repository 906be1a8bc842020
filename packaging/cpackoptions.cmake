# Read by CPack for each package it makes: the Debian package puts the
# program under /usr, whatever prefix the build was configured for; the
# source package keeps the tree as it is.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
endif()
