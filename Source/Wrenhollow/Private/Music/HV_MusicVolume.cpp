/*
 * Turns the player pawn's entry into and exit from a volume into a count on a music area instance.
 * Both overlap handlers go through InstanceFor, which filters the actor and finds the instance by
 * the volume's area data. They then change its Counter and call NotifyUpdated.
 */
#include "Music/HV_MusicVolume.h"

#include "Components/BrushComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Music/HV_MusicSystemBase.h"

IMPLEMENT_UCLASS(AHV_MusicVolume, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("MusicAreaData"), &AHV_MusicVolume::MusicAreaData, CPF_Edit | CPF_BlueprintVisible);
}

AHV_MusicVolume::AHV_MusicVolume()
{
	if (UBrushComponent* const Brush = GetBrushComponent())
	{
		Brush->SetCollisionProfileName(TEXT("PlayerOnlyTrigger"), true);
	}
	// Without this, a pawn already inside the volume when its level streams in would raise no
	// begin overlap and would not be counted.
	bGenerateOverlapEventsDuringLevelStreaming = true;
	bColored = true;
	BrushColor = FColor(0, 0, 255, 255);
	PrimaryActorTick.bCanEverTick = true;
}

AHV_MusicVolume::~AHV_MusicVolume() = default;

UHV_MusicAreaInstance* AHV_MusicVolume::InstanceFor(const AActor* OtherActor)
{
	if (MusicAreaData == nullptr || OtherActor == nullptr || OtherActor != UGameplayStatics::GetPlayerPawn(this, 0))
	{
		return nullptr;
	}
	AHV_MusicSystemBase* const MusicSystem = AHV_MusicSystemBase::GetMusicSystemFromGM(this);
	return MusicSystem != nullptr ? MusicSystem->GetMusicAreaObjectFromData(MusicAreaData) : nullptr;
}

void AHV_MusicVolume::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Super::NotifyActorBeginOverlap(OtherActor);
	if (UHV_MusicAreaInstance* const Instance = InstanceFor(OtherActor))
	{
		++Instance->Counter;
		Instance->NotifyUpdated(false);
	}
}

void AHV_MusicVolume::NotifyActorEndOverlap(AActor* OtherActor)
{
	Super::NotifyActorEndOverlap(OtherActor);
	if (UHV_MusicAreaInstance* const Instance = InstanceFor(OtherActor))
	{
		// The count stops at zero: 2 becomes 1, 1 becomes 0, and an exit without a counted entry
		// leaves 0.
		Instance->Counter = Instance->Counter <= 1 ? 0 : Instance->Counter - 1;
		Instance->NotifyUpdated(false);
	}
}
