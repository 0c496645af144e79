// The sample content's world save: the game's save object, with the named
// save data the content keeps, the checkpoint the player resumes at and how
// long the world has been played.
#pragma once

#include "CoreMinimal.h"
#include "Saves/HV_SaveGame.h"

UCLASS()
class WRENHOLLOWCONTENT_API UBP_WorldSave_C : public UHV_SaveGame
{
	DECLARE_UCLASS(UBP_WorldSave_C, UHV_SaveGame)
public:
	/** Script event: the value of Name and Success true when it is stored; else 0 and Success as it was. */
	int32 ReadNamedData(FName Name, bool& Success);

	/** Named save data: world state and progress flags. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, int32> NamedData;

	/** Whether a checkpoint was reached; a fresh world starts at the map's player start. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bHasCheckpoint = false;

	/** Where the player stood when the world was last saved. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector CheckpointLocation = FVector::ZeroVector;

	/** Seconds of game time played in this world over every run. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PlayedSeconds = 0.0f;

	/** How many times this world was saved. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Revision = 0;
};
