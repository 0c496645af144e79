#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
using FView = std::u16string_view;

struct FCaseInsensitiveHash
{
	SIZE_T operator()(FView Text) const
	{
		uint64 Hash = 14695981039346656037ull;
		for (const TCHAR Unit : Text)
		{
			Hash = (Hash ^ uint64(FChar::ToLower(Unit))) * 1099511628211ull;
		}
		return SIZE_T(Hash);
	}
};

struct FCaseInsensitiveEqual
{
	bool operator()(FView A, FView B) const
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (SIZE_T Index = 0; Index < A.size(); ++Index)
		{
			if (FChar::ToLower(A[Index]) != FChar::ToLower(B[Index]))
			{
				return false;
			}
		}
		return true;
	}
};

// The process-wide table. Entries live in a deque so the views the index map
// holds stay valid as the table grows; nothing is ever removed.
class FNameTable
{
public:
	static FNameTable& Get()
	{
		// Leaked on purpose: names may be used by static destructors of other
		// translation units after this one's statics are gone.
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	// Index of Text, added when missing and Add is set; INDEX_NONE when absent.
	int32 FindOrAdd(FView Text, bool bAdd)
	{
		{
			std::shared_lock Lock(Mutex);
			const auto Found = Index.find(Text);
			if (Found != Index.end())
			{
				return Found->second;
			}
		}
		if (!bAdd)
		{
			return INDEX_NONE;
		}
		std::unique_lock Lock(Mutex);
		// Another thread may have added it between the two locks.
		const auto Found = Index.find(Text);
		if (Found != Index.end())
		{
			return Found->second;
		}
		const int32 NewIndex = int32(Entries.size());
		const std::u16string& Stored = Entries.emplace_back(Text);
		Index.emplace(FView(Stored), NewIndex);
		return NewIndex;
	}

	void AppendString(uint32 EntryIndex, FString& Out) const
	{
		std::shared_lock Lock(Mutex);
		if (EntryIndex < Entries.size())
		{
			Out.AppendChars(Entries[EntryIndex].data(), int32(Entries[EntryIndex].size()));
		}
		else
		{
			Out += TEXT("None");
		}
	}

	std::u16string GetString(uint32 EntryIndex) const
	{
		std::shared_lock Lock(Mutex);
		return EntryIndex < Entries.size() ? Entries[EntryIndex] : std::u16string(u"None");
	}

private:
	FNameTable() { FindOrAdd(u"None", true); }

	mutable std::shared_mutex Mutex;
	std::deque<std::u16string> Entries;
	std::unordered_map<FView, int32, FCaseInsensitiveHash, FCaseInsensitiveEqual> Index;
};

// Length of the base when Name ends in a "_N" number suffix, with the internal
// number in OutNumber; otherwise Length and no number.
int32 SplitNumber(const TCHAR* Name, int32 Length, int32& OutNumber)
{
	OutNumber = NAME_NO_NUMBER_INTERNAL;
	int32 Digits = 0;
	while (Digits < Length && FChar::IsDigit(Name[Length - 1 - Digits]))
	{
		++Digits;
	}
	const int32 BaseLength = Length - Digits - 1;
	// Ten digits is the most a value below MAX_int32 can have.
	if (Digits == 0 || Digits > 10 || BaseLength < 1 || Name[BaseLength] != u'_')
	{
		return Length;
	}
	if (Digits > 1 && Name[BaseLength + 1] == u'0')
	{
		return Length;
	}
	int64 Value = 0;
	for (int32 Index = BaseLength + 1; Index < Length; ++Index)
	{
		Value = Value * 10 + FChar::ConvertCharDigitToInt(Name[Index]);
	}
	// The internal number is Value + 1, which has to fit in an int32.
	if (Value >= int64(INT32_MAX))
	{
		return Length;
	}
	OutNumber = NAME_EXTERNAL_TO_INTERNAL(int32(Value));
	return BaseLength;
}
} // namespace

FName::FName(const TCHAR* Name, EFindName FindType)
{
	if (Name != nullptr)
	{
		Init(Name, FCString::Strlen(Name), FindType);
	}
}

FName::FName(const FString& Name, EFindName FindType)
{
	// A name ends at the first NUL, as it would through a C string.
	Init(*Name, FCString::Strlen(*Name), FindType);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	if (Name != nullptr)
	{
		const FString Wide(Name);
		Init(*Wide, Wide.Len(), FindType);
	}
}

FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	const FView Text = Name != nullptr ? FView(Name) : FView();
	if (Text.empty())
	{
		Number = InNumber;
		return;
	}
	const int32 EntryIndex = FNameTable::Get().FindOrAdd(Text, FindType == FNAME_Add);
	if (EntryIndex != INDEX_NONE)
	{
		ComparisonIndex = FNameEntryId::FromUnstableInt(uint32(EntryIndex));
		Number = InNumber;
	}
}

void FName::Init(const TCHAR* Name, int32 Length, EFindName FindType)
{
	if (Length <= 0)
	{
		return;
	}
	int32 InternalNumber = NAME_NO_NUMBER_INTERNAL;
	const int32 BaseLength = SplitNumber(Name, Length, InternalNumber);
	const int32 EntryIndex = FNameTable::Get().FindOrAdd(FView(Name, SIZE_T(BaseLength)), FindType == FNAME_Add);
	if (EntryIndex != INDEX_NONE)
	{
		ComparisonIndex = FNameEntryId::FromUnstableInt(uint32(EntryIndex));
		Number = InternalNumber;
	}
}

FString FName::GetPlainNameString() const
{
	return FString(FNameTable::Get().GetString(ComparisonIndex.ToUnstableInt()));
}

FString FName::ToString() const
{
	FString Result;
	AppendString(Result);
	return Result;
}

void FName::AppendString(FString& Out) const
{
	FNameTable::Get().AppendString(ComparisonIndex.ToUnstableInt(), Out);
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		// Digits written by hand: formatting would build a temporary string.
		TCHAR Digits[12];
		int32 Count = 0;
		uint32 Value = uint32(NAME_INTERNAL_TO_EXTERNAL(Number));
		do
		{
			Digits[Count++] = TCHAR(u'0' + Value % 10);
			Value /= 10;
		} while (Value != 0);
		Out.AppendChar(u'_');
		while (Count > 0)
		{
			Out.AppendChar(Digits[--Count]);
		}
	}
}

bool FName::operator==(const TCHAR* Other) const
{
	return ToString().Compare(Other, ESearchCase::IgnoreCase) == 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const int32 BaseOrder = GetPlainNameString().Compare(Other.GetPlainNameString(), ESearchCase::IgnoreCase);
		if (BaseOrder != 0)
		{
			return BaseOrder;
		}
	}
	return Number < Other.Number ? -1 : Number > Other.Number ? 1 : 0;
}
