/*
 * Reports failed checks on stderr: one kind then aborts the process, the other returns false so
 * that the caller can carry on.
 */
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

namespace UE::Assert
{
void CheckFailed(const char* Expression, const char* File, int Line, const char* Message)
{
	std::fprintf(stderr, "Assertion failed: %s [%s:%d] %s\n", Expression, File, Line, Message);
	std::fflush(stderr);
	std::abort();
}

bool EnsureFailed(const char* Expression, const char* File, int Line, const char* Message, bool& bReported)
{
	// The caller's flag limits the message to the first failure.
	if (!bReported)
	{
		bReported = true;
		std::fprintf(stderr, "Ensure condition failed: %s [%s:%d] %s\n", Expression, File, Line, Message);
	}
	return false;
}
}
