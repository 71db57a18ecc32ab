# Fails when a file includes a project header from a layer above its own, or
# when a file of the plain library includes a widget of the program's own.
# Layers, lowest first: core, map, files/print/link, app.
cmake_minimum_required(VERSION 3.25)

set(rank_core 0)
set(rank_map 1)
set(rank_files 2)
set(rank_print 2)
set(rank_link 2)
set(rank_app 3)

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
