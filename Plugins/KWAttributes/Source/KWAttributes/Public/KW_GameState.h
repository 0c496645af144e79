#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"

class UKW_DamageableTarget;

/**
 * The game state that keeps the registers of damageable actors and their
 * target components (a game mode selects it, or a script subclass of it).
 * Registered actors leave when they end play or are destroyed. The registers
 * keep their members referenced; the module offers no query over them.
 */
UCLASS(Blueprintable)
class KWATTRIBUTES_API AKW_GameState : public AGameStateBase
{
	DECLARE_UCLASS(AKW_GameState, AGameStateBase)
public:
	/** Adds the actor and watches its end of play and destruction; none or a registered actor changes nothing. */
	UFUNCTION(BlueprintCallable)
	void RegisterDamageableActor(AActor* ActorToRegister);

	/** Removes the actor and stops watching it; an unregistered actor is only unbound, none does nothing. */
	UFUNCTION(BlueprintCallable)
	void UnregisterDamageableActor(AActor* ActorToRemove);

	/** Bound to registered actors' OnEndPlay: unregisters the actor whatever the reason. */
	UFUNCTION(BlueprintCallable)
	void DamageableActorEndedPlay(AActor* ActorToRemove, EEndPlayReason::Type EndPlayReason);

	UPROPERTY()
	TSet<AActor*> RegisteredDamageableActors;

	UPROPERTY(Instanced)
	TSet<UKW_DamageableTarget*> RegisteredDamageableTargets;
};
