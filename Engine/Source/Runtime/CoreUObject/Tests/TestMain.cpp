#include <gtest/gtest.h>

#include "UObject/UObjectGlobals.h"

// Starts the object system once for the whole suite and tears it down at
// the end, so that leak checking sees every object freed.
int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	InitUObject();
	const int Result = RUN_ALL_TESTS();
	ShutdownUObject();
	return Result;
}
