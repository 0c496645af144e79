/*
 * Turns the actor's Niagara effect off while the first player's pawn is far away and on again once
 * it returns, decided anew on each tick from the distance between the two.
 */
#include "HV_NiagaraEnvironmentFX.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "KW_BPHelpers.h"
#include "NiagaraComponent.h"

IMPLEMENT_UCLASS(AHV_NiagaraEnvironmentFX, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("DeactivateDistance"), &AHV_NiagaraEnvironmentFX::DeactivateDistance,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Hysterisis"), &AHV_NiagaraEnvironmentFX::Hysterisis, CPF_Edit | CPF_BlueprintVisible);
}

AHV_NiagaraEnvironmentFX::AHV_NiagaraEnvironmentFX(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	// The actor has to outlive a finished system, since Tick may need to activate the effect
	// again.
	SetDestroyOnSystemFinish(false);
}

void AHV_NiagaraEnvironmentFX::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const UWorld* const World = GetWorld();
	const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	APawn* const Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	UNiagaraComponent* const Effect = GetNiagaraComponent();
	if (Pawn == nullptr || Effect == nullptr)
	{
		return;
	}
	const float Distance = FVector::Dist(UKW_BPHelpers::ActorQuickLoc(this), UKW_BPHelpers::ActorQuickLoc(Pawn));
	// The two thresholds keep the effect from flickering at the border. With DeactivateDistance
	// 1000 and Hysterisis 100 it stops above 1000 and restarts below 900; in between it keeps its
	// state.
	if (Effect->IsActive())
	{
		if (Distance > DeactivateDistance)
		{
			Effect->Deactivate();
		}
	}
	else if (Distance < DeactivateDistance - Hysterisis)
	{
		Effect->Activate(false);
	}
}
