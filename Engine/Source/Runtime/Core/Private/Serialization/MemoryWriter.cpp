/*
 * Saves by copying into a byte array at an offset, overwriting existing bytes and growing the
 * array only past its end.
 */
#include "Serialization/MemoryWriter.h"

#include <climits>
#include <cstring>

FMemoryWriter::FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent, bool bSetOffset) : Bytes(InBytes)
{
	SetIsSaving(true);
	SetIsPersistent(bIsPersistent);
	if (bSetOffset)
	{
		Offset = Bytes.Num();
	}
}

void FMemoryWriter::Serialize(void* Data, int64 Num)
{
	if (Num <= 0)
	{
		return;
	}
	const int64 End = Offset + Num;
	// Array sizes are int32, so a larger end is refused before anything is written.
	if (End > static_cast<int64>(INT_MAX))
	{
		SetError();
		return;
	}
	if (End > Bytes.Num())
	{
		Bytes.AddUninitialized(static_cast<int32>(End - Bytes.Num()));
	}
	std::memcpy(Bytes.GetData() + Offset, Data, static_cast<size_t>(Num));
	Offset = End;
}

int64 FMemoryWriter::TotalSize()
{
	return Bytes.Num();
}
