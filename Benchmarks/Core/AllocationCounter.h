// Counts every heap allocation of the benchmark binary (the global operator
// new is replaced in AllocationCounter.cpp), so a benchmark can report its
// allocations per operation.
#pragma once

#include "CoreTypes.h"

#include <benchmark/benchmark.h>

int64 GetAllocationCount();

/** Reports allocs/op for the run of State since construction. */
class FAllocationCounter
{
public:
	explicit FAllocationCounter(benchmark::State& InState) : State(InState), Before(GetAllocationCount()) {}
	~FAllocationCounter()
	{
		State.counters["allocs/op"] = benchmark::Counter(double(GetAllocationCount() - Before) /
														 double(State.iterations() > 0 ? State.iterations() : 1));
	}

private:
	benchmark::State& State;
	int64 Before;
};
