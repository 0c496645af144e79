/*
 * Picks the music area with the highest priority among those currently occupied, and the track to
 * play for it. Begin play subscribes to each area instance, corrects the counters for a pawn that
 * started inside a volume, then makes the first choice. Each later area update runs the whole
 * choice again from the counters, so no earlier result is carried over.
 */
#include "World/BP_MusicSystem_C.h"

#include "Components/BrushComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Music/HV_MusicVolume.h"

IMPLEMENT_UCLASS(ABP_MusicSystem_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("OnAreaUpdated"), &ABP_MusicSystem_C::OnAreaUpdated, FUNC_None,
					 {TEXT("Area"), TEXT("bIgnoreGrounded")});
	Builder.Property(TEXT("MusicAreas"), &ABP_MusicSystem_C::MusicAreas,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("CurrentArea"), &ABP_MusicSystem_C::CurrentArea, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_MusicSystem_C::ReceiveBeginPlay);
}

void ABP_MusicSystem_C::ReceiveBeginPlay()
{
	for (UHV_MusicAreaData* const Area : MusicAreas)
	{
		if (UHV_MusicAreaInstance* const Instance = GetMusicAreaObjectFromData(Area))
		{
			Instance->AreaUpdated.AddDynamic(this, &ABP_MusicSystem_C::OnAreaUpdated);
		}
	}
	// Must come before ChooseArea, which skips an area whose total count is still 0.
	CountStartingVolumes();
	ChooseArea();
}

void ABP_MusicSystem_C::CountStartingVolumes()
{
	// A pawn that starts inside a volume is in it before it is the player's,
	// so the volume let it in uncounted.
	const APawn* const Player = UGameplayStatics::GetPlayerPawn(this, 0);
	if (Player == nullptr)
	{
		return;
	}
	for (TActorIterator<AHV_MusicVolume> It(GetWorld()); It; ++It)
	{
		UHV_MusicAreaInstance* const Instance = GetMusicAreaObjectFromData(It->MusicAreaData);
		// Only a counter at 0 is raised, so an area that has already counted the pawn keeps its
		// value.
		if (Instance != nullptr && Instance->Counter == 0 && It->GetBrushComponent()->IsOverlappingActor(Player))
		{
			++Instance->Counter;
		}
	}
}

void ABP_MusicSystem_C::OnAreaUpdated(UHV_MusicAreaInstance* Area, bool bIgnoreGrounded)
{
	ChooseArea();
}

void ABP_MusicSystem_C::ChooseArea()
{
	ActiveMusicAreaInstances.Reset();
	CurrentArea = nullptr;
	for (UHV_MusicAreaData* const Area : MusicAreas)
	{
		UHV_MusicAreaInstance* const Instance = GetMusicAreaObjectFromData(Area);
		if (Instance == nullptr || Instance->GetTotalCounters() <= 0)
		{
			continue;
		}
		ActiveMusicAreaInstances.Add(Instance);
		// The comparison is strict, so on a tie the earlier entry of MusicAreas wins: priorities
		// 1, 3, 3 choose the second.
		if (CurrentArea == nullptr || Area->Priority > CurrentArea->Data->Priority)
		{
			CurrentArea = Instance;
		}
	}
	// With no occupied area the desired track is cleared rather than left at the last one.
	DesiredTrackToPlay = CurrentArea != nullptr ? CurrentArea->Data->GetMusicTrack(this) : nullptr;
}
