#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/** How hard a pickup is to find. */
UENUM(BlueprintType)
enum class EHV_PickupDifficulty : uint8
{
	EHVPD_MainPath = 0,
	EHVPD_OutOfView = 1,
	EHVPD_Hidden = 2,
	EHVPD_AccessibleLater = 3,
};

/** The area a pickup lies in. */
UENUM(BlueprintType)
enum class EHV_PickupLocation : uint8
{
	EHVPL_GreenRuins = 0,
	EHVPL_AquaRuins = 1,
	EHVPL_Library = 2,
	EHVPL_Mausoleum = 3,
	EHVPL_AutumnIsland = 4,
	EHVPL_Castle = 5,
	EHVPL_SecretZones = 6,
	EHVPL_MerchantIsland = 7,
	EHVPL_SZForest = 8,
	EHVPL_SZ_Swamp = 9,
	EHVPL_SZ_Prison = 10,
	EHVPL_SZ_Library = 11,
	EHVPL_SZ_GRMA = 12,
	EHVPL_SZ_AquaRuins = 13,
	EHVPL_SZ_RecordOfSin = 14,
	EHVPL_StoneGarden = 15,
};

/** Owner of the pickup classifications; it has no functions. */
UCLASS()
class WRENHOLLOW_API UPickupUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UPickupUtils, UBlueprintFunctionLibrary)
};
