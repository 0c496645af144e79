// An actor placed in a level to play one Niagara system.
//
// Models the engine's ANiagaraActor: its root is a Niagara component, and it
// can destroy itself when the system finishes. Leaves out the editor
// billboard and arrow.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UNiagaraComponent;

UCLASS(hideCategories = (Activation, Collision, Cooking, Input, LOD, Replication), ComponentWrapperClass)
class NIAGARA_API ANiagaraActor : public AActor
{
	DECLARE_UCLASS(ANiagaraActor, AActor)
public:
	UNiagaraComponent* GetNiagaraComponent() const { return NiagaraComponent; }

	/** With true, the actor destroys itself when its component's system finishes. */
	UFUNCTION(BlueprintCallable)
	void SetDestroyOnSystemFinish(bool bShouldDestroyOnSystemFinish);

	bool GetDestroyOnSystemFinish() const { return bDestroyOnSystemFinish; }

	ANiagaraActor(const FObjectInitializer& ObjectInitializer);

	void PostInitializeComponents() override;

private:
	/** The component's finish event, bound when the components are initialised. */
	UFUNCTION()
	void OnNiagaraSystemFinished(UNiagaraComponent* FinishedComponent);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UNiagaraComponent* NiagaraComponent = nullptr;

	bool bDestroyOnSystemFinish = false;
};
