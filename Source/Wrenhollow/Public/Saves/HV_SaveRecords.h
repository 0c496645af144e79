#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

/** The saved state of the enemy of one spawner; a default record holds nothing. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_EnemySaveState
{
	DECLARE_USTRUCT(FHV_EnemySaveState)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bValid = false;

	/** Respawn time stored by the spawner. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RespawnTime = 0.0f;

	/** Hit points the enemy had left. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RemainingHP = 0.0f;
};

/** One drop of one drop source: the key of the drop cache. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_DropCacheKey
{
	DECLARE_USTRUCT(FHV_DropCacheKey)

	/** Drop-source ID (a class or data-asset name). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName Source;

	/** Which drop of that source. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SourceDropIndex = 0;

	friend bool operator==(const FHV_DropCacheKey& A, const FHV_DropCacheKey& B)
	{
		return A.Source == B.Source && A.SourceDropIndex == B.SourceDropIndex;
	}
	friend uint32 GetTypeHash(const FHV_DropCacheKey& Key)
	{
		return HashCombine(GetTypeHash(Key.Source), GetTypeHash(Key.SourceDropIndex));
	}
};

/** Roll statistics of one drop-cache key. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_DropCacheEntry
{
	DECLARE_USTRUCT(FHV_DropCacheEntry)

	/** Rolls that dropped. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SuccessfulDropCount = 0;

	/** Rolls of this key. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalRollCount = 0;

	/** Rolls since the last one that dropped; drives the pity bonus. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 RollsSinceLastDrop = 0;
};
