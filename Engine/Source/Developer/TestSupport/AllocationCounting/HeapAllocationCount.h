// Counts every heap allocation of a binary linked with HeapAllocationCounting
// (TestSupport's CMakeLists.txt): the C allocation functions are wrapped at
// link, so every allocation of the platform's static libraries (FMemory and the
// containers call the C functions) and of the binary comes through the count,
// and operator new is replaced to allocate with malloc, so it is counted once.
#pragma once

#include "CoreTypes.h"

/** Heap allocations so far, on every thread. */
int64 GetAllocationCount();

/** Heap allocations the calling thread has made so far. */
int64 GetThreadAllocationCount();
