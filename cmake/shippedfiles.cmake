# The one list of files that lie beside the program: sheetmaker draws them, the install rules and the Windows zip ship them, and the program finds them by the names generated from it.
#
# Sets SOMORA_PROGRAM_FILES (the folder beside the executable),
# SOMORA_THEME_ICON_SIZES and SOMORA_THEME_ICON_FILES (the icon at each size
# of the icon theme, for desktops) and SOMORA_SHEET_FILES (all of them, as
# sheetmaker writes them), and writes
# <build>/generated/core/sheetfiles.h for the code.

set(SOMORA_TILE_PAGE_FILES amapiconA0.bmp amapiconA1.bmp amapiconA2.bmp amapiconA3.bmp)
set(SOMORA_TOOL_SHEET_FILE amapiconB0.bmp)
set(SOMORA_TOOLBAR_FILE toolbar.bmp)
set(SOMORA_MANUAL_FILE map.htm)
# The icon at every size of the icon theme; the window shows the 48-pixel one.
set(SOMORA_THEME_ICON_SIZES 16 32 48 64 128 256)
set(SOMORA_WINDOW_ICON_SIZE 48)
set(SOMORA_THEME_ICON_FILES "")
set(SOMORA_THEME_ICON_ENTRIES "")
foreach(size ${SOMORA_THEME_ICON_SIZES})
  list(APPEND SOMORA_THEME_ICON_FILES somora-${size}.png)
  list(APPEND SOMORA_THEME_ICON_ENTRIES "{${size}, \"somora-${size}.png\"}")
endforeach()
set(SOMORA_WINDOW_ICON_FILE somora-${SOMORA_WINDOW_ICON_SIZE}.png)
list(LENGTH SOMORA_THEME_ICON_SIZES SOMORA_THEME_ICON_COUNT)
list(JOIN SOMORA_THEME_ICON_ENTRIES ", " SOMORA_THEME_ICON_ENTRIES)

set(SOMORA_PROGRAM_FILES ${SOMORA_TILE_PAGE_FILES} ${SOMORA_TOOL_SHEET_FILE} ${SOMORA_TOOLBAR_FILE}
  ${SOMORA_WINDOW_ICON_FILE} ${SOMORA_MANUAL_FILE})
set(SOMORA_SHEET_FILES ${SOMORA_PROGRAM_FILES} ${SOMORA_THEME_ICON_FILES})
list(REMOVE_DUPLICATES SOMORA_SHEET_FILES)

list(LENGTH SOMORA_TILE_PAGE_FILES SOMORA_TILE_PAGE_COUNT)
list(TRANSFORM SOMORA_TILE_PAGE_FILES REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE SOMORA_TILE_PAGE_NAMES)
list(JOIN SOMORA_TILE_PAGE_NAMES ", " SOMORA_TILE_PAGE_NAMES)
set(SOMORA_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../core/sheetfiles.h.in ${SOMORA_GENERATED_INCLUDE_DIR}/core/sheetfiles.h @ONLY)
