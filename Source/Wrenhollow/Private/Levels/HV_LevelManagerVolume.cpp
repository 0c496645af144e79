/*
 * Pushes a level list on the level manager when the player's pawn enters the volume and pops it
 * when the pawn leaves. Both overlap handlers go through ManagerFor, which gives null for other
 * actors, so they act only on a non-null manager.
 */
#include "Levels/HV_LevelManagerVolume.h"

#include "Components/BrushComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Levels/HV_LevelList.h"
#include "Levels/HV_LevelManager.h"

IMPLEMENT_UCLASS(AHV_LevelManagerVolume, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("LevelList"), &AHV_LevelManagerVolume::LevelList, CPF_Edit | CPF_BlueprintVisible);
}

AHV_LevelManagerVolume::AHV_LevelManagerVolume()
{
	if (UBrushComponent* const Brush = GetBrushComponent())
	{
		Brush->SetCollisionProfileName(TEXT("MusicControl"), true);
	}
	bColored = true;
	BrushColor = FColor(255, 180, 100, 255);
}

AHV_LevelManager* AHV_LevelManagerVolume::ManagerFor(const AActor* OtherActor)
{
	// Only player 0's pawn counts. Without a list there is nothing to push or pop, so the manager
	// isn't looked up.
	if (LevelList == nullptr || OtherActor == nullptr || OtherActor != UGameplayStatics::GetPlayerPawn(this, 0))
	{
		return nullptr;
	}
	return AHV_LevelManager::GetLevelManager(this);
}

void AHV_LevelManagerVolume::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Super::NotifyActorBeginOverlap(OtherActor);
	if (AHV_LevelManager* const Manager = ManagerFor(OtherActor))
	{
		Manager->PushLevelList(LevelList, false, false, 0);
	}
}

void AHV_LevelManagerVolume::NotifyActorEndOverlap(AActor* OtherActor)
{
	Super::NotifyActorEndOverlap(OtherActor);
	if (AHV_LevelManager* const Manager = ManagerFor(OtherActor))
	{
		// Mirrors the push on entry argument for argument; change the two together.
		Manager->PopLevelList(LevelList, false, false, 0);
	}
}
