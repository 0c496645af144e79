// The console manager behind IConsoleManager::Get(), shared with its test hooks.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/IConsoleManager.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace UE::Console::Private
{
// One variable of any type. The value lives either in the object or, for a
// variable bound by reference, in the outside storage it points to.
class FConsoleVariable final : public IConsoleVariable
{
public:
	FConsoleVariable(const TCHAR* InName, EConsoleVariableType InType, const TCHAR* InHelp, uint32 InFlags);

	const TCHAR* GetHelp() const override { return *Help; }
	void SetHelp(const TCHAR* Value) override { Help = Value != nullptr ? Value : TEXT(""); }
	EConsoleVariableFlags GetFlags() const override { return EConsoleVariableFlags(Flags); }
	void SetFlags(EConsoleVariableFlags Value) override;

	void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) override;
	using IConsoleVariable::Set;
	bool GetBool() const override;
	int32 GetInt() const override;
	float GetFloat() const override;
	FString GetString() const override;
	EConsoleVariableType GetType() const override { return Type; }
	void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChangedCallback = Callback; }
	FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

	const FString& GetName() const { return Name; }
	// Created by configuration or the console rather than by a registration.
	bool IsCreatedBySet() const { return (Flags & ECVF_Unregistered) != 0; }
	const void* GetExternalStorage() const { return External; }

	// Turns this variable into a registered one of the given type, keeping its
	// value text and set-by priority. External (may be null) is the storage of
	// a reference registration, which receives the kept value.
	// InDefaultText is the registration's default (ignored for a reference
	// registration, whose storage's current value is the default).
	void Adopt(const TCHAR* InName, EConsoleVariableType InType, void* InExternal, const TCHAR* InHelp, uint32 InFlags,
			   const FString& InDefaultText);
	// Sets the value without any priority check and records DefaultText for resets.
	void InitialiseValue(const TCHAR* Text);
	// Binds outside storage whose current value becomes the default.
	void BindExternal(void* InExternal);
	// Copies the outside value into the object and lets go of the storage.
	void DetachExternal();
	// Back to the registered default with the constructor priority.
	void ResetToDefault();

private:
	void StoreText(const TCHAR* Text);
	uint32 GetSetBy() const { return Flags & ECVF_SetByMask; }

	bool& BoolRef() { return External != nullptr ? *static_cast<bool*>(External) : BoolValue; }
	int32& IntRef() { return External != nullptr ? *static_cast<int32*>(External) : IntValue; }
	float& FloatRef() { return External != nullptr ? *static_cast<float*>(External) : FloatValue; }
	FString& StringRef() { return External != nullptr ? *static_cast<FString*>(External) : StringValue; }
	bool ReadBool() const { return External != nullptr ? *static_cast<const bool*>(External) : BoolValue; }
	int32 ReadInt() const { return External != nullptr ? *static_cast<const int32*>(External) : IntValue; }
	float ReadFloat() const { return External != nullptr ? *static_cast<const float*>(External) : FloatValue; }
	const FString& ReadString() const
	{
		return External != nullptr ? *static_cast<const FString*>(External) : StringValue;
	}

	FString Name;
	EConsoleVariableType Type;
	FString Help;
	uint32 Flags;
	bool BoolValue = false;
	int32 IntValue = 0;
	float FloatValue = 0.0f;
	FString StringValue;
	void* External = nullptr;
	FString DefaultText;
	FConsoleVariableDelegate OnChangedCallback;
	FConsoleVariableMulticastDelegate OnChanged;
};

// Hash and equality of names as their lower-case keys, so that a lookup by any
// spelling of a name finds its variable without making a lowered copy.
struct FConsoleKeyHash
{
	using is_transparent = void;
	SIZE_T operator()(std::u16string_view Name) const;
};
struct FConsoleKeyEqual
{
	using is_transparent = void;
	bool operator()(std::u16string_view A, std::u16string_view B) const;
};

class FConsoleManager final : public IConsoleManager
{
public:
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
											  uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
											  uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
											  uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
											  uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help,
											  uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
												 uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
												 uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
												 uint32 Flags) override;
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
												 uint32 Flags) override;
	void UnregisterConsoleObject(IConsoleObject* ConsoleObject) override;
	IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override;
	IConsoleObject* FindConsoleObject(const TCHAR* Name) const override;
	bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override;

	// Unregisters every variable that configuration or the console created.
	void RemoveCreatedVariables();
	void ResetRegisteredVariablesToDefaults();
	TArray<FString> GetVariableNames() const;

private:
	// Registers or adopts Name. DefaultText is the default as text; External the
	// storage of a reference registration (null otherwise).
	IConsoleVariable* Register(const TCHAR* Name, EConsoleVariableType Type, const FString& DefaultText, void* External,
							   const TCHAR* Help, uint32 Flags);
	FConsoleVariable* FindLocked(const TCHAR* Name) const;
	void RemoveLocked(FConsoleVariable* Variable);
	static std::u16string MakeKey(const TCHAR* Name);

	mutable std::recursive_mutex Mutex;
	std::unordered_map<std::u16string, FConsoleVariable*, FConsoleKeyHash, FConsoleKeyEqual> VariablesByKey;
	// Live variables in registration order.
	TArray<FConsoleVariable*> Variables;
	// Unregistered variables: kept so that pointers handed out stay valid.
	TArray<FConsoleVariable*> Retired;
};

FConsoleManager& GetConsoleManager();
} // namespace UE::Console::Private
