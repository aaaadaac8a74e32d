# Cross-building the Windows programs (x86-64) on Debian with mingw-w64. The -posix compilers give
# std::thread and std::mutex; the libraries are Debian's sources built for Windows by
# scripts/build-windows-deps into FIELDMENU_WINDOWS_DEPS (its prefix folder).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_AR ${mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw}-ranlib CACHE FILEPATH "")

if(NOT FIELDMENU_WINDOWS_DEPS AND DEFINED ENV{FIELDMENU_WINDOWS_DEPS})
  set(FIELDMENU_WINDOWS_DEPS $ENV{FIELDMENU_WINDOWS_DEPS})
endif()
# try_compile projects see only what is passed on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FIELDMENU_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${FIELDMENU_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The libraries are static: prefer their .a over an import library of the same name.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a)

# pkg-config looks only at the Windows libraries' files.
if(FIELDMENU_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${FIELDMENU_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Tests and tools built for Windows run under Wine on the build machine, started as every test
# starts a Windows program (scripts/run-under-wine says why).
get_filename_component(under_wine ${CMAKE_CURRENT_LIST_DIR}/../../scripts/run-under-wine ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${under_wine})

# The programs carry the C and C++ runtimes and the thread library inside them, so the zip needs
# no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
