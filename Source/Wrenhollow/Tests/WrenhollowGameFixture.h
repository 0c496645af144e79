// A started game whose game instance is a script class over the game's
// native one, with a world save made by its script events, as content
// would make it; and a few items in a content package.
#pragma once

#include "Core/HV_GameInstanceBase.h"
#include "CoreMinimal.h"
#include "Items/HV_Item.h"
#include "TestEngine.h"
#include "WrenhollowTestTypes.h"

#include <gtest/gtest.h>

class FWrenhollowGameTest : public testing::Test
{
protected:
	FWrenhollowGameTest();
	~FWrenhollowGameTest() override;

	/** An item in the content package, rooted, with the given tags and named values. */
	UHV_Item* MakeItem(const TCHAR* Name, std::initializer_list<const TCHAR*> Tags = {},
					   std::initializer_list<TPair<FName, float>> DataTags = {});

	static FGameplayTag Tag(const TCHAR* Name);

	/** The save the script's LoadSaveSynch returns (none: the load finds nothing). */
	UTestWorldSave* SaveOnDisk = nullptr;
	/** Script event calls in order: "Load(2,0)", "Set(none)", "Init"... */
	TArray<FString> Events;
	/** What the script's ReadNamedSaveData and ReadInventoryItemCount answer. */
	TMap<FName, int32> NamedSaveData;
	TMap<UHV_Item*, int32> CarriedCounts;

	FTestEngine Engine;
	UHV_GameInstanceBase* GameInstance = nullptr;
	UClass* WorldSaveScript = nullptr;
	TArray<UObject*> Rooted;
};
