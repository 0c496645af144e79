/*
 * Gives the info actors their class data and small behaviours: a hidden base that never ticks,
 * world settings that start play and bound time dilation, and a player state that finds its
 * controller through actor ownership. Starting play is a single pass per world, as the flag set at
 * its end turns later calls into no-ops.
 */
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Info.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

IMPLEMENT_UCLASS(AInfo, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_NotPlaceable);
}

AInfo::AInfo()
{
	PrimaryActorTick.bCanEverTick = false;
	bHidden = true;
}

IMPLEMENT_UCLASS(AWorldSettings, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_NotPlaceable);
	Builder.Property(TEXT("TimeDilation"), &AWorldSettings::TimeDilation);
	Builder.Property(TEXT("MinGlobalTimeDilation"), &AWorldSettings::MinGlobalTimeDilation, CPF_Edit);
	Builder.Property(TEXT("MaxGlobalTimeDilation"), &AWorldSettings::MaxGlobalTimeDilation, CPF_Edit);
	Builder.Property(TEXT("PauseDelay"), &AWorldSettings::PauseDelay);
	Builder.Property(TEXT("Pauser"), &AWorldSettings::Pauser);
}

void AWorldSettings::NotifyBeginPlay()
{
	UWorld* const World = GetWorld();
	if (World == nullptr || World->HasBegunPlay())
	{
		return;
	}
	// By index over the levels and their actors: a BeginPlay may spawn actors or
	// stream levels in, and those are begun by this pass too.
	const TArray<ULevel*>& Levels = World->GetLevels();
	for (int32 LevelIndex = 0; LevelIndex < Levels.Num(); ++LevelIndex)
	{
		ULevel* const Level = Levels[LevelIndex];
		for (int32 Index = 0; Level != nullptr && Index < Level->Actors.Num(); ++Index)
		{
			if (AActor* const Actor = Level->Actors[Index])
			{
				Actor->DispatchBeginPlay();
			}
		}
	}
	// Set after the loops, so HasBegunPlay is not yet raised by this pass while actors are being
	// begun.
	World->SetBegunPlay(true);
}

// Returns the value actually stored: with bounds of 0.1 and 10, a request for 25 stores and
// returns 10.
float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
	TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
	return TimeDilation;
}

IMPLEMENT_UCLASS(APlayerState, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_NotPlaceable);
}

// Null when the owner is unset or is not a controller.
AController* APlayerState::GetOwningController() const
{
	return Cast<AController>(GetOwner());
}
