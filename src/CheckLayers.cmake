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
    "steps depth imaging sensor ui debug"
    "scenes"
    "api")

# A relative SRC_DIR (as when run by hand) globs nothing unless made absolute first.
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

set(level 0)
foreach(layer IN LISTS layers)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
list(SORT sources)
set(offending "")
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
      list(APPEND offending "${source} -> ${header} (${own}/ is below ${folder}/)")
    endif()
  endforeach()
endforeach()

if(offending)
  foreach(line IN LISTS offending)
    message(NOTICE "${line}")
  endforeach()
  message(FATAL_ERROR "Includes above break the layering (see docs/architecture.md).")
endif()
message(STATUS "Every include under src/ comes from its own layer or one below.")
