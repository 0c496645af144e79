#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"

/** Challenge progress of the player, kept apart from the world save in its own two files. */
UCLASS()
class WRENHOLLOW_API UHV_ChallengeSaveGame : public USaveGame
{
	DECLARE_UCLASS(UHV_ChallengeSaveGame, USaveGame)
public:
	/** The stat of each challenge ID; only ever raised. */
	UPROPERTY(EditAnywhere)
	TMap<FName, int32> ChallengeStats;

	/** IDs of the completed challenges (activity tasks never). */
	UPROPERTY(EditAnywhere)
	TSet<FName> CompletedChallenges;

	/** Changed since the last write was started. */
	UPROPERTY(Transient)
	bool bDirty = false;
};
