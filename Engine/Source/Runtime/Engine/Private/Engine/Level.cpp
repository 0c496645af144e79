/*
 * Keeps a level's actor list with cheap removal: each actor remembers its slot, removal empties
 * that slot in place, and CompactActors later closes the gaps. A separate lookup finds the level
 * stored inside a map package.
 */
#include "Engine/Level.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"

IMPLEMENT_UCLASS(ULevel, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
	Builder.Property(TEXT("Actors"), &ULevel::Actors);
	Builder.Property(TEXT("OwningWorld"), &ULevel::OwningWorld);
	Builder.Property(TEXT("WorldSettings"), &ULevel::WorldSettings);
}

void ULevel::AddActor(AActor* Actor)
{
	Actor->LevelSlot = Actors.Add(Actor);
}

void ULevel::RemoveActorSlot(const AActor* Actor)
{
	int32 Slot = Actor->LevelSlot;
	if (!Actors.IsValidIndex(Slot) || Actors[Slot] != Actor)
	{
		// Actors was changed by hand since the actor was added.
		Slot = Actors.Find(const_cast<AActor*>(Actor));
	}
	if (Slot != INDEX_NONE)
	{
		Actors[Slot] = nullptr;
		bActorsHaveEmptySlots = true;
	}
	const_cast<AActor*>(Actor)->LevelSlot = INDEX_NONE;
}

void ULevel::CompactActors()
{
	if (!bActorsHaveEmptySlots)
	{
		return;
	}
	// Actors before the first empty slot stay where they are, and keep their slots.
	int32 Kept = 0;
	while (Kept < Actors.Num() && Actors[Kept] != nullptr)
	{
		++Kept;
	}
	// Later actors slide down in order and learn their new slots: [A, null, B, null, C] starts
	// with Kept at 1, moves B to 1 and C to 2, and is cut to 3.
	for (int32 Slot = Kept; Slot < Actors.Num(); ++Slot)
	{
		if (AActor* const Actor = Actors[Slot])
		{
			Actor->LevelSlot = Kept;
			Actors[Kept++] = Actor;
		}
	}
	Actors.SetNum(Kept, /*bAllowShrinking*/ false);
	bActorsHaveEmptySlots = false;
}

ULevel* ULevel::FindPackageLevel(UPackage* Package)
{
	if (Package == nullptr)
	{
		return nullptr;
	}
	// The world carries the package's short name, so "/Game/Maps/Arena" is searched for an object
	// "Arena", and the level inside that.
	UObject* const PackageWorld = StaticFindObjectFast(nullptr, Package, FPackageName::GetShortFName(Package->GetName()));
	return PackageWorld != nullptr ? FindObject<ULevel>(PackageWorld, TEXT("PersistentLevel")) : nullptr;
}
