// The level script of the sample map: it follows the level manager (levels
// shown and hidden; when the manager goes idle after the player entered an
// area, the world is saved with the player's position as checkpoint), marks
// each level visited in the named save data (which the exploration challenge
// counts), notes the challenges that complete and writes the map's two fog
// sets onto the meshes of its level.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UHV_FogData_Base;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_HollowScript_C : public AActor
{
	DECLARE_UCLASS(ABP_HollowScript_C, AActor)
public:
	void ReceiveBeginPlay();

	UFUNCTION()
	void OnLevelBecameVisible(const FString& LevelName);

	UFUNCTION()
	void OnLevelStartToRemove(const FString& LevelName);

	UFUNCTION()
	void OnLevelLoadingFinished();

	UFUNCTION()
	void OnChallengeCompleted(FName ID);

	/** The named save data that marks a level visited is this prefix and the level's name. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FString VisitedPrefix = TEXT("Visited.");

	/** The fog sets written onto the level's meshes at the start of play. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_FogData_Base* AlphaFog = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_FogData_Base* BetaFog = nullptr;

	/**
	 * The levels announced visible and not removed since: the manager repeats
	 * the announcement of its last shown level on every tick until it takes
	 * another action, and each showing counts once.
	 */
	UPROPERTY(BlueprintReadOnly)
	TSet<FString> ShownLevels;
};
