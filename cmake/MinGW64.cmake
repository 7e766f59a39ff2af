# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (the posix-threads variant, which
# Qt needs for std::thread and friends). Used for the cross Qt (tools/build-cross-qt.sh) and for
# `make windows`.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VELLAMON_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELLAMON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLAMON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLAMON_MINGW_TRIPLET}-windres)

# Headers and libraries of the target come from the MinGW sysroot; packages from the prefixes given
# in CMAKE_PREFIX_PATH (the cross Qt, the cross GoogleTest), searched first; programs run at build
# time (Qt's moc, rcc and uic among them) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VELLAMON_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
