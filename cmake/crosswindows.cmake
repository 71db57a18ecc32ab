# The Windows build made on Linux: where its DLLs come from, Wine as the way to run it, and the zip.

# Every DLL a program of this tree imports comes from Qt or from the
# compiler's runtime; Windows' own DLLs are the system's.
set(SOMORA_QT_BIN_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(SOMORA_QT_PLUGIN_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(SOMORA_DLL_DIRS ${SOMORA_QT_BIN_DIR})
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

# The zip a Windows user unpacks and runs: the program, the DLLs it imports
# (followed to the bottom, as the deployment tool does), the platform and
# image plugins, the toolkit's Japanese texts, the sheets and the manual.
find_program(SOMORA_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump objdump)
find_program(SOMORA_STRIP NAMES ${CMAKE_STRIP} x86_64-w64-mingw32-strip strip)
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
set(zip_plugins
  ${SOMORA_QT_PLUGIN_DIR}/platforms/qwindows.dll
  ${SOMORA_QT_PLUGIN_DIR}/imageformats/qgif.dll
  ${SOMORA_QT_PLUGIN_DIR}/imageformats/qico.dll
  ${SOMORA_QT_PLUGIN_DIR}/imageformats/qjpeg.dll)
set(zip_files ${CMAKE_BINARY_DIR}/map.htm ${CMAKE_BINARY_DIR}/toolbar.bmp
  ${CMAKE_BINARY_DIR}/somora-48.png)
foreach(page A0 A1 A2 A3 B0)
  list(APPEND zip_files ${CMAKE_BINARY_DIR}/amapicon${page}.bmp)
endforeach()
string(REPLACE ";" "|" zip_plugins_arg "${zip_plugins}")
string(REPLACE ";" "|" zip_files_arg "${zip_files}")
string(REPLACE ";" "|" dll_dirs_arg "${SOMORA_DLL_DIRS}")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/somora-windows.zip
  COMMAND ${CMAKE_COMMAND}
    -DEXE=$<TARGET_FILE:somora> -DOBJDUMP=${SOMORA_OBJDUMP} -DSTRIP=${SOMORA_STRIP}
    -DDLL_DIRS=${dll_dirs_arg}
    -DPLUGIN_ROOT=${SOMORA_QT_PLUGIN_DIR} -DPLUGINS=${zip_plugins_arg}
    -DTRANSLATION=${SOMORA_QTBASE_JA} -DFILES=${zip_files_arg}
    -DSTAGE=${CMAKE_BINARY_DIR}/zip -DZIP=${CMAKE_BINARY_DIR}/somora-windows.zip
    -P ${CMAKE_SOURCE_DIR}/cmake/windowszip.cmake
  DEPENDS somora sheets ${zip_plugins} ${zip_files} ${SOMORA_QTBASE_JA}
    ${CMAKE_SOURCE_DIR}/cmake/windowszip.cmake
  COMMENT "Packing somora-windows.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/somora-windows.zip)
