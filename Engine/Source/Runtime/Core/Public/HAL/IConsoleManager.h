// Console variables and console-line processing. A console variable is a
// named bool, int32, float or string with a help text and flags; code
// registers it (usually as a file-scope TAutoConsoleVariable), configuration
// and the console set it, and every setter carries a priority (ECVF_SetBy*):
// a set from a lower priority than the last setter is ignored. A name that no
// code registers may still be created, as a string variable, by the Engine
// ini's [ConsoleVariables] section or by a console line; a later registration
// of that name adopts it and keeps its value. Names ignore case. Lookup and
// registration are safe from any thread; values are set on the game thread.
// Models the engine's IConsoleManager/IConsoleVariable; leaves out console
// commands, render-thread shadow values (every thread reads the one value),
// scalability groups, cheat filtering and the console history.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Misc/OutputDevice.h"

#include <type_traits>

class IConsoleVariable;
class UWorld;

enum EConsoleVariableFlags : uint32
{
	ECVF_Default = 0x0,
	// Only settable in development builds (recorded; not enforced here).
	ECVF_Cheat = 0x1,
	// Refuses sets from the console (ECVF_SetByConsole); code and configuration may still set it.
	ECVF_ReadOnly = 0x4,
	// Created from configuration or a console line rather than registered by code.
	ECVF_Unregistered = 0x8,
	// Created from configuration ([ConsoleVariables]) rather than registered by code.
	ECVF_CreatedFromIni = 0x10,
	ECVF_RenderThreadSafe = 0x20,
	ECVF_Scalability = 0x40,
	ECVF_ScalabilityGroup = 0x80,

	// Who set the value last, in rising priority. Sets from a lower priority than
	// the current one are ignored; equal or higher ones apply.
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByScalability = 0x01000000,
	ECVF_SetByGameSetting = 0x02000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetBySystemSettingsIni = 0x04000000,
	ECVF_SetByDeviceProfile = 0x05000000,
	ECVF_SetByConsoleVariablesIni = 0x06000000,
	ECVF_SetByCommandline = 0x07000000,
	ECVF_SetByCode = 0x08000000,
	ECVF_SetByConsole = 0x09000000,
	ECVF_SetByMask = 0xff000000,
};

inline constexpr EConsoleVariableFlags operator|(EConsoleVariableFlags A, EConsoleVariableFlags B)
{
	return EConsoleVariableFlags(uint32(A) | uint32(B));
}
inline constexpr EConsoleVariableFlags operator&(EConsoleVariableFlags A, EConsoleVariableFlags B)
{
	return EConsoleVariableFlags(uint32(A) & uint32(B));
}

// Called with the variable after every accepted set (also when the value stays the same).
DECLARE_DELEGATE_OneParam(FConsoleVariableDelegate, IConsoleVariable*);
DECLARE_MULTICAST_DELEGATE_OneParam(FConsoleVariableMulticastDelegate, IConsoleVariable*);

// The name of a set-by priority ("SetByConsole"), for console output.
CORE_API const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetBy);

// The type a console variable holds.
enum class EConsoleVariableType : uint8
{
	Bool,
	Int,
	Float,
	String,
};

class CORE_API IConsoleObject
{
public:
	// The help text; never null.
	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* Value) = 0;
	// The flags, including the ECVF_SetBy* priority of the last accepted set.
	virtual EConsoleVariableFlags GetFlags() const = 0;
	// Replaces the flags other than the set-by priority.
	virtual void SetFlags(EConsoleVariableFlags Value) = 0;

	bool TestFlags(EConsoleVariableFlags Test) const { return (uint32(GetFlags()) & uint32(Test)) != 0; }

	virtual IConsoleVariable* AsVariable() { return nullptr; }

protected:
	virtual ~IConsoleObject() = default;
};

class CORE_API IConsoleVariable : public IConsoleObject
{
public:
	// Sets the value from text, parsed for the variable's type (bools accept
	// 1/0, true/false, yes/no, on/off and any number; ints and floats use the C
	// atoi/atof rules, so bad text gives 0). Ignored when SetBy is a lower
	// priority than the last accepted set, and for ECVF_SetByConsole on a
	// read-only variable. An accepted set records SetBy as the new priority.
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;

	void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode)
	{
		Set(InValue ? TEXT("1") : TEXT("0"), SetBy);
	}
	void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
	void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
	void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*InValue, SetBy); }

	// The value converted to the asked type. A string variable's GetBool is true
	// for "1", "true", "yes", "on" (any case) and any non-zero number; its GetInt
	// and GetFloat use atoi/atof. A float reads as an int by truncation.
	virtual bool GetBool() const = 0;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	// Bools print "true"/"false", floats in the shortest fixed form ("0.5", "32.0").
	virtual FString GetString() const = 0;

	virtual EConsoleVariableType GetType() const = 0;

	// Replaces the single change callback (run before the multicast listeners).
	virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) = 0;
	// Listeners run after every accepted set, in the delegate's broadcast order.
	virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() = 0;

	IConsoleVariable* AsVariable() override { return this; }
};

class CORE_API IConsoleManager
{
public:
	// The process-wide manager; safe to call during static initialisation and
	// from static destructors (it is never destroyed).
	static IConsoleManager& Get();

	// Registers a variable owned by the manager, alive for the whole process.
	// Flags hold the ECVF_* bits; the value starts at ECVF_SetByConstructor.
	// When the name (ignoring case) is already registered, the existing variable
	// is returned unchanged and no second one is made. When it exists only
	// because configuration or the console created it, it is adopted: it takes
	// this type, help and flags and keeps the value and priority it was set with.
	// Returns null only for an empty or null name.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;

	// Registers a variable whose value lives in RefValue (not owned), which must
	// outlive the registration: unregister it (FAutoConsoleVariableRef does)
	// before RefValue goes away. An adopted configuration value is written into
	// RefValue; otherwise RefValue's current value is the default. An existing
	// registered name is returned unchanged and RefValue is not bound.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;

	// Removes the object from lookup. The object itself stays valid (holders of
	// the pointer keep reading its last value); a variable bound to outside
	// storage copies the value and lets go of the storage.
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject) = 0;

	// Case-insensitive lookup; null when no variable of that name exists.
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const = 0;
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;

	// Runs one console line. "Name Value" sets a variable with ECVF_SetByConsole
	// and prints "Name = Value" (a read-only variable is left alone and says
	// so); "Name" alone or "Name ?" prints "Name = Value" and the help text; anything else is offered to the exec
	// handlers (Misc/CoreMisc.h) with InWorld. A "Name Value" line for an unknown name that no exec handler takes
	// creates a string variable of that name. Returns whether the line was handled.
	virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;

protected:
	virtual ~IConsoleManager() = default;
};

// Keeps a registered console object for the registrar's lifetime.
class CORE_API FAutoConsoleObject
{
public:
	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

	IConsoleVariable* AsVariable() const { return Target != nullptr ? Target->AsVariable() : nullptr; }

protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget) : Target(InTarget) { check(Target != nullptr); }
	~FAutoConsoleObject() = default;

	IConsoleObject* Target;
};

// A file-scope console variable: registers (or finds) the variable at static
// initialisation and reads it with the type T (bool, int32, float or FString).
// The variable stays registered for the whole process.
//   static TAutoConsoleVariable<int32> CVarMaxFogLights(TEXT("HV.MaxFogLights"), 32, TEXT("..."));
template <typename T>
class TAutoConsoleVariable : public FAutoConsoleObject
{
	static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> ||
					  std::is_same_v<T, FString>,
				  "Console variables hold bool, int32, float or FString.");

public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	// The current value read as T (the variable may have another type if a
	// different registration of the same name came first).
	T GetValueOnGameThread() const { return Read(); }
	T GetValueOnAnyThread() const { return Read(); }
	T GetValueOnRenderThread() const { return Read(); }

	IConsoleVariable& operator*() const { return *AsVariable(); }
	IConsoleVariable* operator->() const { return AsVariable(); }

private:
	T Read() const
	{
		const IConsoleVariable* Variable = AsVariable();
		if constexpr (std::is_same_v<T, bool>)
		{
			return Variable->GetBool();
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			return Variable->GetInt();
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return Variable->GetFloat();
		}
		else
		{
			return Variable->GetString();
		}
	}
};

// A console variable bound to a variable of the module (bool, int32, float or
// FString): sets from the console write straight into it. Unregisters on
// destruction, so it may live in any scope that encloses the bound variable.
class CORE_API FAutoConsoleVariableRef : public FAutoConsoleObject
{
public:
	FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	~FAutoConsoleVariableRef();

	IConsoleVariable& operator*() const { return *AsVariable(); }
	IConsoleVariable* operator->() const { return AsVariable(); }

private:
	// The bound variable, or null when the name was already registered and RefValue was not bound.
	const void* BoundStorage;
};
