/*
 * Guards a byte array with a single lock mode.
 */
#include "Engine/ByteBulkData.h"

#include <cstdint>

void* FByteBulkData::Lock(uint32 LockFlags)
{
	check(!IsLocked());
	check(LockFlags == LOCK_READ_ONLY || LockFlags == LOCK_READ_WRITE);
	LockMode = LockFlags;
	return Bytes.GetData();
}

const void* FByteBulkData::LockReadOnly() const
{
	check(!IsLocked());
	LockMode = LOCK_READ_ONLY;
	return Bytes.GetData();
}

void FByteBulkData::Unlock() const
{
	check(IsLocked());
	LockMode = 0;
}

void* FByteBulkData::Realloc(int64 NumBytes)
{
	// Resizing needs a write lock, and the size must fit the array's int32 count. Added bytes are
	// zeroed; use the returned pointer, since the storage may move.
	check(LockMode == LOCK_READ_WRITE && NumBytes >= 0 && NumBytes <= INT32_MAX);
	Bytes.SetNumZeroed(int32(NumBytes));
	return Bytes.GetData();
}
