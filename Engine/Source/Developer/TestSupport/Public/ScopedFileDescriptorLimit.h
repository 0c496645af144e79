// Lowers the process's limit of open file descriptors for one scope and puts
// the previous limit back when it ends, for tests of code that must work
// within few descriptors.
#pragma once

#include <sys/resource.h>

class FScopedFileDescriptorLimit
{
public:
	explicit FScopedFileDescriptorLimit(rlim_t Limit);
	FScopedFileDescriptorLimit(const FScopedFileDescriptorLimit&) = delete;
	FScopedFileDescriptorLimit& operator=(const FScopedFileDescriptorLimit&) = delete;
	~FScopedFileDescriptorLimit();

	/** Whether the limit was lowered. */
	bool IsSet() const { return bSet; }

private:
	rlimit Previous = {};
	bool bSet = false;
};
