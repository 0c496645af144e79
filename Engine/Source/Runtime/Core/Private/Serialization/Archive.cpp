#include "Serialization/Archive.h"

#include "Misc/UnicodeCodec.h"
#include "UObject/NameTypes.h"

#include <algorithm>
#include <climits>
#include <string>

namespace
{
using namespace UE::Core::Private;

// Characters are read in slices so that an archive that does not know its
// size cannot be made to allocate a huge buffer up front by a bad count.
constexpr int64 LoadSliceUnits = 4096;

bool IsPureAnsi(std::u16string_view Units)
{
	for (const char16_t Unit : Units)
	{
		if (Unit >= 128)
		{
			return false;
		}
	}
	return true;
}

void LoadString(FArchive& Ar, FString& Value)
{
	int32 SaveNum = 0;
	Ar << SaveNum;
	// Emptied, not released: a string read again and again reuses its buffer.
	Value.Reset();
	if (Ar.IsError() || SaveNum == 0)
	{
		return;
	}
	if (SaveNum == INT_MIN)
	{
		Ar.SetError();
		return;
	}

	const bool bUnicode = SaveNum < 0;
	const int64 Count = bUnicode ? -static_cast<int64>(SaveNum) : static_cast<int64>(SaveNum);
	const int64 UnitSize = bUnicode ? 2 : 1;
	const int64 Remaining = Ar.GetRemainingBytes();
	if (Remaining != INDEX_NONE && Count * UnitSize > Remaining)
	{
		Ar.SetError();
		return;
	}

	// Built straight into Value, slice by slice: the string's own buffer is
	// the only allocation.
	Value.Reserve(static_cast<int32>(Remaining != INDEX_NONE ? Count : std::min(Count, LoadSliceUnits)));
	uint8 Slice[LoadSliceUnits * 2];
	char16_t Chars[LoadSliceUnits];
	char16_t Last = 0;
	for (int64 Done = 0; Done < Count;)
	{
		const int64 SliceUnits = std::min(Count - Done, LoadSliceUnits);
		Ar.Serialize(Slice, SliceUnits * UnitSize);
		if (Ar.IsError())
		{
			Value.Reset();
			return;
		}
		for (int64 Index = 0; Index < SliceUnits; ++Index)
		{
			Chars[Index] = bUnicode ? static_cast<char16_t>(Slice[2 * Index] | (Slice[2 * Index + 1] << 8))
									: static_cast<char16_t>(Slice[Index]);
		}
		// The last unit of all is held back until it is known not to be the terminator.
		if (Done > 0)
		{
			Value.AppendChars(&Last, 1);
		}
		Value.AppendChars(Chars, static_cast<int32>(SliceUnits - 1));
		Last = Chars[SliceUnits - 1];
		Done += SliceUnits;
	}
	if (Last != 0)
	{
		Value.AppendChars(&Last, 1);
	}
}

void SaveString(FArchive& Ar, const FString& Value)
{
	const std::u16string_view Units = ToView(Value);
	if (Units.empty())
	{
		int32 Zero = 0;
		Ar << Zero;
		return;
	}

	const bool bAnsi = IsPureAnsi(Units);
	const int32 Count = static_cast<int32>(Units.size()) + 1;
	int32 SaveNum = bAnsi ? Count : -Count;
	Ar << SaveNum;

	// Encoded through a stack buffer, so writing a string never allocates.
	uint8 Bytes[LoadSliceUnits * 2];
	int64 Used = 0;
	const auto Put = [&Ar, &Bytes, &Used, bAnsi](char16_t Unit)
	{
		if (Used + 2 > static_cast<int64>(sizeof(Bytes)))
		{
			Ar.Serialize(Bytes, Used);
			Used = 0;
		}
		Bytes[Used++] = static_cast<uint8>(Unit & 0xFF);
		if (!bAnsi)
		{
			Bytes[Used++] = static_cast<uint8>(Unit >> 8);
		}
	};
	for (const char16_t Unit : Units)
	{
		Put(Unit);
	}
	Put(0);
	Ar.Serialize(Bytes, Used);
}
} // namespace

bool FArchive::AtEnd()
{
	const int64 Pos = Tell();
	const int64 Size = TotalSize();
	return Pos != INDEX_NONE && Size != INDEX_NONE && Pos >= Size;
}

int64 FArchive::GetRemainingBytes()
{
	const int64 Pos = Tell();
	const int64 Size = TotalSize();
	if (Pos == INDEX_NONE || Size == INDEX_NONE)
	{
		return INDEX_NONE;
	}
	return Size > Pos ? Size - Pos : 0;
}

FArchive& FArchive::operator<<(FName& Value)
{
	FString Text;
	if (IsLoading())
	{
		*this << Text;
		Value = IsError() ? FName() : FName(Text);
	}
	else
	{
		Text = Value.ToString();
		*this << Text;
	}
	return *this;
}

FArchive& FArchive::operator<<(UObject*& Value)
{
	if (IsLoading())
	{
		Value = nullptr;
	}
	SetError();
	return *this;
}

FArchive& operator<<(FArchive& Ar, bool& Value)
{
	uint32 Stored = Value ? 1 : 0;
	Ar << Stored;
	if (Ar.IsLoading())
	{
		if (Stored > 1)
		{
			Ar.SetError();
		}
		Value = Stored != 0;
	}
	return Ar;
}

FArchive& operator<<(FArchive& Ar, FString& Value)
{
	if (Ar.IsLoading())
	{
		LoadString(Ar, Value);
	}
	else
	{
		SaveString(Ar, Value);
	}
	return Ar;
}

namespace UE::Serialization::Private
{
bool LoadArrayCount(FArchive& Ar, int32& OutCount, int64 MinElementSize)
{
	OutCount = 0;
	int32 Count = 0;
	Ar << Count;
	if (Ar.IsError())
	{
		return false;
	}
	const int64 Remaining = Ar.GetRemainingBytes();
	if (Count < 0 || (Remaining != INDEX_NONE && static_cast<int64>(Count) * MinElementSize > Remaining))
	{
		Ar.SetError();
		return false;
	}
	OutCount = Count;
	return true;
}
} // namespace UE::Serialization::Private
