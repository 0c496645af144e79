/*
 * Implements the base object: construction from the initializer in progress, identity and paths
 * along the chain of outers, lifetime flags, and the running of functions by event. An object's
 * name and outer are also its key in the name registry, and its index leads to its slot in the
 * global object array, where the root, pending-kill and unreachable flags live. The garbage
 * collector works from those slots but also reads copies kept in the object, so the two must
 * change together. Destruction runs in two steps, BeginDestroy and then FinishDestroy, each
 * recorded by a flag.
 */
#include "UObject/Object.h"

#include "ObjectSystem.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Serialization/TaggedPropertySerialization.h"

using namespace UE::CoreUObject::Private;

IMPLEMENT_UCLASS(UObject, "/Script/CoreUObject") {}

namespace
{
// Content classes written in C++ are native but hold script overrides.
// Inline: every object's constructor asks.
inline bool IsNativeWithoutScript(const UClass* Class)
{
	// A null class counts as native. A class with both the native and the compiled-from-blueprint
	// flags does not, because its functions may be overridden by script.
	return Class == nullptr || (Class->IsNative() && !Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
}

// The initializer must be building this very address. An object constructed on the stack, or while
// another object's initializer is current, stops at the check.
const FObjectInitializer& CheckedCurrentInitializer(const UObject* Object)
{
	const FObjectInitializer* const Initializer = GCurrentInitializer;
	checkf(Initializer != nullptr && Initializer->GetObj() == Object,
		   "UObjects are created with NewObject or CreateDefaultSubobject, never directly.");
	return *Initializer;
}
} // namespace

UObject::UObject() : UObject(CheckedCurrentInitializer(this), FCheckedInitializerTag()) {}

// The argument is not used: the current initializer is read and checked instead, so both public
// forms of construction take their identity from the same place.
UObject::UObject(const FObjectInitializer& Initializer)
	: UObject(CheckedCurrentInitializer(this), FCheckedInitializerTag())
{
}

// Type objects need no initializer. Only the name is set here; class, outer, flags and index can
// be filled in later through FObjectSystemInternals.
UObject::UObject(FName TypeName, FTypeObjectTag) : NamePrivate(TypeName) {}

UObject::UObject(const FObjectInitializer& Checked, FCheckedInitializerTag)
	: ObjectFlags(Checked.Flags),
	  InternalIndex(Checked.ObjIndex),
	  bNativeClassCopy(IsNativeWithoutScript(Checked.Class)),
	  ClassPrivate(const_cast<UClass*>(Checked.Class)),
	  NamePrivate(Checked.Name),
	  OuterPrivate(Checked.Outer)
{
}

UObject::~UObject()
{
	// The object owns its overrides; deleting null does nothing, so an object without any needs no
	// test.
	delete InstanceOverrides;
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	FString Result;
	AppendPathName(Result, StopOuter);
	return Result;
}

// Recursion writes the outermost name first. StopOuter and everything above it are left out: for
// an actor in a level in a package, stopping at the package gives "Level:Actor" and stopping at
// the level gives "Actor". A StopOuter that is not in the chain leaves the full path.
void UObject::AppendPathName(FString& Out, const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		// Reached only when the caller asks for a path relative to the object itself, since the
		// recursion ends before it gets to StopOuter.
		Out += TEXT("None");
		return;
	}
	if (OuterPrivate == nullptr)
	{
		// A type used before its registration ran has no outer yet; its
		// package is known by name.
		const UField* const Type = dynamic_cast<const UField*>(this);
		if (Type != nullptr && !Type->GetPackageName().IsEmpty())
		{
			Out += Type->GetPackageName();
			Out += TEXT(".");
		}
	}
	else if (OuterPrivate != StopOuter)
	{
		OuterPrivate->AppendPathName(Out, StopOuter);
		// A sub-object of an object that sits directly in a package uses ':'.
		const bool bOuterIsPackage = OuterPrivate->IsA(UPackage::StaticClass());
		// With package /Game/Map, the path reads "/Game/Map.Level:Actor.Part": Level's outer is
		// the package, so a dot; Actor's outer sits directly in the package, so a colon; Part lies
		// deeper, so a dot again.
		const bool bOuterOuterIsPackage =
			OuterPrivate->OuterPrivate != nullptr && OuterPrivate->OuterPrivate->IsA(UPackage::StaticClass());
		Out += (!bOuterIsPackage && bOuterOuterIsPackage) ? TEXT(":") : TEXT(".");
	}
	NamePrivate.AppendString(Out);
}

FString UObject::GetFullName() const
{
	const FString ClassName = ClassPrivate != nullptr ? ClassPrivate->GetName() : FString(TEXT("None"));
	return ClassName + TEXT(" ") + GetPathName();
}

// An object without an outer is its own outermost. The cast is unchecked, so the result may be
// something other than a package; MarkPackageDirty tests its class for that reason.
UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->OuterPrivate != nullptr)
	{
		Top = Top->OuterPrivate;
	}
	return const_cast<UPackage*>(static_cast<const UPackage*>(Top));
}

// The search starts at the outer, so the object itself is not a candidate even if it is of the
// target class. A null target matches nothing.
UObject* UObject::GetTypedOuter(UClass* Target) const
{
	for (UObject* Outer = OuterPrivate; Outer != nullptr; Outer = Outer->OuterPrivate)
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

// An object is not in itself, and a null Other gives false because the walk ends before comparing
// it.
bool UObject::IsIn(const UObject* Other) const
{
	for (const UObject* Outer = OuterPrivate; Outer != nullptr; Outer = Outer->OuterPrivate)
	{
		if (Outer == Other)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	// Most tests ask for the object's own class: answered without the walk.
	return ClassPrivate != nullptr && SomeBase != nullptr && (ClassPrivate == SomeBase || ClassPrivate->IsChildOf(SomeBase));
}

UWorld* UObject::GetWorld() const
{
	return OuterPrivate != nullptr ? OuterPrivate->GetWorld() : nullptr;
}

bool UObject::MarkPackageDirty() const
{
	UPackage* const Package = GetOutermost();
	// A package does not dirty itself this way. Only this object's own transient flag is tested,
	// not those of its outers.
	if (Package == nullptr || Package == this || HasAnyFlags(RF_Transient) || !Package->IsA(UPackage::StaticClass()))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

void UObject::AddToRoot()
{
	if (FUObjectArray::Get().ObjectToItem(this) != nullptr)
	{
		// The flag is set through the array rather than on the item, because a collection without
		// keep flags visits only the slots the array has noted as root candidates.
		FUObjectArray::Get().SetRootFlags(InternalIndex, EInternalObjectFlags::RootSet);
	}
}

void UObject::RemoveFromRoot()
{
	if (FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this))
	{
		// Clearing on the item is enough: the collector tests the flag again on each candidate
		// slot.
		Item->ClearFlags(EInternalObjectFlags::RootSet);
	}
}

bool UObject::IsRooted() const
{
	const FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this);
	return Item != nullptr && Item->HasAnyFlags(EInternalObjectFlags::RootSet);
}

void UObject::MarkPendingKill()
{
	if (FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this))
	{
		checkf(!Item->HasAnyFlags(EInternalObjectFlags::RootSet), "A rooted object cannot be marked pending kill.");
		Item->SetFlags(EInternalObjectFlags::PendingKill);
		// The collector reads this copy when it follows a reference, and clears the reference if
		// the object is not rooted. A slot flag changed without the copy would go unnoticed there.
		bPendingKillCopy = true;
	}
}

void UObject::ClearPendingKill()
{
	if (FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this))
	{
		Item->ClearFlags(EInternalObjectFlags::PendingKill);
		bPendingKillCopy = false;
	}
}

bool UObject::IsPendingKill() const
{
	// The copy follows the slot's flag (both change only in Mark/ClearPendingKill), and
	// reading it spares a walk over many objects a miss on each one's slot.
	return bPendingKillCopy;
}

bool UObject::IsUnreachable() const
{
	const FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this);
	return Item != nullptr && Item->HasAnyFlags(EInternalObjectFlags::Unreachable);
}

bool UObject::IsPendingKillOrUnreachable() const
{
	// The slot is read here because the unreachable flag, set during the collector's sweep, has no
	// copy in the object.
	const FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this);
	return Item != nullptr && Item->HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
}

bool UObject::IsValidLowLevel() const
{
	const FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(this);
	return Item != nullptr && Item->Object.load(std::memory_order_acquire) == this && ClassPrivate != nullptr;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// Set before the hook runs, so a nested call from inside BeginDestroy returns false instead of
	// starting again.
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	// Marking a rooted object pending kill would trip the check in MarkPendingKill.
	if (!IsRooted())
	{
		MarkPendingKill();
	}
	return true;
}

// CollectGarbage sets this flag itself and skips the call for classes that do not override it, so
// work added here would not run for their objects. The same holds for FinishDestroy.
void UObject::BeginDestroy()
{
	SetFlags(RF_BeginDestroyed);
}

void UObject::FinishDestroy()
{
	SetFlags(RF_FinishDestroyed);
}

void UObject::Serialize(FArchive& Ar)
{
	FTaggedPropertySerializer::SerializeProperties(Ar, ClassPrivate, this);
}

UFunction* UObject::FindFunction(FName InName) const
{
	return ClassPrivate != nullptr ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* const Function = FindFunction(InName);
	checkf(Function != nullptr, "The object's class has no function of that name.");
	return Function;
}

namespace
{
// Whether Object may run a function of Owner, a class other than its own;
// out of line, so the common call (a function of the object's own class)
// stays short.
[[gnu::noinline]] bool CanRunFunctionOf(const UObject* Object, const UClass* Owner, const UFunction* Function)
{
	const UClass* const Class = Object->GetClass();
	if (Class->IsChildOf(Owner) || Class->ImplementsInterface(Owner))
	{
		return true;
	}
	UE_LOG(LogUObject, Error, TEXT("%s cannot run %s: the function belongs to another class."), *Object->GetFullName(),
		   *Function->GetCppName());
	return false;
}
} // namespace

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (Function == nullptr)
	{
		return;
	}
	UClass* const Owner = Function->GetOwnerClass();
	// A function of the object's own class, or one without an owner, passes without the slower
	// test.
	if (Owner != nullptr && Owner != ClassPrivate && !CanRunFunctionOf(this, Owner, Function))
	{
		return;
	}
	// A script override wins over the native body and replaces it entirely. With neither an
	// override nor a thunk, the event does nothing.
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(this, Function->GetFName(), Function->ParmsSize))
	{
		Override->Handler(this, Parms);
		return;
	}
	if (Function->HasNativeThunk())
	{
		Function->InvokeNative(this, Parms);
	}
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* Filename)
{
	// Naming a base class reads that class's section and sets only the properties it knows.
	LoadConfigInto(this, ConfigClass != nullptr ? ConfigClass : ClassPrivate, Filename);
}

bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter)
{
	UObject* const TargetOuter = NewOuter != nullptr ? NewOuter : OuterPrivate;
	// A null name asks for a fresh unique one, so moving an object to another outer without giving
	// a name also renames it.
	const FName TargetName = NewName != nullptr ? FName(NewName) : MakeUniqueObjectName(TargetOuter, ClassPrivate);
	UObject* const Existing = FObjectNameRegistry::Get().Find(TargetOuter, TargetName);
	if (Existing != nullptr && Existing != this)
	{
		return false;
	}
	// The registry hashes an entry by outer and name, so the object must leave under its old
	// identity before either field changes, and be added after both have.
	FObjectNameRegistry::Get().Remove(this);
	NamePrivate = TargetName;
	OuterPrivate = TargetOuter;
	FObjectNameRegistry::Get().Add(this);
	NoteInnerOf(TargetOuter);
	return true;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault,
										 bool bIsRequired, bool bIsTransient)
{
	FObjectInitializer* const Initializer = FObjectInitializer::GetCurrent();
	checkf(Initializer != nullptr, "CreateDefaultSubobject is only allowed inside a constructor.");
	return Initializer->CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired,
											   bIsTransient);
}

void UObject::SetClass(UClass* Class)
{
	ClassPrivate = Class;
	// Recomputed with each class change; otherwise the copy would still describe the former class.
	bNativeClassCopy = IsNativeWithoutScript(Class);
}

bool IsValid(const UObject* Test)
{
	// Reads the object itself, so the pointer must be null or lead to a live object. Unreachable
	// objects are not told apart.
	return Test != nullptr && !Test->IsPendingKill();
}

// Flags are replaced, not merged, and the name registry is not told, unlike in Rename.
void FObjectSystemInternals::SetObjectIdentity(UObject* Object, UClass* Class, FName Name, UObject* Outer,
											   EObjectFlags Flags)
{
	Object->SetClass(Class);
	Object->NamePrivate = Name;
	Object->OuterPrivate = Outer;
	Object->ObjectFlags = Flags;
}

void FObjectSystemInternals::SetInternalIndex(UObject* Object, int32 Index)
{
	// The index must be that of the slot holding this object, since root flags and the collector's
	// reached bits are addressed by it.
	Object->InternalIndex = Index;
}
