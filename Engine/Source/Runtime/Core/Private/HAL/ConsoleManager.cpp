/*
 * Keeps a registry of named, typed console variables and runs the console lines that read or set
 * them. Registration, lookup and removal go through FConsoleManager, which holds one mutex around
 * its name map and lists; the values inside the variables are not covered by that lock. Values
 * travel as text: Set checks priority, StoreText converts to the variable's type, then the
 * callbacks run. A name set before any code registers it becomes a string variable, which a later
 * registration adopts along with its value. Removed variables move to a retired list instead of
 * being deleted, so pointers handed out earlier still point to an object.
 */
#include "HAL/ConsoleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/CString.h"
#include "Misc/CoreMisc.h"
#include "Misc/OutputDevice.h"
#include "Misc/ValueText.h"

#include <algorithm>
#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace UE::Console::Private
{
FConsoleVariable::FConsoleVariable(const TCHAR* InName, EConsoleVariableType InType, const TCHAR* InHelp,
								   uint32 InFlags)
	: Name(InName), Type(InType), Help(InHelp != nullptr ? InHelp : TEXT("")), Flags(InFlags)
{
}

// Replaces the ordinary flags but keeps the current set-by bits, so a caller cannot change the
// variable's priority this way.
void FConsoleVariable::SetFlags(EConsoleVariableFlags Value)
{
	Flags = (uint32(Value) & ~uint32(ECVF_SetByMask)) | GetSetBy();
}

// The set-by bits act as a priority compared as a number: a lower one than the last is ignored, an
// equal or higher one wins, so among equals the latest call counts. Read-only blocks only the
// console; code and other sources may still set the value.
void FConsoleVariable::Set(const TCHAR* InValue, EConsoleVariableFlags SetBy)
{
	const uint32 NewSetBy = uint32(SetBy) & ECVF_SetByMask;
	if (NewSetBy < GetSetBy())
	{
		UE_LOG(LogConsoleManager, Verbose, TEXT("Setting '%s' from %s was ignored: it was last set from %s."), *Name,
			   GetConsoleVariableSetByName(EConsoleVariableFlags(NewSetBy)),
			   GetConsoleVariableSetByName(EConsoleVariableFlags(GetSetBy())));
		return;
	}
	if ((Flags & ECVF_ReadOnly) != 0 && NewSetBy == ECVF_SetByConsole)
	{
		UE_LOG(LogConsoleManager, Warning, TEXT("'%s' is read-only and cannot be set from the console."), *Name);
		return;
	}
	StoreText(InValue != nullptr ? InValue : TEXT(""));
	// Value and priority are both stored before the callbacks run, so a callback that reads the
	// variable sees the new state. They run even if the value did not change.
	Flags = (Flags & ~uint32(ECVF_SetByMask)) | NewSetBy;
	OnChangedCallback.ExecuteIfBound(this);
	OnChanged.Broadcast(this);
}

// Converts and stores with no priority check, read-only check or callback; those belong to Set.
// Adopt, DetachExternal and ResetToDefault rely on this to write silently.
void FConsoleVariable::StoreText(const TCHAR* Text)
{
	switch (Type)
	{
		case EConsoleVariableType::Bool:
			BoolRef() = UE::Core::Private::ParseBoolText(Text);
			break;
		case EConsoleVariableType::Int:
			IntRef() = UE::Core::Private::ParseIntText(Text);
			break;
		case EConsoleVariableType::Float:
			FloatRef() = UE::Core::Private::ParseFloatText(Text);
			break;
		case EConsoleVariableType::String:
			StringRef() = Text;
			break;
	}
}

bool FConsoleVariable::GetBool() const
{
	switch (Type)
	{
		case EConsoleVariableType::Bool:
			return ReadBool();
		case EConsoleVariableType::Int:
			return ReadInt() != 0;
		case EConsoleVariableType::Float:
			return ReadFloat() != 0.0f;
		default:
			// A string variable is parsed anew at each read, so its text stays the one stored
			// value.
			return UE::Core::Private::ParseBoolText(*ReadString());
	}
}

int32 FConsoleVariable::GetInt() const
{
	switch (Type)
	{
		case EConsoleVariableType::Bool:
			return ReadBool() ? 1 : 0;
		case EConsoleVariableType::Int:
			return ReadInt();
		case EConsoleVariableType::Float:
			// A plain cast would be undefined for a float outside the int32 range.
			return UE::Core::Private::SaturatingFloatToInt(ReadFloat());
		default:
			return UE::Core::Private::ParseIntText(*ReadString());
	}
}

float FConsoleVariable::GetFloat() const
{
	switch (Type)
	{
		case EConsoleVariableType::Bool:
			return ReadBool() ? 1.0f : 0.0f;
		case EConsoleVariableType::Int:
			// Large integers may round: 16777217 reads back as 16777216.
			return float(ReadInt());
		case EConsoleVariableType::Float:
			return ReadFloat();
		default:
			return UE::Core::Private::ParseFloatText(*ReadString());
	}
}

// The text must be readable by StoreText, since Adopt and DetachExternal carry a value across a
// change of type or storage in this form.
FString FConsoleVariable::GetString() const
{
	switch (Type)
	{
		case EConsoleVariableType::Bool:
			return FString(ReadBool() ? TEXT("true") : TEXT("false"));
		case EConsoleVariableType::Int:
			return FString::FromInt(ReadInt());
		case EConsoleVariableType::Float:
			return UE::Core::Private::FloatToText(ReadFloat());
		default:
			return ReadString();
	}
}

// Turns a variable created by a set into a properly registered one while keeping its value and
// priority. If "3" was typed for an unknown name and code then registers it as an int with default
// 1, the variable becomes an int holding 3, with "1" as its default. No callback runs.
void FConsoleVariable::Adopt(const TCHAR* InName, EConsoleVariableType InType, void* InExternal, const TCHAR* InHelp,
							 uint32 InFlags, const FString& InDefaultText)
{
	// Value and priority are read first, while Type and External still describe the old storage.
	const FString KeptText = GetString();
	const uint32 KeptSetBy = GetSetBy();
	Name = InName;
	Type = InType;
	External = InExternal;
	SetHelp(InHelp);
	// Clearing these marks makes the variable count as registered from now on.
	Flags = (InFlags & ~uint32(ECVF_SetByMask | ECVF_Unregistered | ECVF_CreatedFromIni)) | KeptSetBy;
	// For bound storage the default is what the caller's variable holds now, so it must be read
	// before the kept value is written over it.
	DefaultText = External != nullptr ? GetString() : InDefaultText;
	StoreText(*KeptText);
}

void FConsoleVariable::InitialiseValue(const TCHAR* Text)
{
	DefaultText = Text;
	StoreText(Text);
}

// The caller's variable is the source of the first value: it is read as the default and not
// written.
void FConsoleVariable::BindExternal(void* InExternal)
{
	External = InExternal;
	DefaultText = GetString();
}

// Moves the value into the variable's own storage, after which the caller's variable may go away.
// The text has to be taken before External is cleared, as it is read from there.
void FConsoleVariable::DetachExternal()
{
	if (External == nullptr)
	{
		return;
	}
	const FString Kept = GetString();
	External = nullptr;
	StoreText(*Kept);
}

void FConsoleVariable::ResetToDefault()
{
	StoreText(*DefaultText);
	// With the set-by bits at zero, a later Set of any priority is accepted again. The callbacks
	// are not told of the reset.
	Flags &= ~uint32(ECVF_SetByMask);
}

FConsoleManager& GetConsoleManager()
{
	// Never destroyed: variables are read from static destructors and worker
	// threads that may outlive ordinary statics.
	alignas(FConsoleManager) static unsigned char Storage[sizeof(FConsoleManager)];
	static FConsoleManager* const Instance = new (Storage) FConsoleManager();
	return *Instance;
}

// Keys are owned, lower-cased copies of the names, independent of the caller's buffer.
std::u16string FConsoleManager::MakeKey(const TCHAR* Name)
{
	const FString Lower = FString(Name).ToLower();
	return std::u16string(*Lower, SIZE_T(Lower.Len()));
}

// Folds case just as FConsoleKeyEqual does. The two must stay in step, or names that compare equal
// could land in different buckets and be missed. Folding here also lets FindLocked look up a name
// as typed, without building a key.
SIZE_T FConsoleKeyHash::operator()(std::u16string_view Name) const
{
	// FNV-1a over the lowered code units.
	uint64 Hash = 14695981039346656037ull;
	for (const char16_t Unit : Name)
	{
		Hash = (Hash ^ uint64(FChar::ToLower(Unit))) * 1099511628211ull;
	}
	return SIZE_T(Hash);
}

bool FConsoleKeyEqual::operator()(std::u16string_view A, std::u16string_view B) const
{
	return A.size() == B.size() &&
		   std::equal(A.begin(), A.end(), B.begin(),
					  [](char16_t UnitA, char16_t UnitB) { return FChar::ToLower(UnitA) == FChar::ToLower(UnitB); });
}

// The caller must hold Mutex. A null or empty name finds nothing.
FConsoleVariable* FConsoleManager::FindLocked(const TCHAR* Name) const
{
	if (Name == nullptr || *Name == 0)
	{
		return nullptr;
	}
	const auto Found = VariablesByKey.find(std::u16string_view(Name));
	return Found != VariablesByKey.end() ? Found->second : nullptr;
}

// Creates the variable or returns the one already there. Three cases share this path: a variable
// made by an earlier set is adopted by a real registration, a second real registration shares the
// first variable and its own default and help are dropped, and a set that meets an existing
// variable simply gets it. It returns null only for a missing name.
IConsoleVariable* FConsoleManager::Register(const TCHAR* Name, EConsoleVariableType Type, const FString& DefaultText,
											void* External, const TCHAR* Help, uint32 Flags)
{
	if (Name == nullptr || *Name == 0)
	{
		UE_LOG(LogConsoleManager, Error, TEXT("A console variable needs a name; the registration was refused."));
		return nullptr;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const bool bCreatedBySet = (Flags & ECVF_Unregistered) != 0;
	// The lookup is repeated under the lock because another thread may have registered the name
	// since a caller looked it up.
	if (FConsoleVariable* Existing = FindLocked(Name))
	{
		if (Existing->IsCreatedBySet() && !bCreatedBySet)
		{
			Existing->Adopt(Name, Type, External, Help, Flags, DefaultText);
			return Existing;
		}
		// A repeat with the same type and no storage of its own is harmless and passes silently;
		// with another type, or storage that will not be bound, the caller is warned.
		if (!bCreatedBySet && (Existing->GetType() != Type || External != nullptr))
		{
			UE_LOG(
				LogConsoleManager, Warning,
				TEXT("Console variable '%s' is already registered; the second registration shares the first variable."),
				Name);
		}
		return Existing;
	}
	FConsoleVariable* Variable = new FConsoleVariable(Name, Type, Help, Flags);
	if (External != nullptr)
	{
		Variable->BindExternal(External);
	}
	else
	{
		Variable->InitialiseValue(*DefaultText);
	}
	// The map serves lookups and the array iteration; a variable must be in both or neither, and
	// RemoveLocked undoes both.
	VariablesByKey.emplace(MakeKey(Name), Variable);
	Variables.Add(Variable);
	return Variable;
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
														   uint32 Flags)
{
	// Defaults of every type are passed as text, so Register needs one path for all of them.
	return Register(Name, EConsoleVariableType::Bool, FString(DefaultValue ? TEXT("1") : TEXT("0")), nullptr, Help,
					Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
														   uint32 Flags)
{
	return Register(Name, EConsoleVariableType::Int, FString::FromInt(DefaultValue), nullptr, Help, Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
														   uint32 Flags)
{
	return Register(Name, EConsoleVariableType::Float, UE::Core::Private::FloatToText(DefaultValue), nullptr, Help,
					Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue,
														   const TCHAR* Help, uint32 Flags)
{
	return Register(Name, EConsoleVariableType::String, FString(DefaultValue), nullptr, Help, Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue,
														   const TCHAR* Help, uint32 Flags)
{
	return Register(Name, EConsoleVariableType::String, DefaultValue, nullptr, Help, Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
															  uint32 Flags)
{
	// The default text stays empty because it is read from RefValue instead. Masking
	// ECVF_Unregistered keeps a bound variable from being taken for one created by a set.
	return Register(Name, EConsoleVariableType::Bool, FString(), &RefValue, Help, Flags & ~uint32(ECVF_Unregistered));
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
															  uint32 Flags)
{
	return Register(Name, EConsoleVariableType::Int, FString(), &RefValue, Help, Flags & ~uint32(ECVF_Unregistered));
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
															  uint32 Flags)
{
	return Register(Name, EConsoleVariableType::Float, FString(), &RefValue, Help, Flags & ~uint32(ECVF_Unregistered));
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
															  uint32 Flags)
{
	return Register(Name, EConsoleVariableType::String, FString(), &RefValue, Help, Flags & ~uint32(ECVF_Unregistered));
}

// The caller must hold Mutex and must not go on iterating Variables, which shrinks here. Detaching
// ends the use of the caller's storage, and the object itself is kept in Retired for those who
// still hold a pointer.
void FConsoleManager::RemoveLocked(FConsoleVariable* Variable)
{
	VariablesByKey.erase(MakeKey(*Variable->GetName()));
	Variables.Remove(Variable);
	Variable->DetachExternal();
	Retired.Add(Variable);
}

void FConsoleManager::UnregisterConsoleObject(IConsoleObject* ConsoleObject)
{
	if (ConsoleObject == nullptr)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// The pointer is compared, not followed, so an object that is not in the list, such as one
	// already removed, is ignored.
	for (FConsoleVariable* Variable : Variables)
	{
		if (Variable == ConsoleObject)
		{
			RemoveLocked(Variable);
			return;
		}
	}
}

// The lock covers only the lookup; the returned pointer is used without it.
IConsoleVariable* FConsoleManager::FindConsoleVariable(const TCHAR* Name) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return FindLocked(Name);
}

IConsoleObject* FConsoleManager::FindConsoleObject(const TCHAR* Name) const
{
	return FindConsoleVariable(Name);
}

// Handles one console line: a name alone or with "?" prints the value, a name with an argument
// sets it. The return value tells whether the line was handled, which includes a refused change to
// a read-only variable.
bool FConsoleManager::ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld)
{
	const FString Line = FString(Input != nullptr ? Input : TEXT("")).TrimStartAndEnd();
	if (Line.IsEmpty())
	{
		return false;
	}
	int32 NameEnd = 0;
	while (NameEnd < Line.Len() && !FChar::IsWhitespace(Line[NameEnd]))
	{
		++NameEnd;
	}
	const FString Name = Line.Left(NameEnd);
	const FString Argument = Line.RightChop(NameEnd).TrimStartAndEnd();

	IConsoleVariable* Variable = FindConsoleVariable(*Name);
	if (Variable == nullptr)
	{
		// Variables come first, then the registered exec handlers, which get the whole trimmed
		// line; only then does an unknown name count as a variable to create.
		if (FSelfRegisteringExec::StaticExec(InWorld, *Line, Ar))
		{
			return true;
		}
		if (Argument.IsEmpty())
		{
			Ar.Logf(TEXT("Command not recognized: %s"), *Line);
			return false;
		}
		// Keeps the value for a variable that code has yet to register; Register then adopts it.
		// The constructor priority lets the Set below take effect.
		Variable = Register(*Name, EConsoleVariableType::String, FString(), nullptr, TEXT(""),
							ECVF_Unregistered | ECVF_SetByConstructor);
	}
	// Shows the name as registered, whatever case was typed. The cast holds because Register makes
	// only FConsoleVariable objects.
	const FString& DisplayName = static_cast<FConsoleVariable*>(Variable)->GetName();
	if (Argument.IsEmpty() || Argument == FString(TEXT("?")))
	{
		Ar.Logf(TEXT("%s = %s"), *DisplayName, *Variable->GetString());
		if (*Variable->GetHelp() != 0)
		{
			Ar.Log(Variable->GetHelp());
		}
		return true;
	}
	// Checked here as well as in Set so that the user gets the answer on Ar rather than only in
	// the log.
	if (Variable->TestFlags(ECVF_ReadOnly))
	{
		Ar.Logf(TEXT("%s is read-only and was not changed."), *DisplayName);
		return true;
	}
	// Quotes keep outer spaces in a value, and typing "" sets an empty string, since the argument
	// is tested for emptiness before they are removed.
	Variable->Set(*Argument.TrimQuotes(), ECVF_SetByConsole);
	// Prints the value read back, which shows what the text became after conversion to the
	// variable's type.
	Ar.Logf(TEXT("%s = %s"), *DisplayName, *Variable->GetString());
	return true;
}

void FConsoleManager::RemoveCreatedVariables()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// RemoveLocked changes Variables, so the loop runs over a copy.
	const TArray<FConsoleVariable*> Snapshot = Variables;
	for (FConsoleVariable* Variable : Snapshot)
	{
		if (Variable->IsCreatedBySet())
		{
			RemoveLocked(Variable);
		}
	}
}

// Leaves out variables created by a set, which have no registered default to return to.
void FConsoleManager::ResetRegisteredVariablesToDefaults()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	for (FConsoleVariable* Variable : Variables)
	{
		if (!Variable->IsCreatedBySet())
		{
			Variable->ResetToDefault();
		}
	}
}

TArray<FString> FConsoleManager::GetVariableNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Names;
	for (const FConsoleVariable* Variable : Variables)
	{
		Names.Add(Variable->GetName());
	}
	return Names;
}
} // namespace UE::Console::Private

IConsoleManager& IConsoleManager::Get()
{
	return UE::Console::Private::GetConsoleManager();
}

// Goes through the text form, so the priority and read-only rules and the callbacks apply as for
// any other Set.
void IConsoleVariable::Set(int32 InValue, EConsoleVariableFlags SetBy)
{
	Set(*FString::FromInt(InValue), SetBy);
}

void IConsoleVariable::Set(float InValue, EConsoleVariableFlags SetBy)
{
	Set(*UE::Core::Private::FloatToText(InValue), SetBy);
}

const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetBy)
{
	// Masking lets a caller pass a variable's full flags. The names are string literals and need
	// no freeing.
	switch (uint32(SetBy) & ECVF_SetByMask)
	{
		case ECVF_SetByConstructor:
			return TEXT("SetByConstructor");
		case ECVF_SetByScalability:
			return TEXT("SetByScalability");
		case ECVF_SetByGameSetting:
			return TEXT("SetByGameSetting");
		case ECVF_SetByProjectSetting:
			return TEXT("SetByProjectSetting");
		case ECVF_SetBySystemSettingsIni:
			return TEXT("SetBySystemSettingsIni");
		case ECVF_SetByDeviceProfile:
			return TEXT("SetByDeviceProfile");
		case ECVF_SetByConsoleVariablesIni:
			return TEXT("SetByConsoleVariablesIni");
		case ECVF_SetByCommandline:
			return TEXT("SetByCommandline");
		case ECVF_SetByCode:
			return TEXT("SetByCode");
		case ECVF_SetByConsole:
			return TEXT("SetByConsole");
		default:
			return TEXT("SetByUnknown");
	}
}

// BoundStorage records which variable this object offered for binding, even if the name was taken
// and the registration shares an earlier variable. The destructor needs it to tell the two cases
// apart.
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)),
	  BoundStorage(&RefValue)
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)),
	  BoundStorage(&RefValue)
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)),
	  BoundStorage(&RefValue)
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)),
	  BoundStorage(&RefValue)
{
}

FAutoConsoleVariableRef::~FAutoConsoleVariableRef()
{
	// Only the registration that bound the storage releases the variable; a
	// second registration of the name shares someone else's variable.
	const auto* Variable = static_cast<const UE::Console::Private::FConsoleVariable*>(AsVariable());
	// The registration yields null when the name is empty, hence the first test. Unregistering
	// also detaches the storage before it goes away.
	if (Variable != nullptr && Variable->GetExternalStorage() == BoundStorage)
	{
		IConsoleManager::Get().UnregisterConsoleObject(Target);
	}
}
