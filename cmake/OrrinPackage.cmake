# What `cmake --install` puts under the prefix: the header, both libraries, a CMake package
# (find_package(orrin CONFIG) gives orrin::orrin and orrin::orrin_static) and orrin.pc for
# pkg-config. Every installed file finds the others relative to itself, so the prefix can be
# chosen at install time and moved afterwards.
include(CMakePackageConfigHelpers)

if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "orrin: CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR must be relative "
                      "to the prefix, so the installed package can be moved")
endif()
set(ORRIN_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/orrin)
set(ORRIN_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/include/orrin/orrin.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orrin)
# The C++ runtime: what the C++ compiler links beyond what the C compiler does. A host written in C
# and linked by the C compiler needs it for the static library; one linked as C++ has it already.
set(ORRIN_CXX_RUNTIME ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
if(ORRIN_CXX_RUNTIME AND CMAKE_C_IMPLICIT_LINK_LIBRARIES)
  list(REMOVE_ITEM ORRIN_CXX_RUNTIME ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
endif()
foreach(library IN LISTS ORRIN_CXX_RUNTIME)
  target_link_libraries(orrin_static INTERFACE $<$<NOT:$<LINK_LANGUAGE:CXX>>:${library}>)
endforeach()

install(TARGETS orrin_shared orrin_static EXPORT orrinTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(EXPORT orrinTargets NAMESPACE orrin:: DESTINATION ${ORRIN_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/orrinConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/orrinConfig.cmake
                              INSTALL_DESTINATION ${ORRIN_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/orrinConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/orrinConfig.cmake
              ${PROJECT_BINARY_DIR}/package/orrinConfigVersion.cmake
        DESTINATION ${ORRIN_PACKAGE_DIR})

# orrin.pc. The prefix is the .pc file's own directory climbed back up to the prefix.
file(RELATIVE_PATH ORRIN_PC_PREFIX /prefix/${ORRIN_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" ORRIN_PC_PREFIX "${ORRIN_PC_PREFIX}")
# What a static link adds by hand: libyuv, which has no .pc of its own, the C++ runtime, threads.
set(ORRIN_PC_LIBS_PRIVATE "")
get_filename_component(libyuv_dir "${LIBYUV_LIBRARY}" DIRECTORY)
if(NOT libyuv_dir IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
  string(APPEND ORRIN_PC_LIBS_PRIVATE " -L${libyuv_dir}")
endif()
string(APPEND ORRIN_PC_LIBS_PRIVATE " -lyuv")
foreach(library IN LISTS ORRIN_CXX_RUNTIME)
  string(APPEND ORRIN_PC_LIBS_PRIVATE " -l${library}")
endforeach()
if(CMAKE_THREAD_LIBS_INIT)
  string(APPEND ORRIN_PC_LIBS_PRIVATE " ${CMAKE_THREAD_LIBS_INIT}")
endif()
string(STRIP "${ORRIN_PC_LIBS_PRIVATE}" ORRIN_PC_LIBS_PRIVATE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orrin.pc.in ${PROJECT_BINARY_DIR}/package/orrin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/orrin.pc DESTINATION ${ORRIN_PKGCONFIG_DIR})
