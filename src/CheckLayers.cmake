cmake_minimum_required(VERSION 3.25)
# Fails when a source under src/ includes a header from a folder on a higher layer than its own.
# Layers from the bottom up; folders on one line form one layer and may include each other.
# Run as the ctest "src_includes_only_from_lower_layers", or by hand:
#   cmake -DSRC_DIR=src -P src/CheckLayers.cmake
set(layers
    "orrin assets"
    "platform"
    "ar"
    "bridge"
    "actors"
    "capture"
    "steps depth imaging sensor ui"
    "scenes"
    "api")

# Includes that still run upward, one "file -> header" a line, each to be cut by moving code to
# the layer it belongs to. The list only shrinks: an entry whose include is gone fails the check
# too, so it is struck off in the same change.
set(known_file ${SRC_DIR}/KnownUpwardIncludes.txt)

set(level 0)
foreach(layer IN LISTS layers)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(known "")
if(EXISTS ${known_file})
  file(STRINGS ${known_file} known REGEX "^[^#].* -> ")
endif()

file(GLOB_RECURSE sources RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
list(SORT sources)
set(offending "")
set(seen "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" own "${source}")
  if(NOT DEFINED level_of_${own})
    list(APPEND offending "${source}: its folder ${own}/ is on no layer")
    continue()
  endif()
  file(STRINGS ${SRC_DIR}/${source} includes REGEX "^#include \"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" folder "${header}")
    if(NOT DEFINED level_of_${folder})
      list(APPEND offending "${source}: ${header} is from ${folder}/, which is on no layer")
    elseif(level_of_${folder} GREATER level_of_${own})
      set(arrow "${source} -> ${header}")
      if(arrow IN_LIST known)
        list(APPEND seen "${arrow}")
      else()
        list(APPEND offending "${arrow} (${own}/ is below ${folder}/)")
      endif()
    endif()
  endforeach()
endforeach()
foreach(arrow IN LISTS known)
  if(NOT arrow IN_LIST seen)
    list(APPEND offending "${arrow} no longer runs upward: strike it from KnownUpwardIncludes.txt")
  endif()
endforeach()

if(offending)
  foreach(line IN LISTS offending)
    message(NOTICE "${line}")
  endforeach()
  message(FATAL_ERROR "Includes above break the layering (see docs/architecture.md).")
endif()
message(STATUS "Every include under src/ comes from its own layer or one below, but the known ones.")
