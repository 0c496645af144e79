// Common base of the archives that work on a byte array in memory.
//
// Models: a byte offset into the array with Tell/Seek. Leaves out: archive
// names and the engine's 64-bit size limits.
#pragma once

#include "CoreTypes.h"
#include "Serialization/Archive.h"

class CORE_API FMemoryArchive : public FArchive
{
public:
	int64 Tell() override { return Offset; }
	void Seek(int64 InPos) override;

protected:
	FMemoryArchive() = default;

	int64 Offset = 0;
};
