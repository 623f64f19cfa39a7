# Fails when a host's source includes a project header other than the C interface and the
# folders it is allowed: a host (the simulator, the replay, the reference renderer's users) sees
# the module only through orrin.h.
#   cmake -DHOST_NAME=... -DHOST_DIRS=dir,dir -DALLOWED="sim|orrin_render" -P CheckHostIncludes.cmake
string(REPLACE "," ";" dirs "${HOST_DIRS}")
set(sources "")
foreach(dir IN LISTS dirs)
  file(GLOB found ${dir}/*.h ${dir}/*.cpp)
  list(APPEND sources ${found})
endforeach()
set(offending "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^#include \"((${ALLOWED})/[A-Za-z0-9]+\\.h|orrin/orrin\\.h)\"")
      list(APPEND offending "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offending)
  list(JOIN offending "\n" text)
  message(FATAL_ERROR "${HOST_NAME} includes more than the C interface:\n${text}")
endif()
message(STATUS "${HOST_NAME} includes only the C interface and its own headers.")
