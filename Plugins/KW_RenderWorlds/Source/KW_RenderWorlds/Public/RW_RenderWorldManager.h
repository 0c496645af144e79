#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class ARW_GameModeBase;

/**
 * The actor that stands for one render world inside it: scripts derive
 * concrete managers and drive their world's content from them. Made and
 * destroyed only by ARW_GameModeBase; always ticks.
 */
UCLASS(Abstract)
class KW_RENDERWORLDS_API ARW_RenderWorldManager : public AActor
{
	DECLARE_UCLASS(ARW_RenderWorldManager, AActor)
public:
	/** Lets the engine tick this manager's world (true) or freezes it (false). */
	UFUNCTION(BlueprintCallable)
	void SetWorldTickEnable(bool Enable);

	ARW_RenderWorldManager();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

	/** The game mode that created this manager's world; set right after the spawn. */
	UPROPERTY(BlueprintReadOnly)
	ARW_GameModeBase* GameModeRef = nullptr;
};
