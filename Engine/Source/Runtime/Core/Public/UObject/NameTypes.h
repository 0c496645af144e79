// FName: an interned, case-insensitive name with an optional number suffix.
//
// A name is an index into a process-wide table of base strings plus a
// number, so copying, comparing and hashing never touch the string. The
// table keeps the casing under which a base string was first registered in
// the process; later spellings that differ only in ASCII case map to the same
// entry and print with the first casing. "Base_N" (N without a leading zero,
// or exactly "0", below MAX_int32, and a non-empty Base) is stored as Base
// with internal number N + 1; internal number 0 means "no suffix". The table
// is safe to use from several threads and never forgets a name.
// Leaves out case-preserving display names, FName serialisation, the
// hard-coded engine name list beyond NAME_None, and lexical-order caches.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// Hard-coded names. Only NAME_None ("None") is used: it is entry 0.
enum EName : uint32
{
	NAME_None = 0,
};

enum EFindName
{
	// Returns NAME_None when the base string is not in the table yet.
	FNAME_Find,
	// Adds the base string when missing.
	FNAME_Add,
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x)-1)
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)

// Identifies one base string of the name table.
struct FNameEntryId
{
	constexpr FNameEntryId() = default;
	constexpr FNameEntryId(EName Name) : Value(uint32(Name)) {}

	static constexpr FNameEntryId FromUnstableInt(uint32 InValue)
	{
		FNameEntryId Id;
		Id.Value = InValue;
		return Id;
	}
	constexpr uint32 ToUnstableInt() const { return Value; }
	constexpr bool IsNone() const { return Value == 0; }

	friend constexpr bool operator==(FNameEntryId A, FNameEntryId B) { return A.Value == B.Value; }
	friend constexpr uint32 GetTypeHash(FNameEntryId Id) { return Id.Value; }

private:
	uint32 Value = 0;
};

class CORE_API FName
{
public:
	constexpr FName() = default;
	constexpr FName(EName Name) : ComparisonIndex(Name) {}
	constexpr FName(EName Name, int32 InNumber) : ComparisonIndex(Name), Number(InNumber) {}

	// Parses a trailing "_N" suffix (see the header comment). Null or empty gives NAME_None.
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add);
	// Widened unit by unit (ASCII).
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	// Uses Name as the whole base string (no suffix parsing) with the given internal number.
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	// The base of Other with a new internal number.
	constexpr FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), Number(InNumber) {}

	// Base string and "_N" suffix when there is a number.
	FString ToString() const;
	void ToString(FString& Out) const
	{
		Out.Reset();
		AppendString(Out);
	}
	// Appends what ToString returns to Out, without a temporary string.
	void AppendString(FString& Out) const;
	// The base string without the suffix.
	FString GetPlainNameString() const;

	bool IsNone() const { return ComparisonIndex.IsNone() && Number == NAME_NO_NUMBER_INTERNAL; }
	bool IsValid() const { return true; }

	// Internal number: 0 for no suffix, N + 1 for "_N".
	int32 GetNumber() const { return Number; }
	void SetNumber(int32 InNumber) { Number = InNumber; }
	FNameEntryId GetComparisonIndex() const { return ComparisonIndex; }
	FNameEntryId GetDisplayIndex() const { return ComparisonIndex; }

	// Same base (ignoring case) and same number.
	friend bool operator==(FName A, FName B) { return A.ComparisonIndex == B.ComparisonIndex && A.Number == B.Number; }
	friend bool operator==(FName A, EName B) { return A == FName(B); }
	// Compares with the text a name would print as, ignoring case.
	bool operator==(const TCHAR* Other) const;

	// Lexical order ignoring case (base first, then number); <0, 0 or >0.
	int32 Compare(const FName& Other) const;
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	// Arbitrary but stable order within the process (table index, then number).
	bool FastLess(const FName& Other) const
	{
		return ComparisonIndex.ToUnstableInt() != Other.ComparisonIndex.ToUnstableInt()
				   ? ComparisonIndex.ToUnstableInt() < Other.ComparisonIndex.ToUnstableInt()
				   : Number < Other.Number;
	}
	friend bool operator<(const FName& A, const FName& B) { return A.Compare(B) < 0; }

	friend uint32 GetTypeHash(FName Name)
	{
		return Name.ComparisonIndex.ToUnstableInt() + uint32(Name.Number) * 0x9E3779B9u;
	}

private:
	void Init(const TCHAR* Name, int32 Length, EFindName FindType);

	FNameEntryId ComparisonIndex;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

inline FString LexToString(const FName& Name)
{
	return Name.ToString();
}
inline void LexFromString(FName& Out, const TCHAR* Text)
{
	Out = FName(Text);
}
