// Reports a benchmark's heap allocations per operation, counted by
// HeapAllocationCount.h in every binary that kw_count_allocations sets up.
#pragma once

#include "CoreTypes.h"
#include "HeapAllocationCount.h"

#include <benchmark/benchmark.h>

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
