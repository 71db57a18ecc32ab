# The one list of files that lie beside the program: sheetmaker draws them, the install rules and the Windows zip ship them, and the program finds them by the names generated from it.
#
# Sets SOMORA_PROGRAM_FILES (the folder beside the executable),
# SOMORA_DESKTOP_ICON_FILE (the large icon, for desktops only) and
# SOMORA_SHEET_FILES (all of them, as sheetmaker writes them), and writes
# <build>/generated/core/sheetfiles.h for the code.

set(SOMORA_TILE_PAGE_FILES amapiconA0.bmp amapiconA1.bmp amapiconA2.bmp amapiconA3.bmp)
set(SOMORA_TOOL_SHEET_FILE amapiconB0.bmp)
set(SOMORA_TOOLBAR_FILE toolbar.bmp)
set(SOMORA_WINDOW_ICON_FILE somora-48.png)
set(SOMORA_MANUAL_FILE map.htm)
set(SOMORA_DESKTOP_ICON_FILE somora.png)

set(SOMORA_PROGRAM_FILES ${SOMORA_TILE_PAGE_FILES} ${SOMORA_TOOL_SHEET_FILE} ${SOMORA_TOOLBAR_FILE}
  ${SOMORA_WINDOW_ICON_FILE} ${SOMORA_MANUAL_FILE})
set(SOMORA_SHEET_FILES ${SOMORA_PROGRAM_FILES} ${SOMORA_DESKTOP_ICON_FILE})

list(LENGTH SOMORA_TILE_PAGE_FILES SOMORA_TILE_PAGE_COUNT)
list(JOIN SOMORA_TILE_PAGE_FILES "\", \"" SOMORA_TILE_PAGE_NAMES)
set(SOMORA_TILE_PAGE_NAMES "\"${SOMORA_TILE_PAGE_NAMES}\"")
set(SOMORA_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../core/sheetfiles.h.in ${SOMORA_GENERATED_INCLUDE_DIR}/core/sheetfiles.h @ONLY)
