# Fails when a file includes a project header from a layer above its own, or
# when a file of the plain library includes a widget, the program's own or
# the toolkit's: any header of Qt Widgets or Qt Print Support, by its module
# folder or by its bare name. The toolkit's header names are read from the
# folders in WIDGET_INCLUDE_DIRS, the widget module's include folders.
# Layers, lowest first: core, map, files/print/link, app.
cmake_minimum_required(VERSION 3.25)

set(rank_core 0)
set(rank_map 1)
set(rank_files 2)
set(rank_print 2)
set(rank_link 2)
set(rank_app 3)

# The Qt include folder holds one folder per module. A header of the widget
# modules that Qt Core or Qt Gui has as well (the old homes of QAction and
# the like) is no widget.
set(qt_root "")
foreach(dir ${WIDGET_INCLUDE_DIRS})
  if(dir MATCHES "^(.*)/QtWidgets/?$")
    set(qt_root ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT qt_root OR NOT IS_DIRECTORY ${qt_root}/QtWidgets OR NOT IS_DIRECTORY ${qt_root}/QtPrintSupport)
  message(FATAL_ERROR "No QtWidgets and QtPrintSupport folders among WIDGET_INCLUDE_DIRS "
                      "(${WIDGET_INCLUDE_DIRS}): the widget headers cannot be told.")
endif()
set(widget_modules QtWidgets QtPrintSupport)
set(widget_names "")
foreach(module ${widget_modules})
  file(GLOB names RELATIVE ${qt_root}/${module} ${qt_root}/${module}/*)
  list(APPEND widget_names ${names})
endforeach()
foreach(module QtCore QtGui)
  file(GLOB names RELATIVE ${qt_root}/${module} ${qt_root}/${module}/*)
  list(REMOVE_ITEM widget_names ${names})
endforeach()
list(FIND widget_names QWidget has_qwidget)
list(FIND widget_names QPrinter has_qprinter)
if(has_qwidget EQUAL -1 OR has_qprinter EQUAL -1)
  message(FATAL_ERROR "The widget headers under ${qt_root} were not found.")
endif()
string(REPLACE ";" "|" widget_modules_regex "${widget_modules}")

set(ui_headers "")
foreach(ui ${UI_SOURCES})
  string(REGEX REPLACE "\\.cpp$" ".h" header ${ui})
  list(APPEND ui_headers ${header})
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp
  ${SOURCE_DIR}/map/*.h ${SOURCE_DIR}/map/*.cpp
  ${SOURCE_DIR}/files/*.h ${SOURCE_DIR}/files/*.cpp
  ${SOURCE_DIR}/print/*.h ${SOURCE_DIR}/print/*.cpp
  ${SOURCE_DIR}/link/*.h ${SOURCE_DIR}/link/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)

set(faults "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" layer ${f})
  string(REGEX REPLACE "\\.(h|cpp)$" ".h" own_header ${f})
  list(FIND ui_headers ${own_header} own_ui)
  string(REGEX REPLACE "\\.(h|cpp)$" ".cpp" own_source ${f})
  list(FIND PLAIN_APP_SOURCES ${own_source} own_plain_app)
  if((layer STREQUAL "app" AND own_plain_app EQUAL -1) OR NOT own_ui EQUAL -1)
    set(plain FALSE)
  else()
    set(plain TRUE)
  endif()
  if(plain)
    file(STRINGS ${SOURCE_DIR}/${f} toolkit_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][Qq]")
    foreach(line ${toolkit_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      list(FIND widget_names ${header} bare_widget)
      if(header MATCHES "^(${widget_modules_regex})/" OR NOT bare_widget EQUAL -1)
        list(APPEND faults "${f} belongs to the plain library and includes the toolkit's widget header ${header}")
      endif()
    endforeach()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} includes REGEX "^#include \"[a-z]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target ${line})
    string(REGEX MATCH "^[^/]+" target_layer ${target})
    if(NOT DEFINED rank_${target_layer})
      continue()
    endif()
    if(rank_${target_layer} GREATER rank_${layer})
      list(APPEND faults "${f} includes ${target} from a higher layer")
    elseif(rank_${target_layer} EQUAL rank_${layer} AND NOT target_layer STREQUAL layer)
      list(APPEND faults "${f} includes ${target} from a sibling subsystem")
    endif()
    list(FIND ui_headers ${target} target_ui)
    if(plain AND NOT target_ui EQUAL -1)
      list(APPEND faults "${f} belongs to the plain library and includes the widget ${target}")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
message(STATUS "Includes follow the layers.")
