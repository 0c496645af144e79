#pragma once

#include "CoreMinimal.h"
#include "Dialogue/HV_DialogueTypes.h"
#include "Engine/DataAsset.h"

class UHV_LevelList;
class UHV_MusicAreaData;
class UTexture2D;

/** What a location is. */
UENUM(BlueprintType)
enum class EHV_LocationType : uint8
{
	HVLT_SavePoint = 0,
	HVLT_Teleporter = 1,
	HVLT_SpecialTeleport = 2,
};

/**
 * A save point or teleporter as menus and travel code see it: its names and
 * pictures, its music area, the level list it needs and where a teleport to
 * it lands. Primary asset type "HV_LocationData"; the travel itself is
 * script.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_LocationData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_LocationData, UPrimaryDataAsset)
public:
	/**
	 * The location's picture: AltImage while AltImageCondition holds for the context's
	 * game instance (without one it does not), else Image; without an AltImage the
	 * condition is not evaluated.
	 */
	UFUNCTION(BlueprintCallable)
	UTexture2D* GetAreaImage(UObject* WorldContextObject);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText AreaName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Description;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* Image = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* AltImage = nullptr;

	/** When AltImage replaces Image. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	S_SaveDataCondition AltImageCondition;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_MusicAreaData* AreaMusic = nullptr;

	/** The location's music is only temporary. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bMusicIsTemp = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_LocationType LocationType = EHV_LocationType::HVLT_SavePoint;

	/** The level list the location needs loaded. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_LevelList* LevelList = nullptr;

	/** The level list belongs on the level manager's trigger stack. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bLevelListIsFromTriggers = false;

	/** Key for ordering imported locations. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName SortImportKey;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Sort = 0;

	/** Where a teleport to this location lands. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FTransform TeleportDestTransform;

	~UHV_LocationData() override;
	FPrimaryAssetId GetPrimaryAssetId() const override;
};
