#pragma once

#include "CoreMinimal.h"
#include "KW_DamageAttributeSet.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/** Script functions that extend a damage record; each returns a changed copy and leaves the caller's record alone. */
UCLASS()
class KWATTRIBUTES_API UKW_DamageAttributeUtilities : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_DamageAttributeUtilities, UBlueprintFunctionLibrary)
public:
	/** The copy with DataTags[Tag] = Value, replacing an existing entry. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FKW_DamageAttributeSet AddDataTagToDamage(FKW_DamageAttributeSet Damage, FGameplayTag Tag, float Value);

	/** The copy with every pair of DataTags put in, in their order; for a tag in both, the passed value wins. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FKW_DamageAttributeSet AddDataTagsToDamage(FKW_DamageAttributeSet Damage,
													  TMap<FGameplayTag, float> DataTags);

	/** The copy with the tags appended to its DamageTags, each tag once. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FKW_DamageAttributeSet AddTagsToDamage(FKW_DamageAttributeSet Damage, FGameplayTagContainer DamageTags);
};
