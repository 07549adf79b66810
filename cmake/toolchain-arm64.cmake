# SPDX-License-Identifier: MIT
# Cross build for Debian's arm64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
set(ZORVA_TRIPLET aarch64-linux-gnu)
set(ZORVA_PROCESSOR aarch64)
set(ZORVA_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
