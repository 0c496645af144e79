// A component playing a Niagara system in the world.
//
// Models the engine's UNiagaraComponent without a simulation: an active
// component has a simulated age that its world's Niagara manager advances
// in the component's tick group (FNiagaraWorldManager), so pausing and the
// manager's tick-when-paused switch decide whether effects move on.
// Activation needs a system; deactivating completes the system at once
// (there are no particles to wait for): OnSystemFinished fires and, with
// bAutoDestroy, the component is destroyed. It is a primitive, so it carries
// custom primitive data, custom depth and a stencil mask for its materials.
// Leaves out parameters, emitters, pooling and rendering.
#pragma once

#include "CoreMinimal.h"
#include "FXSystemComponent.h"
#include "UObject/ScriptDelegates.h"

class UNiagaraComponent;
class UNiagaraSystem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnNiagaraSystemFinished, UNiagaraComponent*, PSystem);

UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class NIAGARA_API UNiagaraComponent : public UFXSystemComponent
{
	DECLARE_UCLASS(UNiagaraComponent, UFXSystemComponent)
public:
	/** Plays InAsset from now on; an active component restarts with it. */
	UFUNCTION(BlueprintCallable)
	void SetAsset(UNiagaraSystem* InAsset);

	UFUNCTION(BlueprintCallable)
	UNiagaraSystem* GetAsset() const { return Asset; }

	/** Ends the system now, as Deactivate does here. */
	UFUNCTION(BlueprintCallable)
	void DeactivateImmediate();

	/** Seconds the system has simulated since it was (re)activated. */
	float GetSimulatedAge() const { return SimulatedAge; }

	/** Starts the system (age 0) unless it runs and bReset is false; nothing without a system. */
	void Activate(bool bReset = false) override;

	/** Ends the system: OnSystemFinished, then destruction with bAutoDestroy. */
	void Deactivate() override;

	/** The manager's step for this component: an active system ages by DeltaSeconds. */
	void AdvanceSimulation(float DeltaSeconds);

	UNiagaraComponent();

	void OnRegister() override;
	void OnUnregister() override;

	/** Destroy the component once its system finishes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAutoDestroy = false;

	UPROPERTY(BlueprintAssignable)
	FOnNiagaraSystemFinished OnSystemFinished;

private:
	UPROPERTY(EditAnywhere)
	UNiagaraSystem* Asset = nullptr;

	float SimulatedAge = 0.0f;
};
