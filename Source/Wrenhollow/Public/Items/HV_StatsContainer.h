#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

/** The values contributed to one stat, in the order they were collected. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API S_StatContainerValues
{
	DECLARE_USTRUCT(S_StatContainerValues)

	UPROPERTY(BlueprintReadOnly)
	TArray<float> Values;
};

/**
 * Gathers the named stat values (DataTags) of the equipped items (weapons
 * excepted) and of the active item effects of the active save, and answers
 * the derived numbers. Rebuilt on every ItemChangedEvent of the save that
 * was active at BeginPlay, and by Refresh; empty until the first rebuild.
 */
UCLASS(BlueprintType, Blueprintable)
class WRENHOLLOW_API UHV_StatsContainer : public UActorComponent
{
	DECLARE_UCLASS(UHV_StatsContainer, UActorComponent)
public:
	/** Rebuilds Stats from the active save; empty without one. */
	UFUNCTION(BlueprintCallable)
	void Refresh();

	/** 1 + the sum of (v - 1) over "DamageMultiplier"; 1 when absent. */
	UFUNCTION(BlueprintCallable)
	float GetDamageMultiplierStat();

	/** The product of (1 - v) over "DamageReductionPercent": the factor applied to damage taken; 1 when absent. */
	UFUNCTION(BlueprintCallable)
	float GetDefenseMultiplierStat();

	/** The sum over "LightRadius"; 0 when absent. */
	UFUNCTION(BlueprintCallable)
	float GetLightRadiusStat();

	/** The product over "MovementSpeedMultiplier"; 1 when absent. */
	UFUNCTION(BlueprintCallable)
	float GetMoveSpeedMultiplierStat();

	/** The sum over Stat; 0 when absent. */
	UFUNCTION(BlueprintCallable)
	float GetSimpleSumStat(FName Stat);

	UHV_StatsContainer();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	/** Per stat name, every value contributed to it. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	TMap<FName, S_StatContainerValues> Stats;

private:
	/** Appends the item's DataTags to Stats; none adds nothing. */
	void Collect(const class UHV_Item* Item);

	/** Folds the values of Stat with Step, starting from Initial. */
	template <typename TStep>
	float Fold(FName Stat, float Initial, TStep Step) const;
};
