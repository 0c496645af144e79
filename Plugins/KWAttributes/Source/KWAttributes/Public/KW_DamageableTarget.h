#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

/**
 * A point where a damageable actor can be hit, possibly a critical one. On
 * activation it registers itself and its owner with the world's game state
 * when that is an AKW_GameState (retried on every activation until it
 * succeeds); on deactivation, end of play or destruction it leaves again.
 * Driven by the component lifecycle only; it never ticks.
 */
UCLASS(ClassGroup = (Custom), meta = (BlueprintSpawnableComponent), Blueprintable)
class KWATTRIBUTES_API UKW_DamageableTarget : public USceneComponent
{
	DECLARE_UCLASS(UKW_DamageableTarget, USceneComponent)
public:
	UKW_DamageableTarget();

	void Activate(bool bReset = false) override;
	/** Does nothing at all (the engine's deactivation included) while the component has no world. */
	void Deactivate() override;
	void EndPlay(EEndPlayReason::Type EndPlayReason) override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCritTarget = false;

	/** Whether the game state lists this target. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	bool bRegisteredWithGameState = false;
};
