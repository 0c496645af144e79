/*
 * Creates and tears down the subsystems of one outer object, one for each concrete class derived
 * from the base class that agrees to be created. Initialize does nothing while an outer is set;
 * Deinitialize, which the destructor also runs, clears it and so permits another Initialize.
 */
#include "Subsystems/SubsystemCollection.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

FSubsystemCollectionBase::FSubsystemCollectionBase(UClass* InBaseClass) : BaseClass(InBaseClass)
{
}

FSubsystemCollectionBase::~FSubsystemCollectionBase()
{
	Deinitialize();
}

void FSubsystemCollectionBase::Initialize(UObject* InOuter)
{
	if (Outer != nullptr || InOuter == nullptr)
	{
		return;
	}
	Outer = InOuter;

	TArray<UClass*> SubsystemClasses;
	GetDerivedClasses(BaseClass, SubsystemClasses, true);
	for (UClass* SubsystemClass : SubsystemClasses)
	{
		if (SubsystemClass->HasAnyClassFlags(CLASS_Abstract))
		{
			continue;
		}
		const USubsystem* Default = Cast<USubsystem>(SubsystemClass->GetDefaultObject());
		if (Default == nullptr || !Default->ShouldCreateSubsystem(Outer))
		{
			continue;
		}
		USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
		if (Subsystem == nullptr)
		{
			continue;
		}
		// Rooting keeps garbage collection away from it until Deinitialize unroots it.
		Subsystem->AddToRoot();
		// Listed before its own Initialize, so lookups made from there can find it.
		Subsystems.Add(Subsystem);
		Subsystem->Initialize(*this);
	}
}

void FSubsystemCollectionBase::Deinitialize()
{
	if (Outer == nullptr)
	{
		return;
	}
	// Reverse creation order: a subsystem shuts down before those created ahead of it.
	for (int32 Index = Subsystems.Num() - 1; Index >= 0; --Index)
	{
		USubsystem* Subsystem = Subsystems[Index];
		Subsystem->Deinitialize();
		Subsystem->RemoveFromRoot();
		Subsystem->MarkPendingKill();
	}
	Subsystems.Empty();
	Outer = nullptr;
}

USubsystem* FSubsystemCollectionBase::FindSubsystemDerivedFrom(UClass* Class) const
{
	for (USubsystem* Subsystem : Subsystems)
	{
		if (Subsystem->GetClass()->IsChildOf(Class))
		{
			return Subsystem;
		}
	}
	return nullptr;
}
