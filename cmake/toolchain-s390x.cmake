# SPDX-License-Identifier: MIT
# Cross build for Debian's s390x: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-s390x.cmake
set(ZORVA_TRIPLET s390x-linux-gnu)
set(ZORVA_PROCESSOR s390x)
set(ZORVA_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
