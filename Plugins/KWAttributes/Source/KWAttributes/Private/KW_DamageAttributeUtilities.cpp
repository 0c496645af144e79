/*
 * Blueprint helpers that extend a damage description. Each takes the struct by value, changes that
 * copy and returns it, so the caller's original stays as it was and the result must be used; this
 * is what lets them be pure nodes and be chained.
 */
#include "KW_DamageAttributeUtilities.h"

IMPLEMENT_UCLASS(UKW_DamageAttributeUtilities, "/Script/KWAttributes")
{
	Builder.Function(TEXT("AddDataTagToDamage"), &UKW_DamageAttributeUtilities::AddDataTagToDamage,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Damage"), TEXT("Tag"), TEXT("Value")});
	Builder.Function(TEXT("AddDataTagsToDamage"), &UKW_DamageAttributeUtilities::AddDataTagsToDamage,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Damage"), TEXT("DataTags")});
	Builder.Function(TEXT("AddTagsToDamage"), &UKW_DamageAttributeUtilities::AddTagsToDamage,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Damage"), TEXT("DamageTags")});
}

FKW_DamageAttributeSet UKW_DamageAttributeUtilities::AddDataTagToDamage(FKW_DamageAttributeSet Damage, FGameplayTag Tag,
																		float Value)
{
	// Add replaces the value of a tag already present: 5 followed by 3 leaves 3, not 8.
	Damage.DataTags.Add(Tag, Value);
	return Damage;
}

FKW_DamageAttributeSet UKW_DamageAttributeUtilities::AddDataTagsToDamage(FKW_DamageAttributeSet Damage,
																		 TMap<FGameplayTag, float> DataTags)
{
	// On a shared tag the incoming value wins, while tags found only in Damage keep theirs.
	for (const auto& Pair : DataTags)
	{
		Damage.DataTags.Add(Pair.Key, Pair.Value);
	}
	return Damage;
}

FKW_DamageAttributeSet UKW_DamageAttributeUtilities::AddTagsToDamage(FKW_DamageAttributeSet Damage,
																	 FGameplayTagContainer DamageTags)
{
	Damage.DamageTags.AppendTags(DamageTags);
	return Damage;
}
