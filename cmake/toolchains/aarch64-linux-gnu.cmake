# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the
# arm64 packages of the dependencies, installed beside the native ones (multiarch) by
# `scripts/install-deps --aarch64`. Built programs run under qemu-user, so the tests run too.
#
# ORRIN_AARCH64_SYSROOT names a folder holding arm64 packages that cannot be installed beside
# their native twins (libsimdjson-dev), unpacked with `dpkg-deb -x`; scripts/check-aarch64
# prepares it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(ORRIN_AARCH64_SYSROOT "" CACHE PATH "Folder with arm64 packages unpacked outside multiarch")
# try_compile projects read this file again; they need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORRIN_AARCH64_SYSROOT)

# Multiarch keeps the arm64 libraries in the ordinary root under aarch64-linux-gnu folders, which
# CMAKE_LIBRARY_ARCHITECTURE selects, so the root itself is searched next to the unpacked folder.
# Programs found at configure time run on the build machine.
set(CMAKE_FIND_ROOT_PATH / ${ORRIN_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian ships no aarch64 pkg-config wrapper: point the native one at the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# ctest and gtest_discover_tests run the test programs through qemu. The loader and C library
# come from the multiarch libc6:arm64 in the ordinary root, so the interpreter prefix is "/": the
# cross compiler's own copy under /usr/aarch64-linux-gnu may be an older build of the C library,
# and the loader must match the libc.so.6 it loads.
find_program(ORRIN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORRIN_QEMU_AARCH64} -L /)
