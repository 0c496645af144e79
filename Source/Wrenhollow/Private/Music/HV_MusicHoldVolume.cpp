/*
 * Asks the music system for a hold when the player's pawn enters the volume and removes it when
 * the pawn leaves. OnConstruction turns the listed areas into a set of cues to ignore, which the
 * overlap handlers pass along. Both handlers go through MusicSystemFor, which gives null for other
 * actors.
 */
#include "Music/HV_MusicHoldVolume.h"

#include "Components/BrushComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicSystemBase.h"
#include "Sound/SoundCue.h"

IMPLEMENT_UCLASS(AHV_MusicHoldVolume, "/Script/Wrenhollow")
{
	using ThisClass = AHV_MusicHoldVolume;
	Builder.Property(TEXT("bSkipGroundedCheck"), &ThisClass::bSkipGroundedCheck, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("IgnoreHoldAreaDatas"), &ThisClass::IgnoreHoldAreaDatas, CPF_Edit | CPF_BlueprintVisible);
	// Derived from IgnoreHoldAreaDatas in OnConstruction, so the editor shows it read-only.
	Builder.Property(TEXT("IgnoreHoldCues_Cache"), &ThisClass::IgnoreHoldCues_Cache,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
}

AHV_MusicHoldVolume::AHV_MusicHoldVolume()
{
	bColored = true;
	BrushColor = FColor(0, 255, 255, 255);
	PrimaryActorTick.bCanEverTick = false;
}

AHV_MusicHoldVolume::~AHV_MusicHoldVolume() = default;

void AHV_MusicHoldVolume::OnConstruction(const FTransform& Transform)
{
	Super::OnConstruction(Transform);
	// OnConstruction can run more than once on an actor, so old cues go first; otherwise an area
	// taken off the list would stay ignored.
	IgnoreHoldCues_Cache.Empty();
	for (UHV_MusicAreaData* const Area : IgnoreHoldAreaDatas)
	{
		// Skips unset areas and those being destroyed, before MusicTrack is read through the
		// pointer.
		if (IsValid(Area))
		{
			IgnoreHoldCues_Cache.Add(Area->MusicTrack);
		}
	}
	if (UBrushComponent* const Brush = GetBrushComponent())
	{
		Brush->SetCollisionProfileName(TEXT("MusicControl"), true);
	}
}

AHV_MusicSystemBase* AHV_MusicHoldVolume::MusicSystemFor(const AActor* OtherActor)
{
	AHV_MusicSystemBase* const MusicSystem = AHV_MusicSystemBase::GetMusicSystemFromGM(this);
	if (MusicSystem == nullptr || OtherActor == nullptr || OtherActor != UGameplayStatics::GetPlayerPawn(this, 0))
	{
		return nullptr;
	}
	return MusicSystem;
}

void AHV_MusicHoldVolume::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Super::NotifyActorBeginOverlap(OtherActor);
	if (AHV_MusicSystemBase* const MusicSystem = MusicSystemFor(OtherActor))
	{
		MusicSystem->ApplyMusicHold(bSkipGroundedCheck, IgnoreHoldCues_Cache);
	}
}

void AHV_MusicHoldVolume::NotifyActorEndOverlap(AActor* OtherActor)
{
	Super::NotifyActorEndOverlap(OtherActor);
	if (AHV_MusicSystemBase* const MusicSystem = MusicSystemFor(OtherActor))
	{
		// Passes the same two members as on entry, so the event can match the removal to the hold.
		MusicSystem->RemoveMusicHold(bSkipGroundedCheck, IgnoreHoldCues_Cache);
	}
}
