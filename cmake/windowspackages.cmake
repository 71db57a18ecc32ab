# Read by CPack for each package of the Windows tree: the zip holds one folder named as the program, the setup program lays the files straight into the folder the user installs to.
if(CPACK_GENERATOR MATCHES "^NSIS")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_PACKAGE_FILE_NAME somora-setup)
endif()
