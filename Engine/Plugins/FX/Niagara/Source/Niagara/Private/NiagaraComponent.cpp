/*
 * Implements the life cycle of a playing system: activation resets its age, the world manager
 * advances it, and deactivation reports the finish. Registration with the world also enters the
 * component in the manager's list, without which its age would stand still.
 */
#include "NiagaraComponent.h"

#include "NiagaraSystem.h"
#include "NiagaraWorldManager.h"

IMPLEMENT_UCLASS(UNiagaraComponent, "/Script/Niagara")
{
	using ThisClass = UNiagaraComponent;
	Builder.Function(TEXT("SetAsset"), &ThisClass::SetAsset, FUNC_BlueprintCallable, {TEXT("InAsset")});
	Builder.Function(TEXT("GetAsset"), &ThisClass::GetAsset, FUNC_BlueprintCallable);
	Builder.Function(TEXT("DeactivateImmediate"), &ThisClass::DeactivateImmediate, FUNC_BlueprintCallable);
	Builder.Property(TEXT("bAutoDestroy"), &ThisClass::bAutoDestroy, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OnSystemFinished"), &ThisClass::OnSystemFinished, CPF_BlueprintAssignable);
	Builder.Property(TEXT("Asset"), &ThisClass::Asset, CPF_Edit);
}

UNiagaraComponent::UNiagaraComponent()
{
	bAutoActivate = true;
}

void UNiagaraComponent::SetAsset(UNiagaraSystem* InAsset)
{
	// Setting the same asset again returns early, so a running effect is not restarted.
	if (InAsset == Asset)
	{
		return;
	}
	Asset = InAsset;
	if (IsActive())
	{
		Activate(true);
	}
}

void UNiagaraComponent::Activate(bool bReset)
{
	if (Asset == nullptr)
	{
		return;
	}
	// Activate(false) on a component already running keeps its age; a reset or a fresh start sets
	// it to 0.
	if (bReset || !IsActive())
	{
		SimulatedAge = 0.0f;
	}
	Super::Activate(bReset);
}

void UNiagaraComponent::Deactivate()
{
	// This guard makes OnSystemFinished fire once per activation, however often Deactivate is
	// called.
	if (!IsActive())
	{
		return;
	}
	Super::Deactivate();
	OnSystemFinished.Broadcast(this);
	// A listener may already have destroyed the component, as ANiagaraActor's handler can by
	// destroying its actor, so this is checked after the broadcast.
	if (bAutoDestroy && !IsBeingDestroyed())
	{
		DestroyComponent();
	}
}

void UNiagaraComponent::DeactivateImmediate()
{
	Deactivate();
}

void UNiagaraComponent::AdvanceSimulation(float DeltaSeconds)
{
	if (IsActive())
	{
		SimulatedAge += DeltaSeconds;
	}
}

void UNiagaraComponent::OnRegister()
{
	Super::OnRegister();
	if (FNiagaraWorldManager* const Manager = FNiagaraWorldManager::Get(GetWorld()))
	{
		Manager->RegisterComponent(this);
	}
}

void UNiagaraComponent::OnUnregister()
{
	if (FNiagaraWorldManager* const Manager = FNiagaraWorldManager::Get(GetWorld()))
	{
		Manager->UnregisterComponent(this);
	}
	Super::OnUnregister();
}
