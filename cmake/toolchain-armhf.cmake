# SPDX-License-Identifier: MIT
# Cross build for Debian's armhf: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
set(ZORVA_TRIPLET arm-linux-gnueabihf)
set(ZORVA_PROCESSOR arm)
set(ZORVA_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
