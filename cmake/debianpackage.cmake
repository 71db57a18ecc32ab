# What a Linux install lays out beside the programs and their files, and the Debian package `cpack -G DEB` makes of it.

# The texts outside the program that carry its version write it as the
# program does; one written otherwise stops the configure.
foreach(file debian/changelog jp.example.tovaki.somora.metainfo.xml man/somora.1 man/somora-send.1
    man/ja/somora.1 man/ja/somora-send.1)
  file(READ ${CMAKE_SOURCE_DIR}/data/${file} text)
  string(REGEX MATCH "\\(${SOMORA_VERSION_TEXT}\\)|version=\"${SOMORA_VERSION_TEXT}\"| ${SOMORA_VERSION_TEXT}\""
    found "${text}")
  if(NOT found)
    message(FATAL_ERROR "data/${file} does not give the version as ${SOMORA_VERSION_TEXT}.")
  endif()
endforeach()

# Manual pages, English in man1 and Japanese in ja/man1, and the package's
# change log are installed compressed, as Debian has them.
set(somora_compressed)
foreach(file man/somora.1 man/somora-send.1 man/ja/somora.1 man/ja/somora-send.1 debian/changelog)
  string(REPLACE "/" "-" name ${file})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/compressed/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/data/${file}' > '${CMAKE_BINARY_DIR}/compressed/${name}.gz'"
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${file} VERBATIM)
  list(APPEND somora_compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${somora_compressed})
foreach(page somora somora-send)
  install(FILES ${CMAKE_BINARY_DIR}/compressed/man-${page}.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 RENAME ${page}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/compressed/man-ja-${page}.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1 RENAME ${page}.1.gz)
endforeach()
# The desktop entry is named after the AppStream id, which names it back.
install(FILES data/jp.example.tovaki.somora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/jp.example.tovaki.somora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size file IN ZIP_LISTS SOMORA_THEME_ICON_SIZES SOMORA_THEME_ICON_FILES)
  install(FILES ${CMAKE_BINARY_DIR}/${file}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME somora.png)
endforeach()
install(FILES data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/compressed/debian-changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.gz)

# The Debian package: `cpack -G DEB` in the build folder writes
# somora_<version>_amd64.deb, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME somora)
set(CPACK_PACKAGE_VENDOR Tovaki)
set(CPACK_PACKAGE_VERSION ${SOMORA_VERSION_TEXT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guide-map editor built from 32 x 32-pixel cells")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Somora draws route sketches and guide maps from 32 x 32-pixel cells: tiles,\n"
  "arrows, road-number signs, fill tiles, pictures and outlined text. Maps are\n"
  "saved and opened as BMP files, printed, previewed, copied and handed to a\n"
  "paint program. Its interface is Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tovaki <somora@tovaki.example.jp>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOMORA_HOME_PAGE})
# The libraries come from dpkg-shlibdeps; the fonts the interface is laid
# out with and the toolkit's Japanese texts do not show in the executable's links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-morisawa-bizud-gothic, cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
