# Fails when a simulator source includes a project header other than the C interface, the
# simulator's own and the reference renderer's (which, like the simulator, sees the module only
# through the C interface): the simulator must see the module exactly as a host does.
file(GLOB sources ${SIM_DIR}/*.h ${SIM_DIR}/*.cpp ${TOOL_DIR}/*.cpp)
set(offending "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^#include \"(sim/[A-Za-z0-9]+\\.h|orrin_render/[A-Za-z0-9]+\\.h|orrin/orrin\\.h)\"")
      list(APPEND offending "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offending)
  list(JOIN offending "\n" text)
  message(FATAL_ERROR "The simulator includes more than the C interface:\n${text}")
endif()
message(STATUS "The simulator includes only the C interface and its own headers.")
