/*
 * Creates, names, finds, loads, duplicates and shuts down objects. Creation goes through
 * StaticConstructObject_Internal, which picks a name, a template and memory, runs the constructor
 * under an FObjectInitializer, registers the object and then copies the template's values.
 * Constructors reach the initializer through a per-thread chain and use it to create their default
 * sub-objects, which re-enters the same function. Lookups go through the name registry by outer
 * and name, and loading tries a lookup before it calls the loader hook. Types must be registered
 * before use, and shutdown clears the global state so that the system can start again.
 */
#include "UObject/UObjectGlobals.h"

#include "ObjectMemoryPool.h"
#include "ObjectSystem.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"

using namespace UE::CoreUObject::Private;

namespace
{
UObject* LoadFromAssetStore(const UClass* Class, const FString& ObjectPath)
{
	return FAssetStore::Get().LoadObject(Class, ObjectPath);
}

// Called without a null test, so it must not become null; SetObjectLoaderHook puts this default
// back when it is given null.
FObjectLoaderHook GObjectLoaderHook = &LoadFromAssetStore;
UPackage* GTransientPackage = nullptr;
bool GObjectSystemInitialized = false;

// Retargets references to a template's sub-objects to the copy's
// sub-objects of the same name.
class FSubobjectRemapper final : public FReferenceCollector
{
public:
	FSubobjectRemapper(const UObject* InSource, UObject* InDest) : Source(InSource), Dest(InDest) {}

	// Only objects directly inside Source are retargeted. A reference stays as it is when Dest has
	// no object of that name.
	void AddReferencedObject(UObject*& Object, const UObject*) override
	{
		if (Object != nullptr && Object->GetOuter() == Source)
		{
			if (UObject* const Mine = FObjectNameRegistry::Get().Find(Dest, Object->GetFName()))
			{
				Object = Mine;
			}
		}
	}

private:
	const UObject* Source;
	UObject* Dest;
};

void DetectBitfields(UObject* Object, const UClass* Class)
{
	// A property is examined until its bit is known, so later objects of the class skip the work.
	// A failure is reported to the type registry and does not stop the construction.
	for (FBoolProperty* Bool : Class->GetRuntimeInfo().BitfieldBooleans)
	{
		if (Bool->NeedsBitDetection())
		{
			FString Error;
			if (!Bool->DetectBit(Object, Class->GetPropertiesSize(), Error))
			{
				FTypeRegistry::Get().ReportError(Bool->GetQualifiedName() + TEXT(": ") + Error);
			}
		}
	}
}

// NextUniqueNameCandidate(Class, NAME_None) for a class, without the call.
FName NextGeneratedName(UClass* Class)
{
	// The counter gives names such as Door_0 and Door_1. It never steps back, so a name can still
	// be taken only if something else used it first.
	return FName(Class->GetFName(), NAME_EXTERNAL_TO_INTERNAL(Class->ClassUnique++));
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Out)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// This visits every slot of the object array, so its cost grows with the total number of
	// objects, not with the number of inner ones. A slot without an object holds null.
	for (int32 Index = 0; Index < Array.GetObjectArrayNum(); ++Index)
	{
		UObject* const Object = Array.IndexToItem(Index)->Object.load(std::memory_order_acquire);
		if (Object != nullptr && Object->GetOuter() == Outer)
		{
			Out.Add(Object);
		}
	}
}
} // namespace

namespace UE::CoreUObject::Private
{
// Each thread has its own chain, so constructors running on different threads do not see each
// other's initializer.
constinit thread_local FObjectInitializer* GCurrentInitializer = nullptr;
} // namespace UE::CoreUObject::Private

FObjectInitializer::FObjectInitializer(UObject* InObj, const UClass* InClass, UObject* InOuter, FName InName,
									   EObjectFlags InFlags, UObject* InArchetype)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Archetype(InArchetype),
	  Previous(GCurrentInitializer)
{
	// Initializers form a stack linked by Previous: a sub-object made inside a constructor puts
	// its own on top, and the destructor uncovers the outer one again. They must therefore be
	// destroyed in reverse order.
	GCurrentInitializer = this;
}

FObjectInitializer::~FObjectInitializer()
{
	GCurrentInitializer = Previous;
}

FObjectInitializer& FObjectInitializer::Get()
{
	checkf(GCurrentInitializer != nullptr, "FObjectInitializer::Get is only valid inside a constructor.");
	return *GCurrentInitializer;
}

FObjectInitializer* FObjectInitializer::GetCurrent()
{
	return GCurrentInitializer;
}

const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, const UClass* InClass) const
{
	SubobjectOverrides.Add(FOverride{SubobjectName, InClass});
	return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
	// A null class is the mark for "leave it out", which CreateDefaultSubobject tells apart from a
	// replacement class.
	SubobjectOverrides.Add(FOverride{SubobjectName, nullptr});
	return *this;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectFName, const UClass* ReturnType,
													const UClass* ClassToCreateByDefault, bool bIsRequired,
													bool bIsTransient) const
{
	const UClass* ClassToCreate = ClassToCreateByDefault;
	for (const FOverride& Override : SubobjectOverrides)
	{
		if (Override.Name != SubobjectFName)
		{
			continue;
		}
		if (Override.Class == nullptr)
		{
			// An optional sub-object is left out by returning null, so the calling constructor
			// must expect that. A required one is created anyway, after the error.
			if (!bIsRequired)
			{
				return nullptr;
			}
			UE_LOG(LogUObject, Error, TEXT("%s: the required sub-object %s cannot be left out."),
				   *InOuter->GetClass()->GetName(), *SubobjectFName.ToString());
		}
		else if (Override.Class->IsChildOf(ReturnType))
		{
			ClassToCreate = Override.Class;
		}
		else
		{
			UE_LOG(LogUObject, Error, TEXT("%s: %s does not derive from %s; the sub-object %s keeps its class."),
				   *InOuter->GetClass()->GetName(), *Override.Class->GetName(), *ReturnType->GetName(),
				   *SubobjectFName.ToString());
		}
	}
	EObjectFlags SubobjectFlags = RF_DefaultSubObject | (Flags & (RF_Transient | RF_Public));
	// Sub-objects of a class default object or an archetype serve as templates themselves, and are
	// marked accordingly.
	if (Flags & (RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		SubobjectFlags |= RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	UObject* SubobjectTemplate = nullptr;
	if (Archetype != nullptr)
	{
		// The matching sub-object of the outer's template supplies the values, so changes made to
		// it there carry over to the new one.
		SubobjectTemplate = FObjectNameRegistry::Get().Find(Archetype, SubobjectFName);
		// When an override asks for a class more derived than the template's sub-object, that
		// template is dropped and the new sub-object starts from its own class's default object.
		if (SubobjectTemplate != nullptr && !SubobjectTemplate->GetClass()->IsChildOf(ClassToCreate))
		{
			SubobjectTemplate = nullptr;
		}
	}
	FStaticConstructObjectParameters Params(ClassToCreate);
	Params.Outer = InOuter;
	Params.Name = SubobjectFName;
	Params.SetFlags = SubobjectFlags;
	Params.Template = SubobjectTemplate;
	return StaticConstructObject_Internal(Params);
}

// Returns null for a null class, an abstract class, a class without a constructor function, or a
// name held by an object of another class. An existing object of the same name, outer and class is
// destroyed and rebuilt at its address, so a caller that wants to keep it has to pick another name
// first, as StaticDuplicateObject does.
UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* const Class = const_cast<UClass*>(Params.Class);
	if (Class == nullptr)
	{
		return nullptr;
	}
	if (!Class->IsRegistered())
	{
		Class->ConditionalRegister();
	}
	const EObjectFlags Flags = Params.SetFlags;
	const bool bIsDefaultObject = (Flags & RF_ClassDefaultObject) != RF_NoFlags;
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefaultObject)
	{
		UE_LOG(LogUObject, Warning, TEXT("Cannot create an object of the abstract class %s."), *Class->GetName());
		return nullptr;
	}
	if (Class->ClassConstructor == nullptr)
	{
		UE_LOG(LogUObject, Warning, TEXT("The class %s cannot be constructed."), *Class->GetName());
		return nullptr;
	}

	UObject* Outer = Params.Outer;
	// Packages keep a null outer. Giving them the transient package would make creating that
	// package ask for itself without end.
	if (Outer == nullptr && !Class->GetRuntimeInfo().bInstancesArePackages)
	{
		Outer = GTransientPackage != nullptr ? GTransientPackage : GetTransientPackage();
	}

	FObjectNameRegistry& Registry = FObjectNameRegistry::Get();
	FUObjectArray& Array = FUObjectArray::Get();
	FName Name = Params.Name;
	UObject* Existing = nullptr;
	const bool bNameToMake = Name.IsNone();
	if (bNameToMake)
	{
		// The first candidate is checked once the memory is there: fetching
		// its place in the registry overlaps the allocation.
		Name = NextGeneratedName(Class);
		Registry.Prefetch(Outer, Name);
	}
	else
	{
		Existing = Registry.Find(Outer, Name);
		// The class has to match exactly because the new object reuses the old one's memory, which
		// has the size and alignment of that class.
		if (Existing != nullptr && Existing->GetClass() != Class)
		{
			UE_LOG(LogUObject, Error, TEXT("Cannot replace %s with an object of class %s: the name is taken."),
				   *Existing->GetFullName(), *Class->GetName());
			return nullptr;
		}
	}

	const bool bExplicitTemplate = Params.Template != nullptr;
	UObject* Template = Params.Template;
	// Ordinary objects start from their class's default object, which is created here if it does
	// not exist yet. A native class's default object gets no template and keeps what its
	// constructor set.
	if (Template == nullptr && !bIsDefaultObject)
	{
		Template = Class->ClassDefaultObject != nullptr ? Class->ClassDefaultObject : Class->GetDefaultObject();
	}
	else if (Template == nullptr && !Class->IsNative())
	{
		// A script class's default object starts from its parent's.
		Template = Class->GetSuperClass() != nullptr ? Class->GetSuperClass()->GetDefaultObject() : nullptr;
	}

	void* Memory = nullptr;
	int32 Index = INDEX_NONE;
	if (Existing != nullptr)
	{
		// Re-created in place: same address and slot, so pointers and weak
		// pointers to it now see the new object.
		Existing->ConditionalBeginDestroy();
		Existing->FinishDestroy();
		Index = Existing->GetUniqueID();
		// Unregistered before the destructor runs, while the object still has its name and outer.
		Registry.Remove(Existing);
		Existing->~UObject();
		Memory = Existing;
		// The constructor must not find the old object's values in the reused memory.
		std::memset(Memory, 0, size_t(Class->GetPropertiesSize()));
		// The slot is kept, so marks left by the old object would otherwise make the new one count
		// as pending kill or unreachable.
		Array.IndexToItem(Index)->ClearFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
	}
	else
	{
		Memory = FObjectMemoryPool::Allocate(SIZE_T(Class->GetPropertiesSize()), SIZE_T(Class->GetMinAlignment()));
		Index = Array.AllocateIndex(static_cast<UObject*>(Memory));
	}
	// Slots never move: the registry links the object's without looking it up again.
	FUObjectItem& Slot = Array.ItemAt(Index);
	Slot.bKeepsBaseBeginDestroy = !Class->bOverridesBeginDestroy;
	FObjectNameRegistry::FVacancy Vacancy;
	// Only generated names are retried: if Door_4 is taken, Door_5 is tried next. The search also
	// fills in Vacancy, which the later Add uses as the place for the name.
	while (bNameToMake && Registry.Find(Outer, Name, Vacancy) != nullptr)
	{
		Name = NextGeneratedName(Class);
	}

	UObject* const Object = static_cast<UObject*>(Memory);
	{
		// The block ends the initializer's life right after the constructor, so
		// FObjectInitializer::Get stops returning it before any later step runs. Template is
		// passed on as the archetype in which default sub-objects look up their own templates.
		FObjectInitializer Initializer(Object, Class, Outer, Name, Flags, Template);
		Initializer.SetObjectIndex(Index);
		Class->ClassConstructor(Initializer, Memory);
	}
	// The constructor's sub-objects, if any, changed the registry since the search: Add sees that.
	Registry.Add(Object, Slot, Vacancy);
	NoteInnerOf(Outer);
	if (bNameToMake)
	{
		// Objects of a class often come in runs: the next group of names is fetched now.
		Registry.PrefetchLaterInRun(Outer, Name);
	}
	if (bIsDefaultObject)
	{
		// Set before the steps below, so an object of this class made during them takes this one
		// as its template instead of asking for another default object.
		Class->ClassDefaultObject = Object;
		if (Class->IsNative())
		{
			Array.SetRootFlags(Index, EInternalObjectFlags::NativeDefaultObject);
		}
	}

	if (!Class->GetRuntimeInfo().BitfieldBooleans.IsEmpty())
	{
		DetectBitfields(Object, Class);
	}
	if (Template != nullptr)
	{
		// Common is the class whose properties both objects have. If the template's class is the
		// same or derived, that is Class; if the template is of a parent class, only the parent's
		// properties are copied; unrelated classes give null.
		const UClass* Common = Class;
		if (Template->GetClass() != Class && !Template->GetClass()->IsChildOf(Class))
		{
			Common = Class->IsChildOf(Template->GetClass()) ? Template->GetClass() : nullptr;
		}
		if (Common != nullptr)
		{
			// Values from the class default object leave transient properties
			// at their constructor values, as the engine does; an explicit
			// template copies everything.
			CopyPropertiesForInit(Object, Template, Common, /*bSkipTransient*/ !bExplicitTemplate,
								  /*bSourceMayHaveInners*/ !Template->HasAnyFlags(RF_ClassDefaultObject) ||
									  Template->GetClass()->bDefaultObjectHasInners);
		}
		else
		{
			UE_LOG(LogUObject, Warning, TEXT("The template %s is not related to %s; its values were not copied."),
				   *Template->GetFullName(), *Class->GetName());
		}
	}
	// The order decides which value wins: the parent's values come first, the script defaults
	// replace them, and config is loaded last.
	if (bIsDefaultObject && Class->ScriptData != nullptr)
	{
		ApplyScriptClassDefaults(Class, Object);
	}
	if (bIsDefaultObject && Class->HasAnyClassFlags(CLASS_Config))
	{
		LoadConfigInto(Object, Class, nullptr);
	}
	// Runs after the template, script and config values are in, so an override of it sees the
	// values the object starts with.
	Object->PostInitProperties();
	return Object;
}

// The name is free when returned but is not reserved. It should be used before anything else can
// take it.
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	for (;;)
	{
		const FName Candidate = NextUniqueNameCandidate(Class, BaseName);
		if (FObjectNameRegistry::Get().Find(Outer, Candidate) == nullptr)
		{
			return Candidate;
		}
	}
}

namespace UE::CoreUObject::Private
{
FName NextUniqueNameCandidate(const UClass* Class, FName BaseName)
{
	static const FName NAME_Object(TEXT("Object"));
	static int32 ClasslessCounter = 0;
	// A number on the base name is dropped: "Door_7" with the counter at 2 gives "Door_2". Without
	// a base name the class's name is used, or "Object" if there is no class either.
	const FName Base = BaseName.IsNone() ? (Class != nullptr ? Class->GetFName() : NAME_Object)
										 : FName(BaseName, NAME_NO_NUMBER_INTERNAL);
	// This is the counter that NextGeneratedName uses too, so both ways of naming draw from one
	// sequence per class.
	const int32 Number = Class != nullptr ? const_cast<UClass*>(Class)->ClassUnique++ : ClasslessCounter++;
	return FName(Base, NAME_EXTERNAL_TO_INTERNAL(Number));
}
} // namespace UE::CoreUObject::Private

namespace
{
bool ClassMatches(const UObject* Object, const UClass* Class, bool bExactClass)
{
	// A null class means no restriction, so callers can pass an optional filter straight through.
	if (Class == nullptr)
	{
		return true;
	}
	return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
}

// Walks "A.B:C" from Outer (null for a full path starting at a package).
UObject* ResolvePath(UObject* Outer, const FString& Path)
{
	int32 Start = 0;
	UObject* Current = Outer;
	if (Outer == nullptr)
	{
		int32 End = Start;
		while (End < Path.Len() && Path[End] != '.' && Path[End] != ':')
		{
			++End;
		}
		// A full path starts at a package, which has a null outer. For "/Game/A.B:C" this finds
		// "/Game/A"; the loop below then takes "B" and "C", treating dot and colon alike.
		Current = FObjectNameRegistry::Get().Find(nullptr, FName(Path.Mid(0, End)));
		Start = End + 1;
		if (End >= Path.Len())
		{
			return Current;
		}
	}
	while (Current != nullptr && Start <= Path.Len())
	{
		int32 End = Start;
		while (End < Path.Len() && Path[End] != '.' && Path[End] != ':')
		{
			++End;
		}
		// An empty segment, as in "A..B" or after a trailing dot, makes the whole path fail. The
		// loop runs up to Start equal to the length so that the trailing case ends here as well.
		if (End == Start)
		{
			return nullptr;
		}
		Current = FObjectNameRegistry::Get().Find(Current, FName(Path.Mid(Start, End - Start)));
		if (End >= Path.Len())
		{
			break;
		}
		Start = End + 1;
	}
	return Current;
}

FString StripExportText(const TCHAR* Name)
{
	FString Path(Name);
	Path.TrimStartAndEndInline();
	int32 Quote = INDEX_NONE;
	if (Path.FindChar('\'', Quote) && Path.EndsWith(TEXT("'")))
	{
		// In "Texture'A.B'" the first quote is at 7 and the length is 12, so 3 characters from
		// position 8 are kept: "A.B".
		Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
	}
	else if (Path.Len() >= 2 && Path.StartsWith(TEXT("\"")) && Path.EndsWith(TEXT("\"")))
	{
		Path = Path.Mid(1, Path.Len() - 2);
	}
	return Path;
}
} // namespace

UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
	UObject* const Found = FObjectNameRegistry::Get().Find(InOuter, InName);
	return Found != nullptr && ClassMatches(Found, Class, bExactClass) ? Found : nullptr;
}

// Searches only objects in memory. A null outer means a full path, another outer a path relative
// to it, and ANY_PACKAGE accepts either a full path or a bare object name.
UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	if (Name == nullptr || *Name == 0)
	{
		return nullptr;
	}
	const FString Path = StripExportText(Name);
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		return nullptr;
	}
	UObject* Found = nullptr;
	if (InOuter == ANY_PACKAGE)
	{
		if (Path.StartsWith(TEXT("/")))
		{
			Found = ResolvePath(nullptr, Path);
		}
		else
		{
			TArray<UObject*> Candidates;
			FObjectNameRegistry::Get().FindAll(FName(Path), Candidates);
			for (UObject* Candidate : Candidates)
			{
				// Several objects can share a bare name. The lowest index wins, so the result does
				// not depend on the order in which the registry lists them.
				if (ClassMatches(Candidate, Class, bExactClass) &&
					(Found == nullptr || Candidate->GetUniqueID() < Found->GetUniqueID()))
				{
					Found = Candidate;
				}
			}
			return Found;
		}
	}
	else
	{
		Found = ResolvePath(InOuter, Path);
	}
	return Found != nullptr && ClassMatches(Found, Class, bExactClass) ? Found : nullptr;
}

FObjectLoaderHook SetObjectLoaderHook(FObjectLoaderHook Hook)
{
	// The previous hook is returned so that a caller can put it back later.
	const FObjectLoaderHook Previous = GObjectLoaderHook;
	GObjectLoaderHook = Hook != nullptr ? Hook : &LoadFromAssetStore;
	return Previous;
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR*, uint32)
{
	if (UObject* const Found = StaticFindObject(Class, InOuter, Name))
	{
		return Found;
	}
	if (Name == nullptr)
	{
		return nullptr;
	}
	FString Path = StripExportText(Name);
	if (InOuter != nullptr && InOuter != ANY_PACKAGE)
	{
		// The loader takes a full path, so a name relative to an outer is joined to it: "B" in
		// "/Game/A" becomes "/Game/A.B".
		Path = InOuter->GetPathName() + TEXT(".") + Path;
	}
	UObject* const Loaded = GObjectLoaderHook(Class, Path);
	// The hook can be replaced, so the class of what it returns is checked here and not taken for
	// granted.
	if (Loaded == nullptr || !ClassMatches(Loaded, Class, false))
	{
		// As the engine does: a load that finds nothing says so, so that a missing asset is never silent.
		UE_LOG(LogUObject, Warning, TEXT("Failed to find object '%s %s'"),
			   Class != nullptr ? *Class->GetName() : TEXT("Object"), *Path);
		return nullptr;
	}
	return Loaded;
}

UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename,
						uint32 LoadFlags)
{
	// The cast is valid because StaticLoadObject returns null for an object that is not a UClass.
	// BaseClass is tested separately, as it concerns the class that was found and not the class of
	// that object.
	UClass* const Class =
		static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags));
	return Class != nullptr && (BaseClass == nullptr || Class->IsChildOf(BaseClass)) ? Class : nullptr;
}

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName,
							   EObjectFlags FlagMask, UClass* DestClass, EDuplicateMode)
{
	if (SourceObject == nullptr)
	{
		return nullptr;
	}
	UClass* const Class = DestClass != nullptr ? DestClass : SourceObject->GetClass();
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = DestOuter != nullptr ? DestOuter : SourceObject->GetOuter();
	Params.Name = DestName;
	// State that belongs to the source alone, being a class default object or being destroyed, is
	// not handed to the copy whatever the mask says.
	Params.SetFlags =
		SourceObject->GetFlags() & FlagMask & ~(RF_ClassDefaultObject | RF_BeginDestroyed | RF_FinishDestroyed);
	Params.Template = const_cast<UObject*>(SourceObject);
	if (!DestName.IsNone() && FObjectNameRegistry::Get().Find(Params.Outer, DestName) != nullptr)
	{
		// A taken name gives way to a generated one. Passing it on would replace an existing
		// object of the same class instead of adding a copy.
		Params.Name = NAME_None;
	}
	UObject* const Copy = StaticConstructObject_Internal(Params);
	if (Copy == nullptr)
	{
		return nullptr;
	}
	// Inner objects of the source that are not default sub-objects of the
	// copy are duplicated with it; default ones take the source's values.
	TArray<UObject*> Inners;
	GetObjectsWithOuter(SourceObject, Inners);
	for (UObject* Inner : Inners)
	{
		if (Inner->IsPendingKill())
		{
			continue;
		}
		// The copy's constructor may already have made a sub-object of this name. It takes the
		// inner object's values only if its class is the same or derived, and otherwise keeps its
		// own.
		if (UObject* const Mine = FObjectNameRegistry::Get().Find(Copy, Inner->GetFName()))
		{
			if (Mine->GetClass()->IsChildOf(Inner->GetClass()))
			{
				CopyPropertiesForInit(Mine, Inner, Inner->GetClass(), false);
			}
			continue;
		}
		// Recursion copies the whole tree below the source, each object keeping its name under its
		// new outer.
		StaticDuplicateObject(Inner, Copy, Inner->GetFName(), FlagMask, nullptr, EDuplicateMode::Normal);
	}
	// The copied values still point at the source's inner objects. This can only be done once the
	// copy's own inner objects exist, because they are found by name, and it comes before
	// PostDuplicate so that the hook sees the new references.
	RetargetSubobjectReferences(Copy, SourceObject, Copy->GetClass());
	Copy->PostDuplicate(false);
	return Copy;
}

UPackage* GetTransientPackage()
{
	if (GTransientPackage == nullptr)
	{
		GTransientPackage = CreatePackage(TEXT("/Engine/Transient"));
		// Kept in the root set because GTransientPackage is a plain pointer, which would dangle if
		// the package were collected.
		GTransientPackage->AddToRoot();
	}
	return GTransientPackage;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	const FName Name(PackageName);
	if (UObject* const Existing = FObjectNameRegistry::Get().Find(nullptr, Name))
	{
		// A name held by something other than a package gives null, so callers have to test the
		// result.
		return Existing->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(Existing) : nullptr;
	}
	FStaticConstructObjectParameters Params(UPackage::StaticClass());
	Params.Name = Name;
	Params.SetFlags = RF_Public;
	UPackage* const Package = static_cast<UPackage*>(StaticConstructObject_Internal(Params));
	// Packages of native types are kept in the root set; packages with other names are not rooted
	// here.
	if (Package != nullptr && FString(PackageName).StartsWith(TEXT("/Script/")))
	{
		Package->SetPackageFlags(PKG_CompiledIn | PKG_ContainsScript);
		Package->AddToRoot();
	}
	return Package;
}

void InitUObject()
{
	ProcessNewlyLoadedUObjects();
	GetTransientPackage();
}

void ProcessNewlyLoadedUObjects()
{
	GObjectSystemInitialized = true;
	FTypeRegistry::Get().RegisterPending();
}

void CreateAllClassDefaultObjects()
{
	TArray<UClass*> Classes;
	// The classes are gathered first because constructing default objects can add new objects
	// while the loop runs.
	GetAllClasses(Classes);
	for (UClass* Class : Classes)
	{
		if (Class->ClassConstructor != nullptr)
		{
			Class->GetDefaultObject();
		}
	}
}

bool UObjectInitialized()
{
	return GObjectSystemInitialized;
}

int32 GetNumLiveObjects()
{
	return FUObjectArray::Get().GetNumLive();
}

namespace
{
// Native types and their /Script packages outlive a shutdown: they are the
// program's own description, reachable from every StaticClass(), and the
// object system can start again over them.
bool SurvivesShutdown(UObject* Object)
{
	if (UClass* const Class = dynamic_cast<UClass*>(Object))
	{
		return Class->IsNative();
	}
	// Functions go with their owner: those of script classes are destroyed, while those of native
	// classes and those without an owner stay. Since UFunction and UClass are tested first, the
	// UField test below decides only for the other kinds of types.
	if (UFunction* const Function = dynamic_cast<UFunction*>(Object))
	{
		return Function->GetOwnerClass() == nullptr || Function->GetOwnerClass()->IsNative();
	}
	if (dynamic_cast<UField*>(Object) != nullptr)
	{
		return true;
	}
	return Object->GetOuter() == nullptr && Object->GetName().StartsWith(TEXT("/Script/"));
}
} // namespace

// Objects are torn down in phases, so that each BeginDestroy and FinishDestroy runs while the
// memory of the other objects is still there.
void ShutdownUObject()
{
	// The store's registrations name objects about to be destroyed; content
	// registers again after the next start.
	FAssetStore::Get().Reset();
	FUObjectArray& Array = FUObjectArray::Get();
	TArray<UObject*> Objects;
	TArray<UObject*> Types;
	for (int32 Index = 0; Index < Array.GetObjectArrayNum(); ++Index)
	{
		UObject* const Object = Array.IndexToItem(Index)->Object.load(std::memory_order_acquire);
		if (Object != nullptr && !SurvivesShutdown(Object))
		{
			(dynamic_cast<UField*>(Object) != nullptr ? Types : Objects).Add(Object);
		}
	}
	for (UObject* Object : Objects)
	{
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			// Set before the call, so the object already counts as begun if the hook leads back to
			// it.
			Object->SetFlags(RF_BeginDestroyed);
			Object->BeginDestroy();
		}
	}
	for (UObject* Object : Objects)
	{
		if (!Object->HasAnyFlags(RF_FinishDestroyed))
		{
			Object->FinishDestroy();
		}
	}
	// Objects go before types because destroying one may still need its class. Both lists are
	// walked from the end, so higher slots are destroyed first.
	for (int32 Index = Objects.Num() - 1; Index >= 0; --Index)
	{
		DestroyObjectNow(Objects[Index]);
	}
	for (int32 Index = Types.Num() - 1; Index >= 0; --Index)
	{
		DestroyObjectNow(Types[Index]);
	}
	// The transient package was destroyed above, as its name does not start with "/Script/".
	// Clearing the pointer makes the next start create a new one.
	GTransientPackage = nullptr;
	GObjectSystemInitialized = false;
}

namespace UE::CoreUObject::Private
{
// The flags show which hooks have already run, so an object stopped halfway gets only the rest,
// with BeginDestroy before FinishDestroy.
void RunRemainingDestroyHooks(UObject* Object)
{
	if (!Object->HasAnyFlags(RF_BeginDestroyed))
	{
		Object->SetFlags(RF_BeginDestroyed);
		Object->BeginDestroy();
	}
	if (!Object->HasAnyFlags(RF_FinishDestroyed))
	{
		Object->FinishDestroy();
	}
}

void RetargetSubobjectReferences(UObject* Dest, const UObject* Source, const UClass* Class)
{
	FSubobjectRemapper Remapper(Source, Dest);
	Remapper.AddReferencedObjectsInStruct(Class, Dest);
}
} // namespace UE::CoreUObject::Private
