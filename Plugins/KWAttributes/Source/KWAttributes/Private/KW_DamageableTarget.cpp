/*
 * Keeps a component and its owning actor listed in the game state while the component is active.
 * Activation adds the component to RegisteredDamageableTargets and then registers the owner;
 * bRegisteredWithGameState stops a repeat. Deactivation takes out the component alone, since the
 * actor leaves through the end-play and destroyed handlers the game state bound to it.
 */
#include "KW_DamageableTarget.h"

#include "Kismet/GameplayStatics.h"
#include "KW_GameState.h"

IMPLEMENT_UCLASS(UKW_DamageableTarget, "/Script/KWAttributes")
{
	Builder.Property(TEXT("bCritTarget"), &UKW_DamageableTarget::bCritTarget, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bRegisteredWithGameState"), &UKW_DamageableTarget::bRegisteredWithGameState,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UKW_DamageableTarget::UKW_DamageableTarget()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
}

void UKW_DamageableTarget::Activate(bool bReset)
{
	Super::Activate(bReset);
	if (bRegisteredWithGameState)
	{
		return;
	}
	// With no game state of this class the flag stays false, so a later Activate tries again.
	AKW_GameState* const GameState = Cast<AKW_GameState>(UGameplayStatics::GetGameState(this));
	if (GameState == nullptr)
	{
		return;
	}
	GameState->RegisteredDamageableTargets.Add(this);
	bRegisteredWithGameState = true;
	GameState->RegisterDamageableActor(GetOwner());
}

void UKW_DamageableTarget::Deactivate()
{
	if (GetWorld() == nullptr)
	{
		return;
	}
	if (bRegisteredWithGameState)
	{
		if (AKW_GameState* const GameState = Cast<AKW_GameState>(UGameplayStatics::GetGameState(this)))
		{
			GameState->RegisteredDamageableTargets.Remove(this);
			bRegisteredWithGameState = false;
		}
	}
	Super::Deactivate();
}

void UKW_DamageableTarget::EndPlay(EEndPlayReason::Type EndPlayReason)
{
	Deactivate();
	Super::EndPlay(EndPlayReason);
}

void UKW_DamageableTarget::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	// EndPlay may already have deactivated the component; the cleared flag then makes this second
	// removal a no-op.
	Deactivate();
	Super::OnComponentDestroyed(bDestroyingHierarchy);
}
