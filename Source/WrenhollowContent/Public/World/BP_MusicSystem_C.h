// The sample map's music system: it knows the map's music areas and, each
// time one of them is updated (a music volume took the player in or let it
// go), chooses the area that plays: of the areas holding the player, the one
// of highest priority, the first listed among equals; none when no area holds
// the player. The chosen area's track becomes the track to change to.
#pragma once

#include "CoreMinimal.h"
#include "Music/HV_MusicSystemBase.h"

class UHV_MusicAreaData;
class UHV_MusicAreaInstance;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_MusicSystem_C : public AHV_MusicSystemBase
{
	DECLARE_UCLASS(ABP_MusicSystem_C, AHV_MusicSystemBase)
public:
	void ReceiveBeginPlay();

	UFUNCTION()
	void OnAreaUpdated(UHV_MusicAreaInstance* Area, bool bIgnoreGrounded);

	/** The map's music areas, in the order that breaks ties of priority. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<UHV_MusicAreaData*> MusicAreas;

	/** The area playing; none while no area holds the player. */
	UPROPERTY(BlueprintReadOnly)
	UHV_MusicAreaInstance* CurrentArea = nullptr;

private:
	/** Counts the player in the volumes it starts in. */
	void CountStartingVolumes();
	void ChooseArea();
};
