// Binary archives: one class that both writes and reads, depending on its mode.
//
// Models: the engine's FArchive with loading/saving modes, an error flag, a
// byte position and the little-endian encodings of integers, floats, bools
// (as uint32), strings (the engine's count-prefixed form), names (as strings)
// and arrays (int32 count, then the elements). Leaves out: byte swapping (the
// platform is little-endian), versioning, custom versions, object and lazy
// pointer serialisation beyond a virtual hook, and bulk data.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <type_traits>

class FName;
class UObject;

// Base of every archive. A derived class implements Serialize and, when it
// has a position, Tell/Seek/TotalSize. Reading code checks IsError() after
// loading: a failing archive never throws and never reads outside its data.
class CORE_API FArchive
{
public:
	FArchive() = default;
	virtual ~FArchive() = default;
	FArchive(const FArchive&) = delete;
	FArchive& operator=(const FArchive&) = delete;

	// Copies Length bytes between the archive and V: into V when loading, out
	// of V when saving. A failed load zero-fills V and sets the error flag.
	virtual void Serialize(void* V, int64 Length) {}

	// Current byte position, or INDEX_NONE when the archive has none.
	virtual int64 Tell() { return INDEX_NONE; }

	// Total size in bytes, or INDEX_NONE when unknown.
	virtual int64 TotalSize() { return INDEX_NONE; }

	// Moves to an absolute byte position; a position outside the data sets
	// the error flag.
	virtual void Seek(int64 InPos) {}

	// True when a loading archive has no bytes left.
	virtual bool AtEnd();

	// Flushes and releases the underlying resource. Returns false when the
	// archive is (or becomes) in error.
	virtual bool Close() { return !ArIsError; }

	// Names are written as their string form and looked up again on load.
	virtual FArchive& operator<<(FName& Value);

	// Object references need an object-aware archive; this base writes
	// nothing and loads null, setting the error flag.
	virtual FArchive& operator<<(UObject*& Value);

	bool IsLoading() const { return ArIsLoading; }
	bool IsSaving() const { return ArIsSaving; }
	bool IsError() const { return ArIsError; }
	bool GetError() const { return ArIsError; }
	bool IsPersistent() const { return ArIsPersistent; }

	void SetIsLoading(bool bIsLoading) { ArIsLoading = bIsLoading; }
	void SetIsSaving(bool bIsSaving) { ArIsSaving = bIsSaving; }
	void SetIsPersistent(bool bIsPersistent) { ArIsPersistent = bIsPersistent; }
	void SetError() { ArIsError = true; }
	void ClearError() { ArIsError = false; }

	// Bytes between the position and the end, or INDEX_NONE when the archive
	// does not know its size.
	int64 GetRemainingBytes();

	// Serialises a plain value of an arithmetic or enum type as its raw
	// little-endian bytes.
	template <typename T>
	requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) void SerializeRaw(T& Value) { Serialize(&Value, sizeof(T)); }

private:
	bool ArIsLoading = false;
	bool ArIsSaving = false;
	bool ArIsError = false;
	bool ArIsPersistent = false;
};

// Integers, characters, floats and doubles: their raw little-endian bytes.
template <typename T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) FArchive& operator<<(FArchive& Ar, T& Value)
{
	Ar.SerializeRaw(Value);
	return Ar;
}

// A bool travels as a uint32 0 or 1; any other loaded value is corrupt data
// and sets the error flag (the value then reads as true).
CORE_API FArchive& operator<<(FArchive& Ar, bool& Value);

// The engine's string form: an int32 count, then the characters including a
// terminating zero. A positive count means 8-bit Latin-1 characters (used
// when every character is below 128), a negative count means UTF-16 code
// units, 0 means the empty string. On load a count beyond the remaining
// bytes, or INT32_MIN, sets the error flag and leaves Value empty; when the
// last stored character is not the zero terminator all stored characters are
// kept.
CORE_API FArchive& operator<<(FArchive& Ar, FString& Value);

namespace UE::Serialization::Private
{
// The fewest bytes one element of T can occupy in an archive; used to reject
// array counts that cannot fit in the remaining bytes before allocating.
template <typename T>
constexpr int64 MinSerializedSize()
{
	if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
	{
		return std::is_same_v<T, bool> ? 4 : static_cast<int64>(sizeof(T));
	}
	else if constexpr (std::is_same_v<T, FString>)
	{
		return 4;
	}
	else
	{
		return 1;
	}
}

// Reads an array count and checks it against the remaining bytes. Returns
// false (with the error flag set) when the count cannot be right.
CORE_API bool LoadArrayCount(FArchive& Ar, int32& OutCount, int64 MinElementSize);
} // namespace UE::Serialization::Private

// An array travels as an int32 element count followed by the elements. On
// load a negative count, or one that the remaining bytes cannot hold, sets the
// error flag and leaves the array empty.
template <typename ElementType, typename AllocatorType>
FArchive& operator<<(FArchive& Ar, TArray<ElementType, AllocatorType>& Array)
{
	using namespace UE::Serialization::Private;
	if (Ar.IsLoading())
	{
		int32 Count = 0;
		Array.Empty();
		if (!LoadArrayCount(Ar, Count, MinSerializedSize<ElementType>()))
		{
			return Ar;
		}
		if constexpr (std::is_arithmetic_v<ElementType> && !std::is_same_v<ElementType, bool>)
		{
			Array.SetNumUninitialized(Count);
			Ar.Serialize(Array.GetData(), static_cast<int64>(Count) * static_cast<int64>(sizeof(ElementType)));
		}
		else
		{
			Array.Reserve(Count);
			for (int32 Index = 0; Index < Count && !Ar.IsError(); ++Index)
			{
				Array.AddDefaulted();
				Ar << Array[Index];
			}
		}
		if (Ar.IsError())
		{
			Array.Empty();
		}
	}
	else
	{
		int32 Count = Array.Num();
		Ar << Count;
		if constexpr (std::is_arithmetic_v<ElementType> && !std::is_same_v<ElementType, bool>)
		{
			Ar.Serialize(Array.GetData(), static_cast<int64>(Count) * static_cast<int64>(sizeof(ElementType)));
		}
		else
		{
			for (ElementType& Element : Array)
			{
				Ar << Element;
			}
		}
	}
	return Ar;
}
