// The game state: what every player may know about the game in progress.
// Its HandleBeginPlay begins play of the world's actors.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

class AGameModeBase;

UCLASS(NotPlaceable)
class ENGINE_API AGameStateBase : public AInfo
{
	DECLARE_UCLASS(AGameStateBase, AInfo)
public:
	/** Begins play of every actor through the world settings. */
	virtual void HandleBeginPlay();

	UFUNCTION(BlueprintCallable)
	bool HasBegunPlay() const;

	UFUNCTION(BlueprintCallable)
	float GetServerWorldTimeSeconds() const;

	UPROPERTY()
	TSubclassOf<AGameModeBase> GameModeClass;

	UPROPERTY()
	AGameModeBase* AuthorityGameMode = nullptr;
};
