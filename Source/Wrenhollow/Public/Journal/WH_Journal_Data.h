#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

/** How a journal entry's 3D model is placed and turned in the journal view. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FJournal_ViewConfig
{
	DECLARE_USTRUCT(FJournal_ViewConfig)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Pos = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Scale = 1.0f;

	/** Yaw in degrees the model starts at. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InitialRotation = -30.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Pitch = -15.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool ClampRotation = false;

	bool operator==(const FJournal_ViewConfig& Other) const = default;
};

/** The base of journal entries; the enemy data asset derives from it. */
UCLASS(BlueprintType)
class WRENHOLLOW_API UWH_Journal_Data : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UWH_Journal_Data, UPrimaryDataAsset)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FJournal_ViewConfig ViewConfig;
};
