// An archive that reads a caller's byte array.
//
// Models: the engine's FMemoryReader with strict bounds. A read that would
// pass the end of the array reads nothing, zero-fills the destination and sets
// the error flag; once in error every further read zero-fills too. Leaves out:
// the archive name and the size-limit variant.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Serialization/MemoryArchive.h"

class CORE_API FMemoryReader : public FMemoryArchive
{
public:
	// Reads from InBytes, which must outlive the reader and stay unchanged.
	explicit FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent = false);

	void Serialize(void* Data, int64 Num) override;
	int64 TotalSize() override;

private:
	const TArray<uint8>& Bytes;
};
