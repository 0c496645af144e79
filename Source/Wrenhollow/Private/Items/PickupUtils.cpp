/*
 * Registers a class that exposes no members, and two enums, with the reflection system under one
 * script package. Each enum entry pairs a text name with the enumerator of the same spelling, so a
 * lookup by name arrives at the C++ value.
 */
#include "Items/PickupUtils.h"

IMPLEMENT_UCLASS(UPickupUtils, "/Script/Wrenhollow") {}

IMPLEMENT_UENUM(EHV_PickupDifficulty, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EHVPD_MainPath"), EHV_PickupDifficulty::EHVPD_MainPath)
		.Entry(TEXT("EHVPD_OutOfView"), EHV_PickupDifficulty::EHVPD_OutOfView)
		.Entry(TEXT("EHVPD_Hidden"), EHV_PickupDifficulty::EHVPD_Hidden)
		.Entry(TEXT("EHVPD_AccessibleLater"), EHV_PickupDifficulty::EHVPD_AccessibleLater);
}

// A new enumerator needs its own entry here before it can be found by name. The text repeats the
// enumerator letter for letter, even where the spelling is uneven: EHVPL_SZForest has no second
// underscore, while EHVPL_SZ_Swamp has one.
IMPLEMENT_UENUM(EHV_PickupLocation, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EHVPL_GreenRuins"), EHV_PickupLocation::EHVPL_GreenRuins)
		.Entry(TEXT("EHVPL_AquaRuins"), EHV_PickupLocation::EHVPL_AquaRuins)
		.Entry(TEXT("EHVPL_Library"), EHV_PickupLocation::EHVPL_Library)
		.Entry(TEXT("EHVPL_Mausoleum"), EHV_PickupLocation::EHVPL_Mausoleum)
		.Entry(TEXT("EHVPL_AutumnIsland"), EHV_PickupLocation::EHVPL_AutumnIsland)
		.Entry(TEXT("EHVPL_Castle"), EHV_PickupLocation::EHVPL_Castle)
		.Entry(TEXT("EHVPL_SecretZones"), EHV_PickupLocation::EHVPL_SecretZones)
		.Entry(TEXT("EHVPL_MerchantIsland"), EHV_PickupLocation::EHVPL_MerchantIsland)
		.Entry(TEXT("EHVPL_SZForest"), EHV_PickupLocation::EHVPL_SZForest)
		.Entry(TEXT("EHVPL_SZ_Swamp"), EHV_PickupLocation::EHVPL_SZ_Swamp)
		.Entry(TEXT("EHVPL_SZ_Prison"), EHV_PickupLocation::EHVPL_SZ_Prison)
		.Entry(TEXT("EHVPL_SZ_Library"), EHV_PickupLocation::EHVPL_SZ_Library)
		.Entry(TEXT("EHVPL_SZ_GRMA"), EHV_PickupLocation::EHVPL_SZ_GRMA)
		.Entry(TEXT("EHVPL_SZ_AquaRuins"), EHV_PickupLocation::EHVPL_SZ_AquaRuins)
		.Entry(TEXT("EHVPL_SZ_RecordOfSin"), EHV_PickupLocation::EHVPL_SZ_RecordOfSin)
		.Entry(TEXT("EHVPL_StoneGarden"), EHV_PickupLocation::EHVPL_StoneGarden);
}
