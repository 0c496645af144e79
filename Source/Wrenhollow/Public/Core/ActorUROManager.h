#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"

class USceneComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FUROBudgetedUpdate, float, DeltaTime);

/** One distance layer: owners nearer the player than Distance tick every TickRate seconds. */
USTRUCT()
struct WRENHOLLOW_API FUROLayer
{
	DECLARE_USTRUCT(FUROLayer)

	/** Upper bound (exclusive) of the distance from the player, in units. */
	UPROPERTY(EditDefaultsOnly)
	float Distance = 0.0f;

	/** Tick interval in seconds while in this layer (0: every frame). */
	UPROPERTY(EditDefaultsOnly)
	float TickRate = 0.0f;
};

/**
 * Update-rate layers: ticks its owner less often the farther the owner is
 * from the player, re-evaluating its layer on one frame in 20 (its own slot).
 * With budgeting on it also joins a named budget pool of the game mode and
 * receives its share of per-frame work through BudgetedUpdate; while marked
 * critical it broadcasts that every frame itself instead.
 */
UCLASS(Config = Engine)
class WRENHOLLOW_API UActorUROManager : public UActorComponent
{
	DECLARE_UCLASS(UActorUROManager, UActorComponent)
public:
	/** Freezes the layer and makes the owner (and a character's mesh and movement) tick every frame. */
	UFUNCTION(BlueprintCallable)
	void DisableURO();

	/** Lifts the freeze; intervals change again when a slot frame picks another layer. */
	UFUNCTION(BlueprintCallable)
	void EnableURO();

	UFUNCTION(BlueprintCallable)
	int32 GetCurrentUROIndex() const;

	/** Where distances are measured from: UROCenterComp, else the owner's root, else the origin. */
	FVector GetUROCenterLocation() const;

	/** Whether the centre's bounding sphere is in the first local player's view (false without a viewport). */
	bool IsInViewFrustum() const;

	UActorUROManager();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditDefaultsOnly)
	TArray<FUROLayer> UROLayers;

	/** Index of the current layer in UROLayers. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	int32 CurrentUROLOD = 0;

	/** The frame slot (0 to 19) given at BeginPlay. */
	UPROPERTY(VisibleAnywhere)
	int32 MyUROIndex = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bUROIsDisabled = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bEnableFrustumUROBias = false;

	/** Layers added while the owner is out of view. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 FrustumUROBias = 0;

	/** This component's frame count modulo 20. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	int32 FrameCounter = 0;

	/** True on the frames on which the layer is re-evaluated. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	bool UpdateFrame = false;

	/** Join UpdateBudgetingPool at BeginPlay. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bEnableUpdateBudgeting = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName UpdateBudgetingPool;

	/**
	 * Broadcast with the seconds since the last one by the budget pass, and every frame while critical.
	 * Reflected in this place among the properties, as scripts list them.
	 */
	UPROPERTY(BlueprintAssignable)
	FUROBudgetedUpdate BudgetedUpdate;

	/** While set the budget pass skips this component, which broadcasts every frame itself. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bBudgetingCurrentlyCritical = false;

	/** The point whose distance counts: the owner's first scene component tagged "UROCenter". */
	UPROPERTY()
	USceneComponent* UROCenterComp = nullptr;

	/** The frame slot the next manager to begin play takes (shared by every manager of the process). */
	static int32 NextUROIndex;

private:
	/** The layer for the player's distance (the current one when no layer holds it), with the view bias. */
	int32 ChooseLayer(const FVector& PlayerLocation) const;
	/** Applies a layer's tick interval to the owner and its ticking parts. */
	void ApplyTickRate(float Rate) const;
	/** Sets the tick interval of the mesh and movement component of a character owner. */
	void SetCharacterPartsTickInterval(float Rate) const;
	class AHV_GameModeCore* GetBudgetingGameMode() const;
};
