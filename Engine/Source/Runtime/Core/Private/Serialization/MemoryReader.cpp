/*
 * Loads by copying bytes from an array at an advancing offset, with errors that stick.
 */
#include "Serialization/MemoryReader.h"

#include <cstring>

FMemoryReader::FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent) : Bytes(InBytes)
{
	SetIsLoading(true);
	SetIsPersistent(bIsPersistent);
}

void FMemoryReader::Serialize(void* Data, int64 Num)
{
	if (Num <= 0)
	{
		return;
	}
	if (IsError() || Num > Bytes.Num() - Offset)
	{
		// A failed read zeroes the destination and leaves Offset alone, so callers never see stale
		// data.
		std::memset(Data, 0, static_cast<size_t>(Num));
		SetError();
		return;
	}
	std::memcpy(Data, Bytes.GetData() + Offset, static_cast<size_t>(Num));
	Offset += Num;
}

int64 FMemoryReader::TotalSize()
{
	return Bytes.Num();
}
