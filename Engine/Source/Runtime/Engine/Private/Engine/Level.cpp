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

void ULevel::RemoveActorSlot(const AActor* Actor)
{
	const int32 Slot = Actors.Find(const_cast<AActor*>(Actor));
	if (Slot != INDEX_NONE)
	{
		Actors[Slot] = nullptr;
		bActorsHaveEmptySlots = true;
	}
}

void ULevel::CompactActors()
{
	if (bActorsHaveEmptySlots)
	{
		Actors.RemoveAll([](const AActor* Actor) { return Actor == nullptr; });
		bActorsHaveEmptySlots = false;
	}
}

ULevel* ULevel::FindPackageLevel(UPackage* Package)
{
	if (Package == nullptr)
	{
		return nullptr;
	}
	UObject* const PackageWorld = StaticFindObjectFast(nullptr, Package, FPackageName::GetShortFName(Package->GetName()));
	return PackageWorld != nullptr ? FindObject<ULevel>(PackageWorld, TEXT("PersistentLevel")) : nullptr;
}
