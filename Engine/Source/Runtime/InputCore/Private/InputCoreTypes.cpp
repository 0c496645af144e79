/*
 * Defines the key constants, the table that says what each one is, and the reading and writing of
 * a key as text. Constants and table are both expanded from INPUTCORE_KEY_TABLE, so one new entry
 * there reaches both. The kind queries of FKey run through HasFlag and GetDetails to
 * EKeys::GetKeyDetails, which finds the name in the table; a name that is not there gives null,
 * and so false.
 */
#include "InputCoreTypes.h"

IMPLEMENT_USTRUCT(FKey, "/Script/InputCore")
{
	Builder.Property(TEXT("KeyName"), &FKey::KeyName);
}

IMPLEMENT_UENUM(EInputEvent, "/Script/InputCore")
{
	Builder.Entry(TEXT("IE_Pressed"), IE_Pressed);
	Builder.Entry(TEXT("IE_Released"), IE_Released);
	Builder.Entry(TEXT("IE_Repeat"), IE_Repeat);
	Builder.Entry(TEXT("IE_DoubleClick"), IE_DoubleClick);
	Builder.Entry(TEXT("IE_Axis"), IE_Axis);
	Builder.Entry(TEXT("IE_MAX"), IE_MAX);
}

const FKey EKeys::Invalid;

#define INPUTCORE_DEFINE_KEY(Name, Flags) const FKey EKeys::Name(TEXT(#Name));
INPUTCORE_KEY_TABLE(INPUTCORE_DEFINE_KEY)
#undef INPUTCORE_DEFINE_KEY

namespace
{
struct FKeyTable
{
	TArray<FKeyDetails> Keys;
	TMap<FName, int32> IndexByName;

	FKeyTable()
	{
		// Names, not the EKeys constants: another file's static initialiser may
		// reach the table before this file's constants are made.
#define INPUTCORE_TABLE_ENTRY(Name, KeyFlags) Keys.Add(FKeyDetails{FKey(TEXT(#Name)), EKeyFlags::KeyFlags});
		INPUTCORE_KEY_TABLE(INPUTCORE_TABLE_ENTRY)
#undef INPUTCORE_TABLE_ENTRY
		for (int32 Index = 0; Index < Keys.Num(); ++Index)
		{
			IndexByName.Add(Keys[Index].Key.GetFName(), Index);
		}
	}
};

const FKeyTable& GetKeyTable()
{
	// Built on the first call and constant afterwards, so the entry pointers that GetKeyDetails
	// hands out are not moved by a growing array.
	static const FKeyTable Table;
	return Table;
}

bool IsKeyNameCharacter(TCHAR Character)
{
	return FChar::IsAlnum(Character) || Character == TEXT('_');
}
} // namespace

const FKeyDetails* EKeys::GetKeyDetails(const FKey& Key)
{
	const FKeyTable& Table = GetKeyTable();
	const int32* const Index = Table.IndexByName.Find(Key.GetFName());
	return Index != nullptr ? &Table.Keys[*Index] : nullptr;
}

const TArray<FKeyDetails>& EKeys::GetAllKeys()
{
	return GetKeyTable().Keys;
}

const FKeyDetails* FKey::GetDetails() const
{
	return EKeys::GetKeyDetails(*this);
}

bool FKey::IsValid() const
{
	return GetDetails() != nullptr;
}

bool FKey::HasFlag(uint8 Flag) const
{
	const FKeyDetails* const Details = GetDetails();
	// One shared bit is enough. GamepadAxis is 1 | 8 = 9, so Gamepad_LeftX answers true both as a
	// gamepad key (9 & 1) and as an axis (9 & 8).
	return Details != nullptr && (Details->Flags & Flag) != 0;
}

bool FKey::IsGamepadKey() const
{
	return HasFlag(EKeyFlags::GamepadKey);
}

bool FKey::IsMouseButton() const
{
	return HasFlag(EKeyFlags::MouseButton);
}

bool FKey::IsModifierKey() const
{
	return HasFlag(EKeyFlags::ModifierKey);
}

bool FKey::IsAxis1D() const
{
	return HasFlag(EKeyFlags::Axis1D);
}

// Reads through a copy of the pointer and writes KeyName and Buffer only at the end, so refused
// text changes neither. The name is not looked up in the table: an unknown one is read
// successfully and gives a key that is not valid.
bool FKey::ImportTextItem(const TCHAR*& Buffer)
{
	const TCHAR* Cursor = Buffer;
	FString Name;
	if (*Cursor == TEXT('"'))
	{
		++Cursor;
		while (*Cursor != 0 && *Cursor != TEXT('"'))
		{
			Name.AppendChar(*Cursor++);
		}
		if (*Cursor != TEXT('"'))
		{
			return false;
		}
		++Cursor;
	}
	else
	{
		// Stops at the first other character and leaves it to the caller: "W)" gives W with Buffer
		// at ")".
		while (IsKeyNameCharacter(*Cursor))
		{
			Name.AppendChar(*Cursor++);
		}
		if (Name.IsEmpty())
		{
			return false;
		}
	}
	KeyName = FName(*Name);
	Buffer = Cursor;
	return true;
}

void FKey::ExportTextItem(FString& Out) const
{
	Out += KeyName.ToString();
}
