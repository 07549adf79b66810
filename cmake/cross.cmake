# SPDX-License-Identifier: MIT
# A cross build for the Debian target whose GNU triplet is ZORVA_TRIPLET, set by the
# toolchain-ARCH.cmake that includes this: Debian's cross compiler, its C library in
# /usr/ZORVA_TRIPLET, and qemu-user to run what is built (tests and all).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZORVA_PROCESSOR})
set(CMAKE_CXX_COMPILER ${ZORVA_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${ZORVA_QEMU} -L /usr/${ZORVA_TRIPLET})

# zorva needs no library of the target beyond the cross compiler's C and C++ libraries.
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVA_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
