# Fails unless every dynamic symbol LIBRARY defines starts with "orrin_", and there is one.
# Run as: cmake -DNM=<nm> -DLIBRARY=<liborrin.so> -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the symbols of ${LIBRARY}: ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(exported 0)
set(foreign "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"; the name is the last field.
  if(NOT line MATCHES "([^ \t]+)[ \t]*$")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  if(name MATCHES "^orrin_")
    math(EXPR exported "${exported} + 1")
  else()
    string(APPEND foreign "\n  ${line}")
  endif()
endforeach()

if(NOT foreign STREQUAL "")
  message(FATAL_ERROR "${LIBRARY} exports symbols outside the C interface:${foreign}")
endif()
if(exported EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} exports no orrin_ symbol")
endif()
message(STATUS "${LIBRARY}: ${exported} orrin_ symbols, nothing else")
