/*
 * Gathers the stats of equipped and active items from the active save and folds the values of a
 * stat into one number on request. Refresh rebuilds the Stats map from nothing, and the getters
 * read just that map, so they are as current as the last Refresh. From BeginPlay to EndPlay the
 * component listens to the save's item change event, which runs Refresh again.
 */
#include "Items/HV_StatsContainer.h"

#include "Items/HV_Item.h"
#include "Items/HV_WeaponStats.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"

namespace
{
// These names must match the keys in the items' DataTags; a mismatch raises no error and the
// getter returns its neutral value.
const FName DamageMultiplierStat(TEXT("DamageMultiplier"));
const FName DamageReductionStat(TEXT("DamageReductionPercent"));
const FName LightRadiusStat(TEXT("LightRadius"));
const FName MovementSpeedStat(TEXT("MovementSpeedMultiplier"));
const FName RefreshFunction(TEXT("Refresh"));
} // namespace

IMPLEMENT_USTRUCT(S_StatContainerValues, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Values"), &S_StatContainerValues::Values, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_UCLASS(UHV_StatsContainer, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("Refresh"), &UHV_StatsContainer::Refresh, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetDamageMultiplierStat"), &UHV_StatsContainer::GetDamageMultiplierStat,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetDefenseMultiplierStat"), &UHV_StatsContainer::GetDefenseMultiplierStat,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetLightRadiusStat"), &UHV_StatsContainer::GetLightRadiusStat, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetMoveSpeedMultiplierStat"), &UHV_StatsContainer::GetMoveSpeedMultiplierStat,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetSimpleSumStat"), &UHV_StatsContainer::GetSimpleSumStat, FUNC_BlueprintCallable,
					 {TEXT("Stat")});
	Builder.Property(TEXT("Stats"), &UHV_StatsContainer::Stats,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UHV_StatsContainer::UHV_StatsContainer()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UHV_StatsContainer::Refresh()
{
	// Cleared before the save is looked up, so without a save the getters fall back to neutral
	// values instead of old ones.
	Stats.Reset();
	const UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(this);
	if (Save == nullptr)
	{
		return;
	}
	// Weapon numbers are not stats of the container: an equipped weapon adds nothing.
	for (const TPair<UHV_Item*, int32>& Equipped : Save->Equipment)
	{
		// An item without StatData passes, because casting null gives null, and its DataTags
		// count. The integer paired with the item is not used.
		if (Equipped.Key != nullptr && !Cast<UHV_WeaponStats>(Equipped.Key->StatData))
		{
			Collect(Equipped.Key);
		}
	}
	for (const UHV_Item* const Active : Save->ActiveItemEffects)
	{
		// The weapon test isn't applied here, and an item that is both equipped and active is
		// collected twice.
		Collect(Active);
	}
}

void UHV_StatsContainer::Collect(const UHV_Item* Item)
{
	if (Item == nullptr)
	{
		return;
	}
	for (const TPair<FName, float>& Entry : Item->DataTags)
	{
		// Values are kept side by side rather than merged, since the getters combine them in
		// different ways.
		Stats.FindOrAdd(Entry.Key).Values.Add(Entry.Value);
	}
}

// Runs Step over the stat's values in the order they were collected, starting from Initial, which
// is also the result when no item has the stat.
template <typename TStep>
float UHV_StatsContainer::Fold(FName Stat, float Initial, TStep Step) const
{
	float Result = Initial;
	if (const S_StatContainerValues* const Entry = Stats.Find(Stat))
	{
		for (const float Value : Entry->Values)
		{
			Result = Step(Result, Value);
		}
	}
	return Result;
}

// Bonuses add up instead of compounding: 1.2 and 1.5 give 1 + 0.2 + 0.5 = 1.7, not 1.8.
float UHV_StatsContainer::GetDamageMultiplierStat()
{
	return Fold(DamageMultiplierStat, 1.0f, [](float Sum, float Value) { return Sum + (Value - 1.0f); });
}

// Gives the share of damage that remains. Values are fractions despite the stat's name: 0.2 and
// 0.5 leave 0.8 * 0.5 = 0.4.
float UHV_StatsContainer::GetDefenseMultiplierStat()
{
	return Fold(DamageReductionStat, 1.0f, [](float Product, float Value) { return Product * (1.0f - Value); });
}

float UHV_StatsContainer::GetLightRadiusStat()
{
	return GetSimpleSumStat(LightRadiusStat);
}

// Multipliers compound here: 1.1 and 1.2 give 1.32.
float UHV_StatsContainer::GetMoveSpeedMultiplierStat()
{
	return Fold(MovementSpeedStat, 1.0f, [](float Product, float Value) { return Product * Value; });
}

float UHV_StatsContainer::GetSimpleSumStat(FName Stat)
{
	return Fold(Stat, 0.0f, [](float Sum, float Value) { return Sum + Value; });
}

void UHV_StatsContainer::BeginPlay()
{
	Super::BeginPlay();
	if (UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(this))
	{
		FScriptDelegate Binding;
		// Bound by name, so Refresh must stay registered under this text. Binding doesn't run it:
		// Stats isn't filled until the event fires or someone calls Refresh.
		Binding.BindUFunction(this, RefreshFunction);
		Save->ItemChangedEvent.Add(Binding);
	}
}

void UHV_StatsContainer::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(this))
	{
		// Needs the same object and name as the binding in BeginPlay, so the save's event no
		// longer calls this component after play ends.
		Save->ItemChangedEvent.Remove(this, RefreshFunction);
	}
	Super::EndPlay(EndPlayReason);
}
