// UObject: the base of every reflected, garbage-collected object.
//
// Models the engine's UObject identity (name, outer, class, flags, path),
// liveness (root set, pending kill, destruction hooks) and the virtual hooks
// the object system calls (PostInitProperties, PostLoad, BeginDestroy, ...).
// Objects are created only through NewObject / CreateDefaultSubobject and
// freed only by the garbage collector or at object-system shutdown; their
// C++ destructor runs then. Leaves out: networking, transactions, the
// engine's property-change notifications and object serialisation through
// linkers (Serialize only gets the tagged property pass).
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_OBJECT
#endif

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectSlotState.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

class UWorld;
class UFunction;
class UPackage;
class FArchive;
class FOutputDevice;
class FReferenceCollector;
class FObjectInitializer;
struct FScriptEventOverrides;

class COREUOBJECT_API UObject
{
public:
	using Super = UObject;
	using ThisClass = UObject;
	static UClass* StaticClass();
	static void StaticRegisterReflection(TClassBuilder<UObject>& Builder);

	// Reads the name, outer, class and flags from the initializer of the
	// object under construction; a UObject cannot be constructed otherwise.
	UObject();
	explicit UObject(const FObjectInitializer& Initializer);
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	// Identity.
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// "Outer.Outer.Name" from the package down; a sub-object of an object
	// directly inside a package uses ':' ("/Game/Map.Map:PersistentLevel").
	// StopOuter, when it is in the chain, ends the path before itself.
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	// Appends GetPathName(StopOuter) to Out, without a temporary string.
	void AppendPathName(FString& Out, const UObject* StopOuter = nullptr) const;
	// Class name, a space, then the path name ("KW_Settings /Script/KW_Utils.Default__KW_Settings").
	FString GetFullName() const;
	UObject* GetOuter() const { return OuterPrivate; }
	// The package at the end of the outer chain (the object itself for a package).
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UClass* GetClass() const { return ClassPrivate; }
	// The first outer (itself excluded) of class T or a subclass, or null.
	template <typename T>
	T* GetTypedOuter() const
	{
		return static_cast<T*>(GetTypedOuter(T::StaticClass()));
	}
	UObject* GetTypedOuter(UClass* Target) const;
	// True when Other is somewhere in the outer chain.
	bool IsIn(const UObject* Other) const;

	// True when the object's class is SomeBase or derives from it.
	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	// The world this object lives in: the first outer that answers one, or
	// null. UWorld and the world-aware engine classes override it.
	virtual UWorld* GetWorld() const;

	// Object flags.
	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }
	bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	// The dirty mark of the object's package: counts calls (see UPackage).
	bool MarkPackageDirty() const;

	// Root set: a rooted object and everything it references survive GC.
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;

	// Pending kill: the object is to be destroyed at the next GC; references
	// to it held in reflected properties are cleared then. Weak pointers stop
	// resolving at once. Rooted objects are never collected.
	void MarkPendingKill();
	void ClearPendingKill();
	bool IsPendingKill() const;
	bool IsPendingKillPending() const { return IsPendingKill(); }
	bool IsUnreachable() const;
	bool IsPendingKillOrUnreachable() const;
	// The object occupies a live slot of the object array and has a class.
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const { return IsValidLowLevel(); }

	// Runs BeginDestroy once, then marks the object pending kill; the memory
	// is freed by the next GC. Returns false when it had already begun.
	bool ConditionalBeginDestroy();
	bool HasBegunDestroy() const { return HasAnyFlags(RF_BeginDestroyed); }

	// Reflection lookups on the object's class.
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;

	// Calls a reflected function with a parameter block laid out as its
	// UFunction describes: a script override of this object or its class
	// first, the native function otherwise; a script event without either
	// leaves the block untouched.
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	// Console commands: "Name Arg1 Arg2 ..." calls the function Name of this
	// object when it is an exec function (or any function with
	// bForceCallWithNonExec), each argument read as its parameter's text
	// (quotes keep spaces; missing ones keep their defaults). Returns whether
	// the command was this object's; a bad argument is reported to Ar and the
	// function is not called.
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor,
										 bool bForceCallWithNonExec = false);
	// A console command offered to this object; CallFunctionByNameWithArguments here.
	virtual bool ProcessConsoleExec(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor)
	{
		return CallFunctionByNameWithArguments(Cmd, Ar, Executor);
	}
	// Whether a script event of this object may have a script override:
	// it has handlers of its own, or its class is a script class. Answered
	// from the object alone, so an event's thunk need not reach the class.
	bool MayHaveScriptEventOverrides() const { return InstanceOverrides != nullptr || !bNativeClassCopy; }

	// Loads the Config properties of the object's class section from its
	// config file (see UClass::GetConfigName); values present replace the
	// current ones. Filename overrides the file.
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr);
	void ReloadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr)
	{
		LoadConfig(ConfigClass, Filename);
	}

	// Hooks the object system calls.
	// After construction and property initialisation, for every object (CDOs too).
	virtual void PostInitProperties() {}
	// After loading an object from a package or a fixture.
	virtual void PostLoad() {}
	// Before an object is saved.
	virtual void PreSave(const class ITargetPlatform* TargetPlatform) {}
	// After StaticDuplicateObject has copied this object.
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	// First step of destruction; must call Super. Runs once.
	virtual void BeginDestroy();
	// Last step before the destructor; must call Super.
	virtual void FinishDestroy();
	// Serialises the reflected properties (tagged) and lets the class add its own.
	virtual void Serialize(FArchive& Ar);
	// Reports native references (not visible to reflection) to the collector.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector) {}

	// The engine's rename: a new name and/or outer. Fails (false) when the
	// name is taken under the new outer.
	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr);

	// Only inside a constructor: creates (or, for a class whose initializer
	// was told so, replaces the class of) a named sub-object owned by this
	// object. Sub-objects of an instance start from the matching sub-object of
	// its archetype. Returns null when the initializer was told not to create it.
	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		UClass* const ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(
			CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, /*bIsRequired*/ true, bTransient));
	}
	template <typename TReturnType, typename TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(),
																TClassToConstructByDefault::StaticClass(),
																/*bIsRequired*/ true, bTransient));
	}
	template <typename TReturnType>
	TReturnType* CreateOptionalDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		UClass* const ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(
			CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, /*bIsRequired*/ false, bTransient));
	}
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault,
									bool bIsRequired, bool bIsTransient);

	// Internal: index of the object's slot in the global object array.
	int32 GetUniqueID() const { return InternalIndex; }

protected:
	// Reflection types (UClass, UEnum, ...) are made by the object system
	// without an initializer; it gives them their class and outer later.
	struct FTypeObjectTag
	{
	};
	UObject(FName TypeName, FTypeObjectTag);

private:
	friend class FUObjectArray;
	friend class FObjectInitializer;
	friend struct FObjectSystemInternals;

	// Every member is set once from the checked initializer, not first to its
	// default: this runs for each new object.
	struct FCheckedInitializerTag
	{
	};
	UObject(const FObjectInitializer& Checked, FCheckedInitializerTag);
	void SetClass(UClass* Class);

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	// The number of the last collection that reached this object, and a copy
	// of the slot's pending-kill flag: the collector follows references with
	// the object's own memory and touches its slot only in the sweep.
	uint32 ReachedInCollection = 0;
	bool bPendingKillCopy = false;
	// Whether the class is native (or not set yet), kept with the object for
	// MayHaveScriptEventOverrides; an object's class never changes.
	bool bNativeClassCopy = true;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	FScriptEventOverrides* InstanceOverrides = nullptr;
};

// A pointer that is non-null and not pending kill.
COREUOBJECT_API bool IsValid(const UObject* Test);

// Native delegates bound with BindUObject/AddUObject hold objects weakly:
// once the object is destroyed or pending kill the binding no longer runs.
// The binding keeps the object's slot and serial number, so each call checks
// them in place rather than looking the object up. A slot without an object
// (serial number 0) is not kept, so a kept slot's serial number is never 0.
template <typename T>
requires std::is_base_of_v<UObject, T>
struct TDelegateObjectLiveness<T>
{
	explicit TDelegateObjectLiveness(T* InObject) : Object(InObject)
	{
		const FUObjectSlotState* const Found = FUObjectSlotState::Find(InObject);
		SerialNumber = Found != nullptr ? Found->SerialNumber.load(std::memory_order_acquire) : 0;
		Slot = SerialNumber != 0 ? Found : nullptr;
	}
	bool IsAlive() const { return Slot != nullptr && Slot->IsLiveWithSerial(SerialNumber); }
	T* Get() const { return IsAlive() ? Object : nullptr; }

	T* Object;
	const FUObjectSlotState* Slot = nullptr;
	int32 SerialNumber = 0;
};

#ifdef WH_COREUOBJECT_ENTRY_OBJECT
#include "CoreUObject.h"
#endif
