/*
 * Changes the soft limit on open descriptors for the object's lifetime, restoring it only if the
 * change succeeded.
 */
#include "ScopedFileDescriptorLimit.h"

FScopedFileDescriptorLimit::FScopedFileDescriptorLimit(rlim_t Limit)
{
	if (getrlimit(RLIMIT_NOFILE, &Previous) == 0)
	{
		rlimit Lowered = Previous;
		Lowered.rlim_cur = Limit;
		bSet = setrlimit(RLIMIT_NOFILE, &Lowered) == 0;
	}
}

FScopedFileDescriptorLimit::~FScopedFileDescriptorLimit()
{
	if (bSet)
	{
		setrlimit(RLIMIT_NOFILE, &Previous);
	}
}
