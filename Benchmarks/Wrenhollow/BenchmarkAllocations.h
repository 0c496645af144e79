// The game benchmarks' count of operator new calls: the global operator new
// of this binary is replaced once, in BenchmarkAllocations.cpp, so every
// benchmark file can read the same count.
#pragma once

#include "CoreTypes.h"

#include <atomic>

extern std::atomic<int64> AllocationCount;
