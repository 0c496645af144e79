/*
 * Tracks damageable actors and drops each one when it ends play or is destroyed. Registering binds
 * two handlers on the actor, and both lead to UnregisterDamageableActor, which removes the entry
 * and both bindings. Whichever notification comes first therefore does the whole cleanup.
 */
#include "KW_GameState.h"

#include "KW_DamageableTarget.h"

IMPLEMENT_UCLASS(AKW_GameState, "/Script/KWAttributes")
{
	Builder.Function(TEXT("RegisterDamageableActor"), &AKW_GameState::RegisterDamageableActor, FUNC_BlueprintCallable,
					 {TEXT("ActorToRegister")});
	Builder.Function(TEXT("UnregisterDamageableActor"), &AKW_GameState::UnregisterDamageableActor,
					 FUNC_BlueprintCallable, {TEXT("ActorToRemove")});
	Builder.Function(TEXT("DamageableActorEndedPlay"), &AKW_GameState::DamageableActorEndedPlay, FUNC_BlueprintCallable,
					 {TEXT("ActorToRemove"), TEXT("EndPlayReason")});
	Builder.Property(TEXT("RegisteredDamageableActors"), &AKW_GameState::RegisteredDamageableActors);
	// Filled and emptied by the target components themselves; the functions here touch only the
	// actor list.
	Builder.Property(TEXT("RegisteredDamageableTargets"), &AKW_GameState::RegisteredDamageableTargets,
					 CPF_ExportObject | CPF_InstancedReference | CPF_PersistentInstance);
}

void AKW_GameState::RegisterDamageableActor(AActor* ActorToRegister)
{
	// One actor may own several target components. The duplicate check keeps a single entry and
	// also keeps AddDynamic from binding the same handler twice.
	if (ActorToRegister == nullptr || RegisteredDamageableActors.Contains(ActorToRegister))
	{
		return;
	}
	RegisteredDamageableActors.Add(ActorToRegister);
	ActorToRegister->OnEndPlay.AddDynamic(this, &AKW_GameState::DamageableActorEndedPlay);
	ActorToRegister->OnDestroyed.AddDynamic(this, &AKW_GameState::UnregisterDamageableActor);
}

void AKW_GameState::UnregisterDamageableActor(AActor* ActorToRemove)
{
	// Runs before the null check, so a null argument still clears a null entry from the list.
	RegisteredDamageableActors.Remove(ActorToRemove);
	if (ActorToRemove == nullptr)
	{
		return;
	}
	if (ActorToRemove->OnEndPlay.IsBound())
	{
		ActorToRemove->OnEndPlay.RemoveDynamic(this, &AKW_GameState::DamageableActorEndedPlay);
	}
	if (ActorToRemove->OnDestroyed.IsBound())
	{
		ActorToRemove->OnDestroyed.RemoveDynamic(this, &AKW_GameState::UnregisterDamageableActor);
	}
}

// Exists to match the two-parameter OnEndPlay signature; every reason is treated alike.
void AKW_GameState::DamageableActorEndedPlay(AActor* ActorToRemove, EEndPlayReason::Type EndPlayReason)
{
	UnregisterDamageableActor(ActorToRemove);
}
