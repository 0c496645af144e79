// The sample content's game mode: the player's pawn and controller classes,
// the challenge data, the "Spawners" update-budget pool the enemy spawners
// join, and, when play begins, the navigation of the map's geometry. It
// ticks, so the game mode's budget pass runs every frame.
#pragma once

#include "CoreMinimal.h"
#include "Core/HV_GameModeCore.h"

UCLASS()
class WRENHOLLOWCONTENT_API ABP_GameMode_C : public AHV_GameModeCore
{
	DECLARE_UCLASS(ABP_GameMode_C, AHV_GameModeCore)
public:
	void ReceiveBeginPlay();

	ABP_GameMode_C();

	/** The challenge data the game mode's challenge component evaluates. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FSoftObjectPath ChallengeDataPath = FSoftObjectPath(TEXT("/Game/Data/Challenges/DA_Challenges.DA_Challenges"));
};
