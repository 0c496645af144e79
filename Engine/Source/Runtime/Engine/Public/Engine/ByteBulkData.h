// The bytes of a texture mip (the engine's FByteBulkData), held in memory.
// Lock gives the bytes to read or write until Unlock. Left out: loading from
// disk, compression, async reads and every element size but one byte.
#pragma once

#include "CoreMinimal.h"

/** Lock modes of FByteBulkData::Lock. */
enum EBulkDataLockFlags : uint32
{
	LOCK_READ_ONLY = 1,
	LOCK_READ_WRITE = 2,
};

class ENGINE_API FByteBulkData
{
public:
	/** The bytes, until Unlock; locking twice is a programming error. */
	void* Lock(uint32 LockFlags);

	/** The bytes for reading, until Unlock. */
	const void* LockReadOnly() const;

	/** Ends a Lock; unlocking what is not locked is a programming error. */
	void Unlock() const;

	bool IsLocked() const { return LockMode != 0; }

	/** Resizes to NumBytes, new bytes 0, and returns the bytes; only while locked for writing. */
	void* Realloc(int64 NumBytes);

	int64 GetBulkDataSize() const { return Bytes.Num(); }

private:
	TArray<uint8> Bytes;
	/** 0 when unlocked, else the EBulkDataLockFlags of the lock. */
	mutable uint32 LockMode = 0;
};
