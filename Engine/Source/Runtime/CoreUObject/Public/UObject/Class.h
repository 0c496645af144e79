// The reflection types: UField, UStruct, UScriptStruct, UClass, UEnum and
// UFunction.
//
// Models the engine's Class.h: types are objects in their script package
// ("/Script/KW_Utils.KW_Settings"), structs own their properties in
// declaration order and search their parents, classes own their functions,
// flags, config file and default object, enums keep their entries in
// declaration order. Script classes (named "..._C") are UClass objects made at
// run time over a native parent (see CoreUObjectTestHooks.h). Leaves out:
// bytecode, metadata, class generation from assets, struct inheritance beyond
// a single parent.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_CLASS
#endif

#include "UObject/Object.h"

#include <typeinfo>

class FProperty;
class FReferenceCollector;
class UFunction;
class FEnumBuilder;
struct FScriptEventOverrides;
struct FScriptClassData;

namespace UE::CoreUObject::Private
{
struct FTypeRegistry;
struct FStructRuntimeInfo;
struct FNativeClassParams;
struct FNativeStructParams;
UClass* CreateNativeClass(const FNativeClassParams& Params);
UScriptStruct* CreateNativeStruct(const FNativeStructParams& Params);
UEnum* CreateNativeEnum(const TCHAR* CppName, const TCHAR* PackageName, int32 CppForm, void (*Register)(UEnum* Enum),
						const std::type_info* Type);
} // namespace UE::CoreUObject::Private

// Base of the reflection types.
class COREUOBJECT_API UField : public UObject
{
	DECLARE_UCLASS(UField, UObject)

	// Used only by the object system when it creates a type.
	UField(FName InName, const TCHAR* InPackageName);
	~UField() override;

	// The script package named when the type was declared ("/Script/KW_Utils").
	const FString& GetPackageName() const { return PackageName; }
	// The C++ name ("UKW_Settings", "FKW_RandomPoolInitSettings"); the name
	// itself for a script class.
	const FString& GetCppName() const { return CppName; }

protected:
	friend struct UE::CoreUObject::Private::FTypeRegistry;
	FString PackageName;
	FString CppName;
};

enum class EIncludeSuperFlag
{
	ExcludeSuper,
	IncludeSuper,
};

// A type with properties: the base of classes, script structs and functions.
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_UCLASS(UStruct, UField)

	UStruct(FName InName, const TCHAR* InPackageName, int32 InPropertiesSize, int32 InMinAlignment);
	~UStruct() override;

	// The parent type, or null at the root.
	UStruct* GetSuperStruct() const;
	// True when this is SomeBase or one of its descendants.
	bool IsChildOf(const UStruct* SomeBase) const;
	template <typename T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	// Size and alignment of an instance in bytes.
	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	// The property of that name, here or in a parent; null when there is none.
	FProperty* FindPropertyByName(FName InName) const;
	// This type's own properties, in declaration order.
	const TArray<FProperty*>& GetOwnProperties() const;
	// Every property, the root type's first, each type's in declaration order.
	const TArray<FProperty*>& GetAllProperties() const;
	// The properties of types that contain object references (for the collector).
	bool HasObjectReferences() const;

	// Runs the registration function once (the parent's first). The object
	// system calls it; every lookup above also does.
	void ConditionalRegister() const;
	bool IsRegistered() const { return bRegistered; }

	// Adds a property (takes ownership). Used by the builders and script classes.
	// Returns false (and logs "Class::Member") when the name is already used
	// here or in a parent.
	bool AddProperty(FProperty* Property);

	// Value operations on an instance of the type, through its properties.
	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;

	// What creating, copying and collecting instances needs, worked out once
	// from the properties (object system use; rebuilt when they change).
	UE::CoreUObject::Private::FStructRuntimeInfo& GetRuntimeInfo() const
	{
		return RuntimeInfo != nullptr ? *RuntimeInfo : BuildRuntimeInfo();
	}

protected:
	friend struct UE::CoreUObject::Private::FTypeRegistry;
	friend class FStructBuilderBase;
	friend class FClassBuilderBase;

	virtual void RunRegistration() const {}
	// The parent of a native type, found on first use (registration order never matters).
	virtual UStruct* ResolveSuperStruct() const { return nullptr; }
	void InvalidatePropertyCache() const;

public:
	// Sets the parent (script classes, functions).
	void SetSuperStruct(UStruct* InSuper);

protected:
	mutable UStruct* SuperStruct = nullptr;
	mutable bool bSuperResolved = false;
	int32 PropertiesSize;
	int32 MinAlignment;
	TArray<FProperty*> OwnProperties;
	mutable TArray<FProperty*> AllProperties;
	mutable bool bAllPropertiesValid = false;
	mutable bool bRegistered = false;
	mutable bool bRegistering = false;
	mutable UE::CoreUObject::Private::FStructRuntimeInfo* RuntimeInfo = nullptr;
	UE::CoreUObject::Private::FStructRuntimeInfo& BuildRuntimeInfo() const;
};

// A reflected struct (USTRUCT) with its value operations.
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_UCLASS(UScriptStruct, UStruct)

	// The C++ operations of a native struct.
	struct ICppStructOps
	{
		virtual ~ICppStructOps() = default;
		virtual void Construct(void* Dest) const = 0;
		virtual void Destruct(void* Dest) const = 0;
		virtual void Copy(void* Dest, const void* Src) const = 0;
		// Operator == when the type has one; HasIdentical() says which.
		virtual bool Identical(const void* A, const void* B) const = 0;
		virtual bool HasIdentical() const = 0;
		virtual uint32 GetStructTypeHash(const void* Src) const = 0;
		virtual bool HasGetTypeHash() const = 0;
		// A struct with a text form of its own (a key is its bare name) reads
		// it here: Buffer moves past what was read. False when the text is not
		// in that form or the type has none; the "(Field=Value,...)" form is
		// always accepted too.
		virtual bool ImportTextItem(const TCHAR*& Buffer, void* Value) const { return false; }
		// Writes the type's own text form; false when it has none.
		virtual bool ExportTextItem(FString& Out, const void* Value) const { return false; }
	};

	UScriptStruct(FName InName, const TCHAR* InPackageName, int32 InSize, int32 InAlignment, ICppStructOps* InOps);
	~UScriptStruct() override;

	const ICppStructOps* GetCppStructOps() const { return CppStructOps; }

	bool HasAnyStructFlags(EStructFlags Flags) const { return (StructFlags & Flags) != STRUCT_NoFlags; }
	bool HasAllStructFlags(EStructFlags Flags) const { return (StructFlags & Flags) == Flags; }

	EStructFlags StructFlags = STRUCT_Native;

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	// Operator == when the type has one, else property by property.
	bool CompareScriptStruct(const void* A, const void* B) const;

	// The struct text form "(Field=Value,...)" of every property, or the
	// type's own text form when it has one.
	void ExportText(FString& Out, const void* Value) const;
	// Parses "(Field=Value,...)": unknown fields are skipped, fields not
	// mentioned keep their value. A type with a text form of its own also
	// takes that. Returns the text after the value (after the closing
	// parenthesis), or null (Value possibly half-written) on malformed text.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value) const;

protected:
	void RunRegistration() const override;
	UStruct* ResolveSuperStruct() const override;

private:
	friend struct UE::CoreUObject::Private::FTypeRegistry;
	friend UScriptStruct*
	UE::CoreUObject::Private::CreateNativeStruct(const UE::CoreUObject::Private::FNativeStructParams&);
	ICppStructOps* CppStructOps;
	void (*RegisterFunction)(UScriptStruct* Struct) = nullptr;
	UScriptStruct* (*SuperStructFunction)() = nullptr;
};

// How a class's C++ constructor is run in memory the object system provides.
using FClassConstructorFunction = void (*)(const FObjectInitializer& Initializer, void* Memory);

// An interface a class implements, with the cast from the object to it.
struct FImplementedInterface
{
	UClass* Class = nullptr;
	void* (*CastFunction)(UObject* Object) = nullptr;
};

// A class (UCLASS): its parent, flags, config file, functions, interfaces
// and default object.
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_UCLASS(UClass, UStruct)

	UClass(FName InName, const TCHAR* InPackageName, int32 InSize, int32 InAlignment);
	~UClass() override;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }

	EClassFlags ClassFlags = CLASS_None;
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	EClassFlags GetClassFlags() const { return ClassFlags; }

	// Short config name ("Game", "Engine"); inherited from the parent when
	// the class names none.
	FName ClassConfigName;
	// The config file to read (GGameIni for "Game", GEngineIni for "Engine",
	// GInputIni, GGameUserSettingsIni); empty when the class has no config.
	FString GetConfigName() const;
	// "/Script/<Module>.<ClassNoPrefix>": the class's section in its config file.
	FString GetConfigSectionName() const { return GetPathName(); }

	// 'U', 'A', ... the type letter of the C++ name, or empty.
	FString GetPrefixCPP() const;

	// The default object, created on first use through the normal
	// constructor (with config loaded into it for Config classes) unless
	// bCreateIfNeeded is false. Always the same object. Null for an abstract
	// C++ type that cannot be constructed and for the reflection types.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <typename T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}
	// The default object if it exists yet.
	UObject* ClassDefaultObject = nullptr;

	// A function of this class or a parent (IncludeSuper).
	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	const TArray<UFunction*>& GetOwnFunctions() const { return OwnFunctions; }
	void AddFunction(UFunction* Function);

	// Interfaces of this class and its parents.
	bool ImplementsInterface(const UClass* SomeInterface) const;
	const TArray<FImplementedInterface>& GetInterfaces() const { return Interfaces; }
	void AddInterface(const FImplementedInterface& Interface) { Interfaces.Add(Interface); }
	// The address of the native interface part of Object (of this class), or null.
	void* GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const;

	// Runs the class's native constructor (the nearest native class's for a
	// script class) in Memory.
	FClassConstructorFunction ClassConstructor = nullptr;
	// The nearest native class (this class for a native one).
	UClass* GetNativeClass() const;
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }

	// Running counter of MakeUniqueObjectName.
	int32 ClassUnique = 0;

	// Set once any object is made in, or moved into, the class default object:
	// until then, copying the default object's values has no sub-object
	// references to retarget.
	bool bDefaultObjectHasInners = false;

	// The class's AddReferencedObjects (its nearest native one).
	void (*ClassAddReferencedObjects)(UObject* Object, FReferenceCollector& Collector) = nullptr;
	// Whether the nearest native class, or one of its parents, overrides
	// ProcessEvent (callers may skip the virtual call when none does).
	bool bOverridesProcessEvent = false;
	// Whether the class (or a native parent) overrides BeginDestroy or
	// FinishDestroy: the collector only sets the flags UObject's would.
	bool bOverridesBeginDestroy = true;
	bool bOverridesFinishDestroy = true;

	// Script classes: the event overrides of the class and its defaults (see
	// CoreUObjectTestHooks.h). Null for native classes.
	FScriptClassData* ScriptData = nullptr;

protected:
	void RunRegistration() const override;
	UStruct* ResolveSuperStruct() const override;

private:
	friend struct UE::CoreUObject::Private::FTypeRegistry;
	friend class FClassBuilderBase;
	friend UClass* UE::CoreUObject::Private::CreateNativeClass(const UE::CoreUObject::Private::FNativeClassParams&);

	UClass* (*SuperClassFunction)() = nullptr;
	TArray<UFunction*> OwnFunctions;
	// Functions found by name through the class chain (hits only, so a
	// function registered later is still found), cleared when one is added.
	mutable TMap<FName, UFunction*> FunctionsByName;
	TArray<FImplementedInterface> Interfaces;
	void (*RegisterFunction)(UClass* Class) = nullptr;
	mutable bool bCreatingDefaultObject = false;
};

// The native call of a reflected function: runs it on Object (null for a
// static function) with the parameter block Parms. Storage holds the
// function pointer the thunk was made for.
using FNativeFuncThunk = void (*)(UObject* Object, void* Parms, const void* Storage);

// A reflected function: flags, parameters (as properties of the parameter
// block, the return value last) and, for native functions, the call thunk.
class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_UCLASS(UFunction, UStruct)

	UFunction(FName InName, UClass* InOwner, EFunctionFlags InFlags, int32 InParmsSize, int32 InParmsAlignment);
	// A function outside any class (a delegate signature) in a package.
	UFunction(FName InName, const TCHAR* InPackageName, EFunctionFlags InFlags, int32 InParmsSize,
			  int32 InParmsAlignment);
	~UFunction() override;

	EFunctionFlags FunctionFlags = FUNC_None;
	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != FUNC_None; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }

	// Parameters in order; the return value, if any, is the last entry.
	const TArray<FProperty*>& GetParameters() const { return GetOwnProperties(); }
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	// Offset of the return value in the block, or MAX_uint16 without one.
	uint16 ReturnValueOffset = 0xFFFF;
	FProperty* GetReturnProperty() const;
	UClass* GetOwnerClass() const { return OwnerClass; }

	// Builds a parameter block: constructs every parameter with its default.
	void InitializeParms(void* Parms) const;
	void DestroyParms(void* Parms) const;

	// Calls the native implementation, if there is one.
	bool HasNativeThunk() const { return NativeThunk != nullptr; }
	void InvokeNative(UObject* Object, void* Parms) const
	{
		if (NativeThunk != nullptr)
		{
			NativeThunk(Object, Parms, NativeStorage);
		}
	}

	FNativeFuncThunk NativeThunk = nullptr;
	// Bytes of the member-function pointer the thunk calls.
	alignas(16) uint8 NativeStorage[32] = {};

private:
	UClass* OwnerClass;
};

// A reflected enum (UENUM): entries in declaration order with explicit values.
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_UCLASS(UEnum, UField)

	// How the enum was declared in C++, which decides its entries' full names.
	enum class ECppForm
	{
		// enum EFoo { A }; entries are "A".
		Regular,
		// namespace EFoo { enum Type { A }; } entries are "EFoo::A".
		Namespaced,
		// enum class EFoo { A }; entries are "EFoo::A".
		EnumClass,
	};

	UEnum(FName InName, const TCHAR* InPackageName, ECppForm InForm);

	ECppForm GetCppForm() const { return CppForm; }
	void SetCppForm(ECppForm InForm) { CppForm = InForm; }

	// Adds an entry: Name is the short name ("OK"); declaration order is kept.
	// Returns false (and logs "Enum::Name") when the name is already used.
	bool AddEntry(const TCHAR* ShortName, int64 Value, const TCHAR* DisplayName = nullptr);

	// Number of entries (no implicit _MAX entry is added).
	int32 NumEnums() const { return Entries.Num(); }
	// The full name of the entry with Value ("ESteamResult::OK" for enum
	// class and namespaced forms, "OK" for regular ones); NAME_None if none.
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const;
	FName GetNameByIndex(int32 Index) const;
	// The short name of the entry at Index, or empty.
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 Value) const;
	// The value of the entry named Name (short or full), or INDEX_NONE.
	int64 GetValueByName(FName InName) const;
	// The value of the entry whose short name is Name, ignoring case (a full
	// "Enum::Entry" name is accepted too); INDEX_NONE when unknown.
	int64 GetValueByNameString(const FString& InName) const;
	int32 GetIndexByNameString(const FString& InName) const;
	// The display name, or the short name when none was given.
	FText GetDisplayNameTextByValue(int64 Value) const;
	FText GetDisplayNameTextByIndex(int32 Index) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;

	// The C++ name prefix of full names ("ESteamResult").
	FString GenerateFullEnumName(const TCHAR* ShortName) const;

protected:
	void RunRegistration() const;

private:
	friend struct UE::CoreUObject::Private::FTypeRegistry;
	friend UEnum* UE::CoreUObject::Private::CreateNativeEnum(const TCHAR*, const TCHAR*, int32, void (*)(UEnum*),
															 const std::type_info*);
	void ConditionalRegisterEnum() const;
	struct FEntry
	{
		FString ShortName;
		FName FullName;
		int64 Value = 0;
		FString DisplayName;
	};
	ECppForm CppForm;
	TArray<FEntry> Entries;
	void (*RegisterFunction)(UEnum* Enum) = nullptr;
	mutable bool bEnumRegistered = false;
};

// Fills Out with every class deriving from Parent (Parent itself excluded):
// direct children only unless bRecursive.
COREUOBJECT_API void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);
// Every registered or script class.
COREUOBJECT_API void GetAllClasses(TArray<UClass*>& Results);
COREUOBJECT_API void GetAllScriptStructs(TArray<UScriptStruct*>& Results);
COREUOBJECT_API void GetAllEnums(TArray<UEnum*>& Results);

template <typename T>
const T* GetDefault()
{
	return static_cast<const T*>(T::StaticClass()->GetDefaultObject());
}

template <typename T>
T* GetMutableDefault()
{
	return static_cast<T*>(T::StaticClass()->GetDefaultObject());
}

template <typename T>
const T* GetDefault(UClass* Class)
{
	return Class != nullptr ? static_cast<const T*>(Class->GetDefaultObject()) : nullptr;
}

#ifdef WH_COREUOBJECT_ENTRY_CLASS
#include "CoreUObject.h"
#endif
