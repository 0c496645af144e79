#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Misc/Guid.h"

class UPrimaryDataAsset;

/**
 * Damage as it travels to whatever is hit: an amount, tags saying what kind
 * of damage it is, numbers keyed by tags for anything else the receiver
 * weighs, data assets that came with it and the identifier of its source.
 * A value record: copies copy the container, the map and the set.
 */
USTRUCT(BlueprintType)
struct KWATTRIBUTES_API FKW_DamageAttributeSet
{
	DECLARE_USTRUCT(FKW_DamageAttributeSet)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DamageAmount = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FGameplayTagContainer DamageTags;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FGameplayTag, float> DataTags;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSet<UPrimaryDataAsset*> AdditionalData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FGuid SourceGUID;

	bool operator==(const FKW_DamageAttributeSet& Other) const;
};
