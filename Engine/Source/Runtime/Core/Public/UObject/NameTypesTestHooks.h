// For tests only: how often this thread built a name from text (any FName
// constructor that takes a string), so a test can check that a path it runs
// resolves its names once, ahead of time.
#pragma once

#include "CoreTypes.h"

struct CORE_API FNameTestHooks
{
	/** Names built from text on the calling thread since it started. */
	static uint64 GetTextLookupsOnThisThread();
};
