// An archive that appends to (or overwrites inside) a caller's byte array.
//
// Models: the engine's FMemoryWriter. Leaves out: the archive name and the
// 64-bit variant.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Serialization/MemoryArchive.h"

class CORE_API FMemoryWriter : public FMemoryArchive
{
public:
	// Writes into InBytes, which must outlive the writer. With bSetOffset the
	// writer starts at the end of the existing bytes, otherwise at 0 (and
	// overwrites what is there, growing the array as needed).
	explicit FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent = false, bool bSetOffset = false);

	void Serialize(void* Data, int64 Num) override;
	int64 TotalSize() override;

private:
	TArray<uint8>& Bytes;
};
