// Creating, finding and loading objects, and the object system's lifetime.
//
// Models the engine's UObjectGlobals.h: NewObject with the class default
// object (or a template) as the source of initial property values,
// FObjectInitializer for constructors, unique default names, lookup by path,
// a synchronous load through a replaceable loader, duplication and garbage
// collection. Leaves out: linkers and real package files (loading is a hook),
// async loading beyond LoadPackageAsync's queue, archetype instancing graphs.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_UOBJECTGLOBALS
#endif

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

// Starts the object system: registers every type queued so far, package by
// package, and makes the transient package. Call after the configuration is
// loaded (class default objects read their config when they are first
// created). Idempotent.
COREUOBJECT_API void InitUObject();
// Registers the types queued since the last call (statically linked modules
// all queue theirs before main, so one call at start-up covers them) and
// marks the object system as started.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();
// Creates the class default object of every registered class that can have
// one (the engine does this at start-up).
COREUOBJECT_API void CreateAllClassDefaultObjects();
// Destroys every object, class default objects, script classes and the
// transient package included (BeginDestroy, FinishDestroy, destructor), after
// resetting the asset store.
// Native types and their /Script packages stay, so the object system can be
// started again (a test booting a second engine gets fresh default objects
// with the new configuration).
COREUOBJECT_API void ShutdownUObject();
// True between InitUObject and ShutdownUObject.
COREUOBJECT_API bool UObjectInitialized();

// Reachability garbage collection: objects not reachable from the root set
// (rooted objects, class default objects, native types) through reflected
// references and AddReferencedObjects are destroyed; references to pending-
// kill objects found on the way are cleared, and a pending-kill object held as
// a set element or a map key is removed from its container (its slot joins
// the free list and is reused like any freed slot). KeepFlags keeps objects
// with any of those flags as extra roots. The cost follows the live objects
// plus the garbage: neither the number of objects sharing a name nor the
// highest object count ever reached adds to it.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
// Number of live objects (for tests and statistics).
COREUOBJECT_API int32 GetNumLiveObjects();

// The package for objects without a real one ("/Engine/Transient"); rooted.
COREUOBJECT_API UPackage* GetTransientPackage();
// Finds or creates the package with that long name.
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);

// Everything NewObject needs to know, in the engine's order.
struct FStaticConstructObjectParameters
{
	explicit FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}

	const UClass* Class;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	// Source of the initial property values; the class default object when null.
	UObject* Template = nullptr;
};

// Creates an object (see NewObject). Null when the class is abstract, when
// Name is taken under Outer by an object of another class, or when the class
// cannot be constructed.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

// Creates an object of Class (a subclass of T) inside Outer (the transient
// package when null). Initial values of every reflected property come from
// Template, or from the class default object; object references are copied
// as references. An abstract class gives null. When Name is given and an
// object of exactly that class already has it under Outer, that object is
// destroyed and re-created in place (same address); when an object of
// another class has it, null is returned and an error logged. Without a name
// the object gets MakeUniqueObjectName(Outer, Class).
template <typename T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
			 UObject* Template = nullptr)
{
	if (Class == nullptr)
	{
		Class = T::StaticClass();
	}
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <typename T>
T* NewObject(UObject* Outer = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <typename T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

// BaseName_N with the class's running counter, never BaseName alone, and
// never a name already used under Outer. BaseName defaults to the class's
// name.
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// Finds an object by path. Outer null: Name is a full path
// ("/Script/KW_Utils.KW_Settings", "/Game/Maps/Sub.Sub:PersistentLevel").
// Outer ANY_PACKAGE: Name is a short object name searched everywhere.
// Otherwise Name is relative to Outer. Class null accepts any class; else
// the object must be of that class or a subclass. bExactClass asks for the
// class itself.
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name,
										  bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName,
											  bool bExactClass = false);

// Finds the object, or asks the loader hook to load it. Null when neither
// succeeds. Accepts "Class'/Path.Obj'" export text as well.
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name,
										  const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);
COREUOBJECT_API UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name,
										const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);

// The loader behind StaticLoadObject for objects not in memory: given a full
// object path, returns the loaded object or null. The default serves from
// the asset store (UObject/AssetStore.h). Installing a hook returns the one
// it replaces, so a test fixture can chain to it and put it back; null puts
// the default back.
using FObjectLoaderHook = UObject* (*)(const UClass* Class, const FString& ObjectPath);
COREUOBJECT_API FObjectLoaderHook SetObjectLoaderHook(FObjectLoaderHook Hook);

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

template <typename T>
T* FindObjectFast(UObject* Outer, FName Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, bExactClass));
}

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}

template <typename T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

namespace EAsyncLoadingResult
{
enum Type
{
	Failed,
	Succeeded,
	Canceled,
};
}

// Completion of LoadPackageAsync: the requested name, the package (null on
// failure) and the result.
DECLARE_DELEGATE_ThreeParams(FLoadPackageAsyncDelegate, const FName& /*PackageName*/, UPackage* /*LoadedPackage*/,
							 EAsyncLoadingResult::Type /*Result*/);

// Loads a package by long name ("/Game/Maps/Sub") now: the package the
// package loader hook provides, else the package already in memory, else
// null. Outer and LoadFlags are accepted for the engine's signature and
// ignored.
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags = 0);

// Requests a package by long name ("/Game/Maps/Sub"). It completes during a
// later ProcessAsyncLoading (never inside this call) as LoadPackage would
// load it then, with InPackageFlags added when the package is built; with
// Failed when there is no such package. A request waits the global delay or
// the package's own asset-store delay, whichever is longer. Returns the
// request id.
COREUOBJECT_API int32 LoadPackageAsync(const FString& InName, FLoadPackageAsyncDelegate InCompletionDelegate = {},
									   int32 InPackagePriority = 0, uint32 InPackageFlags = 0);
// Completes the requests that have waited their delay; the engine loop calls
// it once per frame. Completion delegates may issue new requests.
COREUOBJECT_API void ProcessAsyncLoading();
// Completes every pending request now.
COREUOBJECT_API void FlushAsyncLoading();
COREUOBJECT_API int32 GetNumAsyncPackages();
// How many ProcessAsyncLoading calls a new request waits (1 by default:
// the next one); for tests of slow loads.
COREUOBJECT_API void SetAsyncLoadingDelay(int32 NumCalls);
// The loader behind LoadPackage and LoadPackageAsync, asked before the
// packages in memory so that a package is built on its first load even when
// an empty one of that name exists. The default serves from the asset store;
// installing a hook returns the one it replaces, null puts the default back.
using FPackageLoaderHook = UPackage* (*)(const FString& PackageName, uint32 PackageFlags);
COREUOBJECT_API FPackageLoaderHook SetPackageLoaderHook(FPackageLoaderHook Hook);

enum class EDuplicateMode
{
	Normal,
	World,
	PIE,
};

// A deep copy of Source, of the same class, in DestOuter (the source's outer
// when null), named DestName or a unique name; flags within FlagMask are
// kept. Sub-objects owned by Source are duplicated with it and references to
// them retargeted. PostDuplicate runs on every copy.
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter,
											   const FName DestName = NAME_None, EObjectFlags FlagMask = RF_AllFlags,
											   UClass* DestClass = nullptr,
											   EDuplicateMode DuplicateMode = EDuplicateMode::Normal);

template <typename T>
T* DuplicateObject(const T* SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	return static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name));
}

// The class default object of T, created on first use.
template <typename T>
const T* GetDefault();
template <typename T>
T* GetMutableDefault();
template <typename T>
const T* GetDefault(UClass* Class);

// The initializer of the object under construction. A constructor taking
// `const FObjectInitializer&` gets it; other constructors reach it through
// FObjectInitializer::Get().
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, const UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags,
					   UObject* InArchetype);
	~FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	// The initializer of the innermost object under construction on this
	// thread; stops the program when called outside a constructor.
	static FObjectInitializer& Get();
	// As Get, or null outside a constructor.
	static FObjectInitializer* GetCurrent();

	UObject* GetObj() const { return Obj; }
	const UClass* GetClass() const { return Class; }
	// The object whose values initialise this one (template or class default object).
	UObject* GetArchetype() const { return Archetype; }

	// Creates a named sub-object of Outer (the object under construction).
	template <typename T>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectName, T::StaticClass(), T::StaticClass(),
													  /*bIsRequired*/ true, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, const UClass* ReturnType,
									const UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const;

	// For a derived constructor's call to its parent's: the sub-object named
	// SubobjectName is created with class T instead (T must derive from the
	// class the parent asks for, else the parent's class is used and an error
	// logged).
	template <typename T>
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
	}
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, const UClass* Class) const;
	// The sub-object named SubobjectName is not created (an optional one only).
	const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

	// Internal: the object-array slot reserved for the object.
	void SetObjectIndex(int32 Index) { ObjIndex = Index; }

private:
	friend class UObject;
	struct FOverride
	{
		FName Name;
		const UClass* Class;
	};

	UObject* Obj;
	const UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	UObject* Archetype;
	int32 ObjIndex = INDEX_NONE;
	FObjectInitializer* Previous;
	mutable TArray<FOverride> SubobjectOverrides;
};

#ifdef WH_COREUOBJECT_ENTRY_UOBJECTGLOBALS
#include "CoreUObject.h"
#endif
