# Runs HOST twice with DATA_DIR, made afresh; fails when either run fails.
# Run as: cmake -DHOST=<minimal_host> -DDATA_DIR=<dir> -P RunMinimalHost.cmake
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
foreach(run IN ITEMS "fresh data directory" "popups already seen")
  execute_process(COMMAND ${HOST} ${DATA_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "minimal_host failed (${run}): ${status}")
  endif()
endforeach()
