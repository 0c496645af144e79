// Where a player's pawn enters a map: the game mode spawns the pawn at the
// first player start of the world (or the one whose tag the player asks for).
// Left out: the capsule the editor draws and the start's navigation
// markers.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

UCLASS()
class ENGINE_API APlayerStart : public AActor
{
	DECLARE_UCLASS(APlayerStart, AActor)
public:
	APlayerStart();

	/** Picks this start for a player who asks for it by name. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName PlayerStartTag;
};
