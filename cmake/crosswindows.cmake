# The Windows build made on Linux: where its DLLs come from, Wine as the way to run it, the zip and the setup program.

# Every DLL a program of this tree imports comes from Qt or from the
# compiler's runtime; Windows' own DLLs are the system's.
set(SOMORA_DLL_DIRS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime ${dll} was not found (${CMAKE_CXX_COMPILER}).")
  endif()
  get_filename_component(dir ${path} DIRECTORY)
  get_filename_component(dir ${dir} REALPATH)
  list(APPEND SOMORA_DLL_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES SOMORA_DLL_DIRS)

# A private Wine prefix made once per build tree; each run works in a copy of it.
find_program(SOMORA_WINE wine)
if(NOT SOMORA_WINE)
  message(FATAL_ERROR "Wine runs the Windows tests: install wine and wine64 (./install-deps.sh does).")
endif()
set(SOMORA_WINE_TEMPLATE ${CMAKE_BINARY_DIR}/wine/prefix)
add_custom_command(
  OUTPUT ${SOMORA_WINE_TEMPLATE}/.ready
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/makeprefix.sh ${SOMORA_WINE_TEMPLATE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/makeprefix.sh
  COMMENT "Making the Wine prefix the Windows programs run in"
  VERBATIM)
add_custom_target(wineprefix ALL DEPENDS ${SOMORA_WINE_TEMPLATE}/.ready)

# Qt's offscreen platform on Windows reads its fonts from one folder of font
# files: it gets the Japanese faces the build machine has, which the program
# puts in place of the Windows ones (the qwindows platform finds them itself).
set(SOMORA_WINE_FONT_DIR ${CMAKE_BINARY_DIR}/wine/fonts)
execute_process(COMMAND fc-list :lang=ja file OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
string(REGEX REPLACE ": *\n" ";" listed "${listed}")
set(font_files "")
foreach(path ${listed})
  get_filename_component(path "${path}" REALPATH)
  if(EXISTS "${path}")
    list(APPEND font_files ${path})
  endif()
endforeach()
list(REMOVE_DUPLICATES font_files)
if(failed OR NOT font_files MATCHES "/ipag\\.ttf")
  message(FATAL_ERROR "The Japanese fonts are missing: install fonts-ipafont (./install-deps.sh does).")
endif()
file(REMOVE_RECURSE ${SOMORA_WINE_FONT_DIR})
file(MAKE_DIRECTORY ${SOMORA_WINE_FONT_DIR})
foreach(path ${font_files})
  get_filename_component(name ${path} NAME)
  file(CREATE_LINK ${path} ${SOMORA_WINE_FONT_DIR}/${name} SYMBOLIC)
endforeach()

# Runs a Windows program: the wrapper, the prefix it copies, the Windows
# search path (the folders of the DLLs and of the tests' stand-ins for the X
# display's tools), the font folder.
set(SOMORA_WINE_TOOL_DIR ${CMAKE_BINARY_DIR}/tests/hosttools)
string(REPLACE ";" ":" search_path "${SOMORA_DLL_DIRS};${SOMORA_WINE_TOOL_DIR}")
set(SOMORA_WINE_RUN ${CMAKE_SOURCE_DIR}/tests/wine/winerun.sh
  ${SOMORA_WINE_TEMPLATE} ${search_path} ${SOMORA_WINE_FONT_DIR})
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SOMORA_WINE_RUN})
endif()

# The zip a Windows user unpacks and runs is the installed tree, packed by
# CPack: the programs, the DLLs they import (followed to the bottom, as the
# deployment tool does), the platform and image plugins, the toolkit's
# Japanese texts, the sheets and the manual.
find_program(SOMORA_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump objdump)
set(SOMORA_QTBASE_JA "" CACHE FILEPATH "The toolkit's Japanese translation, qtbase_ja.qm")
if(NOT SOMORA_QTBASE_JA)
  foreach(dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations)
    if(EXISTS ${dir}/qtbase_ja.qm)
      set(SOMORA_QTBASE_JA ${dir}/qtbase_ja.qm CACHE FILEPATH
        "The toolkit's Japanese translation, qtbase_ja.qm" FORCE)
      break()
    endif()
  endforeach()
endif()
if(NOT EXISTS "${SOMORA_QTBASE_JA}")
  message(FATAL_ERROR "qtbase_ja.qm was not found: install qt6-translations-l10n (./install-deps.sh does).")
endif()
# Beside the program, where the toolkit looks for its translations once it
# finds itself deployed.
install(FILES ${SOMORA_QTBASE_JA} DESTINATION translations)
# Each plugin in the folder the toolkit looks for it in.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin RUNTIME_DEPENDENCY_SET somora_dlls
  LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QGifPlugin Qt6::QICOPlugin Qt6::QJpegPlugin
  RUNTIME_DEPENDENCY_SET somora_dlls LIBRARY DESTINATION imageformats RUNTIME DESTINATION imageformats)

# The imports are read with the cross toolchain's objdump. A DLL found in
# none of the folders is Windows' own and stays out: only the names these
# folders hold are followed.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${SOMORA_OBJDUMP})
# The resolver looks for an import by its name in lower case, which on this
# file system misses Qt6Core.dll: it searches a folder of lower-case links
# instead, and each DLL gets its own name back once installed.
set(dll_search_dir ${CMAKE_BINARY_DIR}/dll-search)
file(REMOVE_RECURSE ${dll_search_dir})
file(MAKE_DIRECTORY ${dll_search_dir})
set(shipped_dll_names "")
set(renames "")
foreach(dir ${SOMORA_DLL_DIRS})
  file(GLOB dlls RELATIVE ${dir} ${dir}/*.dll)
  foreach(dll ${dlls})
    string(TOLOWER ${dll} lower)
    file(CREATE_LINK ${dir}/${dll} ${dll_search_dir}/${lower} COPY_ON_ERROR)
    string(REPLACE "." "\\." pattern ${lower})
    string(REPLACE "+" "\\+" pattern ${pattern})
    list(APPEND shipped_dll_names "^${pattern}$")
    if(NOT lower STREQUAL dll)
      string(APPEND renames "
        if(EXISTS \${root}/${lower})
          file(RENAME \${root}/${lower} \${root}/${dll})
        endif()")
    endif()
  endforeach()
endforeach()
install(RUNTIME_DEPENDENCY_SET somora_dlls DESTINATION .
  PRE_INCLUDE_REGEXES ${shipped_dll_names}
  PRE_EXCLUDE_REGEXES ".*"
  DIRECTORIES ${dll_search_dir})
# The compiler's runtime comes with its debugging symbols, most of its size:
# a stripped install strips every DLL, not only the programs.
install(CODE "set(root \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX})${renames}
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls \${root}/*.dll)
    foreach(dll \${dlls})
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"${CMAKE_STRIP} could not strip \${dll}\")
      endif()
    endforeach()
  endif()")

# The icon of the Start-menu entry, the uninstall entry and the setup
# program itself: the theme's pictures at the sizes Windows picks from.
find_program(SOMORA_CONVERT convert)
if(NOT SOMORA_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert makes the Windows icon: install imagemagick (./install-deps.sh --test does).")
endif()
set(somora_ico_sources "")
foreach(size 16 32 48 256)
  list(APPEND somora_ico_sources ${CMAKE_BINARY_DIR}/somora-${size}.png)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/somora.ico
  COMMAND ${SOMORA_CONVERT} ${somora_ico_sources} ${CMAKE_BINARY_DIR}/somora.ico
  DEPENDS sheets ${somora_ico_sources}
  COMMENT "Making somora.ico"
  VERBATIM)
add_custom_target(windows_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/somora.ico)
install(FILES ${CMAKE_BINARY_DIR}/somora.ico DESTINATION .)

# The zip and the setup program: one CPack configuration, each made with
# its own generator.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME somora)
set(CPACK_PACKAGE_VENDOR Tovaki)
set(CPACK_PACKAGE_VERSION ${SOMORA_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME somora-windows)
# One folder in the zip, named as the program.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /somora)
set(CPACK_STRIP_FILES ON)
# The setup program, from cmake/NSIS.template.in: for the current user, into
# %LOCALAPPDATA%\Programs\somora, without administrator rights.
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake)
set(CPACK_PACKAGE_INSTALL_DIRECTORY somora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY somora)
set(CPACK_NSIS_PACKAGE_NAME "♪ソモラ ${SOMORA_VERSION_TEXT}")
set(CPACK_NSIS_DISPLAY_NAME "♪ソモラ")
set(CPACK_SOMORA_ICON somora.ico)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/windowspackages.cmake)
include(CPack)
set(somora_packed somora somora-send sheets windows_icon ${somora_program_files} ${SOMORA_QTBASE_JA}
  ${CMAKE_BINARY_DIR}/cmake_install.cmake ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/somora-windows.zip
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G ZIP -B ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/zip/somora-windows.zip ${CMAKE_BINARY_DIR}/somora-windows.zip
  DEPENDS ${somora_packed}
  COMMENT "Packing somora-windows.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/somora-windows.zip)
find_program(SOMORA_MAKENSIS makensis)
if(NOT SOMORA_MAKENSIS)
  message(FATAL_ERROR "NSIS makes the Windows setup program: install nsis (./install-deps.sh --test does).")
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/somora-setup.exe
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G NSIS64
    -B ${CMAKE_BINARY_DIR}/setup
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/setup/somora-setup.exe ${CMAKE_BINARY_DIR}/somora-setup.exe
  DEPENDS ${somora_packed} ${CMAKE_SOURCE_DIR}/cmake/NSIS.template.in
    ${CMAKE_SOURCE_DIR}/cmake/windowspackages.cmake
  COMMENT "Making somora-setup.exe"
  VERBATIM)
add_custom_target(windows_setup ALL DEPENDS ${CMAKE_BINARY_DIR}/somora-setup.exe)
