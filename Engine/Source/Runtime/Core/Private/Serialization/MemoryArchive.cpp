/*
 * Moves the archive's offset; seeking exactly to the end is allowed.
 */
#include "Serialization/MemoryArchive.h"

void FMemoryArchive::Seek(int64 InPos)
{
	if (InPos < 0 || InPos > TotalSize())
	{
		SetError();
		return;
	}
	Offset = InPos;
}
