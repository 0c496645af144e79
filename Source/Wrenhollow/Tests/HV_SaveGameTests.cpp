/*
 * Checks the world save through the static utilities, the game instance and the save object
 * itself. Many tests ask GetActiveBaseSave for the save, which raises the script events to supply
 * one if none is present, then change it and read the answers back. Tag counts are caches beside
 * the inventory and equipment maps, so writing a map directly calls for a refresh before the
 * counts are right. The later tests cover a full save and load, the reseeding of the random pools
 * at game start, and the timed map load.
 */
#include "Engine/World.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/WorldContext.h"
#include "KW_RandomSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "ReflectionChecks.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"
#include "TestStrings.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "WrenhollowGameFixture.h"

TEST_F(FWrenhollowGameTest, ActiveSaveIsLoadedOrCreatedThroughTheScriptEventsOnce)
{
	// No save is present yet, so the call runs the whole chain: Load finds nothing, Set stores
	// that nothing, and Init has to supply the save.
	UHV_SaveGame* const Fresh = UHV_SaveGameUtils::GetActiveBaseSave(GameInstance);
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(Events, (TArray<FString>{TEXT("Load(2,0)"), TEXT("Set(none)"), TEXT("Init")}));
	Events.Reset();
	EXPECT_EQ(UHV_SaveGameUtils::GetActiveBaseSave(Engine.GetWorld()), Fresh);
	EXPECT_EQ(GameInstance->GetActiveBaseSave(false), Fresh);
	EXPECT_TRUE(Events.IsEmpty()) << "a present save raises nothing";

	SaveOnDisk = NewObject<UTestWorldSave>(GameInstance, WorldSaveScript, TEXT("DiskSave"));
	// True forces a new load although a save is present. This time Load delivers one, so Init is
	// not raised and the loaded save replaces Fresh.
	EXPECT_EQ(GameInstance->GetActiveBaseSave(true), SaveOnDisk);
	EXPECT_EQ(Events, (TArray<FString>{TEXT("Load(2,0)"), TEXT("Set(DiskSave)")}));
}

TEST_F(FWrenhollowGameTest, WithoutScriptEventsTheNativeDefaultsLeaveNoSave)
{
	// The native class has no script override behind its events, so even a forced load ends with
	// null and the readers fall back to 0.
	UHV_GameInstanceBase* const Native = NewObject<UHV_GameInstanceBase>();
	EXPECT_EQ(Native->GetActiveBaseSave(false), nullptr);
	EXPECT_EQ(Native->GetActiveBaseSave(true), nullptr);
	EXPECT_EQ(Native->ReadNamedSaveData(TEXT("Anything")), 0);
	EXPECT_EQ(Native->ReadInventoryItemCount(nullptr), 0);
}

TEST_F(FWrenhollowGameTest, UtilitiesWithoutTheGamesInstanceOrContextAnswerNeutrally)
{
	// A plain engine game instance is not of the game's own class, so it is treated like having no
	// instance at all.
	UGameInstance* const Plain = NewObject<UGameInstance>();
	EXPECT_EQ(UHV_SaveGameUtils::GetActiveBaseSave(Plain), nullptr);
	EXPECT_EQ(UHV_SaveGameUtils::GetActiveBaseSave(nullptr), nullptr);
	EXPECT_EQ(UHV_SaveGameUtils::GetHVGameInstanceBase(nullptr), nullptr);
	EXPECT_EQ(UHV_SaveGameUtils::GetHVGameInstanceBase(Engine.GetWorld()), GameInstance);
	// Preset to true, so the first false has to come from the lookup.
	bool bFlag = true;
	EXPECT_EQ(UHV_SaveGameUtils::GetNamedSaveData(nullptr, TEXT("X"), bFlag), 0);
	EXPECT_FALSE(bFlag);
	EXPECT_EQ(UHV_SaveGameUtils::GetItemEquipSlotID(nullptr, nullptr, bFlag), 0);
	EXPECT_FALSE(bFlag);
	EXPECT_FALSE(UHV_SaveGameUtils::RetrieveEnemySaveState(nullptr, FGuid(1, 2, 3, 4)).bValid);
	// This call gives no result to check: it has to return with no save to write to, and the empty
	// event log shows that none was requested.
	UHV_SaveGameUtils::StoreEnemySaveState(nullptr, FGuid(1, 2, 3, 4), 1.0f, 2.0f);
	EXPECT_TRUE(Events.IsEmpty());
}

TEST_F(FWrenhollowGameTest, TagCountsCountExplicitTagsWeightedAndEquippedOnce)
{
	UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(GameInstance);
	UHV_Item* const Sword = MakeItem(TEXT("Sword"), {TEXT("Item.Weapon"), TEXT("Item.Sharp")});
	UHV_Item* const Knife = MakeItem(TEXT("Knife"), {TEXT("Item.Sharp")});
	UHV_Item* const Stone = MakeItem(TEXT("Stone"));

	// The two entries are Sword's two tags, each at 2 - 2 = 0; Stone has no tags, and null is
	// skipped.
	Save->AddItemTags(Sword, 2);
	Save->AddItemTags(Sword, -2);
	Save->AddItemTags(Stone, 5);
	Save->AddItemTags(nullptr, 5);
	EXPECT_EQ(Save->InventoryTagCount.Num(), 2) << "entries reaching 0 stay; untagged items add none";
	EXPECT_EQ(Save->GetItemTagCountInInventory(Tag(TEXT("Item.Sharp"))), 0);

	// Assigning the map bypasses AddItemTags, so the counts have to be refreshed afterwards.
	// Item.Sharp gets 2 from Sword and 3 from Knife, 5 in all, and the null key with its 4 adds
	// nothing.
	Save->InventoryContents = {{Sword, 2}, {Knife, 3}, {Stone, 1}, {nullptr, 4}};
	Save->FullyRefreshInventoryTagCount();
	EXPECT_EQ(Save->GetItemTagCountInInventory(Tag(TEXT("Item.Sharp"))), 5);
	EXPECT_EQ(Save->GetItemTagCountInInventory(Tag(TEXT("Item.Weapon"))), 2);
	EXPECT_EQ(Save->GetItemTagCountInInventory(Tag(TEXT("Item"))), 0) << "parent tags are not counted";
	EXPECT_EQ(UHV_SaveGameUtils::GetItemsWithTagCount(GameInstance, Tag(TEXT("Item.Sharp"))), 5);

	// Equipment maps an item to its slot number, not to an amount. Sword and Knife therefore make
	// 2 for Item.Sharp, and Knife counts although its slot is 0.
	Save->Equipment = {{Sword, 3}, {Knife, 0}};
	Save->RefreshEquipmentTagCount();
	EXPECT_EQ(Save->EquipmentTagCount.FindRef(Tag(TEXT("Item.Sharp"))), 2);
	EXPECT_EQ(Save->EquipmentTagCount.FindRef(Tag(TEXT("Item.Weapon"))), 1) << "slot 3 still counts once";
	EXPECT_TRUE(UHV_SaveGameUtils::IsItemWithTagEquipped(GameInstance, Tag(TEXT("Item.Weapon"))));
	EXPECT_FALSE(UHV_SaveGameUtils::IsItemWithTagEquipped(GameInstance, Tag(TEXT("Item.Blunt"))));

	bool bEquipped = false;
	// Slot 0 is a real slot and also the answer for an item that is not equipped, so callers have
	// to read the flag: Knife and Stone both return 0 and differ only there.
	EXPECT_EQ(UHV_SaveGameUtils::GetItemEquipSlotID(GameInstance, Knife, bEquipped), 0);
	EXPECT_TRUE(bEquipped);
	EXPECT_EQ(UHV_SaveGameUtils::GetItemEquipSlotID(GameInstance, Stone, bEquipped), 0);
	EXPECT_FALSE(bEquipped);
	EXPECT_TRUE(UHV_SaveGameUtils::IsItemEquipped(GameInstance, Sword));
	EXPECT_TRUE(Save->IsItemEquipped(Sword));
	EXPECT_EQ(UHV_SaveGameUtils::GetInventoryItemCount(GameInstance, Knife), 3);
	EXPECT_EQ(Save->GetInventoryCount(Stone), 1);
	EXPECT_EQ(UHV_SaveGameUtils::GetInventoryItemCountSoft(GameInstance, TSoftObjectPtr<UHV_Item>(Knife)), 3);
	EXPECT_EQ(UHV_SaveGameUtils::GetInventoryItemCountSoft(
				  GameInstance, TSoftObjectPtr<UHV_Item>(FSoftObjectPath(TEXT("/Game/Items/Unloaded.Unloaded")))),
			  0);
}

TEST_F(FWrenhollowGameTest, ActiveItemChangesAlwaysBroadcast)
{
	UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(GameInstance);
	UHV_Item* const Ring = MakeItem(TEXT("Ring"));
	UTestNotificationListener* const Listener = NewObject<UTestNotificationListener>(GameInstance);
	Save->ItemChangedEvent.AddDynamic(Listener, &UTestNotificationListener::OnNotified);
	// The second add finds Ring already in the set and the second removal finds it gone, yet each
	// of the four calls notifies. A listener can't take a notification as proof of a change.
	Save->AddActiveItem(Ring);
	Save->AddActiveItem(Ring);
	EXPECT_EQ(Save->ActiveItemEffects.Num(), 1);
	EXPECT_EQ(Listener->Notifications, 2);
	Save->RemoveActiveItem(Ring);
	Save->RemoveActiveItem(Ring);
	EXPECT_TRUE(Save->ActiveItemEffects.IsEmpty());
	EXPECT_EQ(Listener->Notifications, 4);
}

TEST_F(FWrenhollowGameTest, EnemySaveStatesAreStoredReplacedAndCleared)
{
	const FGuid First(1, 0, 0, 0);
	const FGuid Second(2, 0, 0, 0);
	// States are keyed by the enemy's id, so the second call for First replaces 10 and 50 with 20
	// and 5.
	UHV_SaveGameUtils::StoreEnemySaveState(GameInstance, First, 10.0f, 50.0f);
	UHV_SaveGameUtils::StoreEnemySaveState(GameInstance, First, 20.0f, 5.0f);
	UHV_SaveGameUtils::StoreEnemySaveState(GameInstance, Second, 1.0f, 1.0f);
	const FHV_EnemySaveState Stored = UHV_SaveGameUtils::RetrieveEnemySaveState(GameInstance, First);
	EXPECT_TRUE(Stored.bValid);
	EXPECT_EQ(Stored.RespawnTime, 20.0f);
	EXPECT_EQ(Stored.RemainingHP, 5.0f);
	// An unknown id gives a default state; bValid is what tells it from a stored state whose
	// numbers happen to be 0.
	const FHV_EnemySaveState Missing = UHV_SaveGameUtils::RetrieveEnemySaveState(GameInstance, FGuid(9, 9, 9, 9));
	EXPECT_FALSE(Missing.bValid);
	EXPECT_EQ(Missing.RespawnTime, 0.0f);
	EXPECT_EQ(Missing.RemainingHP, 0.0f);

	UHV_SaveGameUtils::ClearEnemySaveState(GameInstance, First);
	EXPECT_FALSE(UHV_SaveGameUtils::RetrieveEnemySaveState(GameInstance, First).bValid);
	EXPECT_TRUE(UHV_SaveGameUtils::RetrieveEnemySaveState(GameInstance, Second).bValid);
	UHV_SaveGameUtils::ClearAllEnemySaveStates(GameInstance);
	EXPECT_TRUE(UHV_SaveGameUtils::GetActiveBaseSave(GameInstance)->EnemySaveStates.IsEmpty());
}

TEST_F(FWrenhollowGameTest, NamedSaveDataComesFromTheSavesScriptClass)
{
	UTestWorldSave* const Save = Cast<UTestWorldSave>(UHV_SaveGameUtils::GetActiveBaseSave(GameInstance));
	ASSERT_NE(Save, nullptr);
	Save->NamedData.Add(TEXT("ZovavovoEventState"), 3);
	bool bExists = false;
	EXPECT_EQ(UHV_SaveGameUtils::GetNamedSaveData(GameInstance, TEXT("ZovavovoEventState"), bExists), 3);
	EXPECT_TRUE(bExists);
	// Set back to true so that the false below is written by the failed lookup and not left from
	// before.
	bExists = true;
	EXPECT_EQ(UHV_SaveGameUtils::GetNamedSaveData(GameInstance, TEXT("Unknown"), bExists), 0);
	EXPECT_FALSE(bExists);

	// A native save without the script event: 0, and Success stays as preset.
	UHV_SaveGame* const Native = NewObject<UHV_SaveGame>();
	bool bSuccess = true;
	EXPECT_EQ(Native->ReadNamedData(TEXT("ZovavovoEventState"), bSuccess), 0);
	EXPECT_TRUE(bSuccess);
}

TEST_F(FWrenhollowGameTest, WorldSaveRoundTripsEverythingButCachesAndBindings)
{
	UTestWorldSave* const Save = Cast<UTestWorldSave>(UHV_SaveGameUtils::GetActiveBaseSave(GameInstance));
	ASSERT_NE(Save, nullptr);
	UHV_Item* const Sword = MakeItem(TEXT("Sword"), {TEXT("Item.Weapon")});
	UHV_Item* const Potion = MakeItem(TEXT("Potion"));
	Save->InventoryContents = {{Potion, 4}, {Sword, 1}};
	// Equipment and EquipmentSlots hold the same fact from both sides, item to slot and slot to
	// item. The test fills both by hand, so each is seen to be saved.
	Save->Equipment = {{Sword, 2}};
	Save->EquipmentSlots = {{2, Sword}};
	Save->ActiveItemEffects = {Potion};
	Save->bDemoSave = true;
	Save->DropCache.Add(FHV_DropCacheKey{TEXT("BP_Crate_C"), 1}, FHV_DropCacheEntry{2, 7, 3});
	Save->EnemySaveStates.Add(FGuid(5, 6, 7, 8), FHV_EnemySaveState{true, 30.0f, 12.5f});
	Save->NamedData.Add(TEXT("DoorOpened"), 1);
	// The tag caches and the binding are filled before saving; otherwise finding them empty after
	// the load would prove nothing.
	Save->FullyRefreshInventoryTagCount();
	Save->RefreshEquipmentTagCount();
	UTestNotificationListener* const Listener = NewObject<UTestNotificationListener>(GameInstance);
	Save->ItemChangedEvent.AddDynamic(Listener, &UTestNotificationListener::OnNotified);

	const FString Slot = TEXT("FULLPATH:") + Engine.GetProject().GetSavedDir() + TEXT("SaveGames/World2.sav");
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, Slot, 0));
	UTestWorldSave* const Loaded = Cast<UTestWorldSave>(UGameplayStatics::LoadGameFromSlot(Slot, 0));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetClass(), WorldSaveScript);
	EXPECT_EQ(Loaded->InventoryContents.FindRef(Potion), 4);
	EXPECT_EQ(Loaded->InventoryContents.FindRef(Sword), 1);
	EXPECT_EQ(Loaded->Equipment.FindRef(Sword), 2);
	EXPECT_EQ(Loaded->EquipmentSlots.FindRef(2), Sword);
	EXPECT_TRUE(Loaded->ActiveItemEffects.Contains(Potion));
	EXPECT_TRUE(Loaded->bDemoSave);
	// The lookup uses a newly built key, so the loaded key has to match it by value.
	const FHV_DropCacheEntry* const Drop = Loaded->DropCache.Find(FHV_DropCacheKey{TEXT("BP_Crate_C"), 1});
	ASSERT_NE(Drop, nullptr);
	EXPECT_EQ(Drop->SuccessfulDropCount, 2);
	EXPECT_EQ(Drop->TotalRollCount, 7);
	EXPECT_EQ(Drop->RollsSinceLastDrop, 3);
	EXPECT_EQ(Loaded->EnemySaveStates.FindRef(FGuid(5, 6, 7, 8)).RemainingHP, 12.5f);
	bool bExists = false;
	EXPECT_EQ(Loaded->ReadNamedData(TEXT("DoorOpened"), bExists), 1);
	EXPECT_TRUE(bExists);
	// Tag counts mean nothing on a loaded save until FullyRefreshInventoryTagCount and
	// RefreshEquipmentTagCount have run on it.
	EXPECT_TRUE(Loaded->InventoryTagCount.IsEmpty());
	EXPECT_TRUE(Loaded->EquipmentTagCount.IsEmpty());
	EXPECT_EQ(Loaded->ItemChangedEvent.GetNumBindings(), 0) << "bindings point at the earlier session's objects";
	Loaded->AddActiveItem(Sword);
	EXPECT_EQ(Listener->Notifications, 0);
}

TEST_F(FWrenhollowGameTest, StartingTheGameReseedsTheRandomPools)
{
	UKW_RandomSubsystem* const Random = UKW_RandomSubsystem::Get();
	ASSERT_NE(Random, nullptr);
	ASSERT_NE(Random->GetPools().Find(TEXT("Drops")), nullptr);
	// A copy, since auto drops the reference; a reference would follow the reseeding and compare
	// equal to itself.
	const auto Before = Random->GetPools().FindChecked(TEXT("Drops")).State;
	GameInstance->OnStart();
	EXPECT_NE(Random->GetPools().FindChecked(TEXT("Drops")).State, Before);
}

TEST_F(FWrenhollowGameTest, MapLoadRaisesItsEventsAndOpensTheLevelASecondAfterTheLoad)
{
	UClass* const Script = GameInstance->GetClass();
	TArray<FString> MapEvents;
	OverrideScriptEvent(Script, TEXT("MapStartedLoading"),
						[&MapEvents](UHV_GameInstanceBase* Self) { MapEvents.Add(TEXT("Started")); });
	OverrideScriptEvent(Script, TEXT("MapFinishedLoading"),
						[&MapEvents](UHV_GameInstanceBase* Self)
						{
							// The travel URL is read inside the event, at the moment it is raised,
							// so the recorded text shows whether the level had been requested by
							// then.
							const FWorldContext* const Context = GEngine->GetWorldContextFromWorld(Self->GetWorld());
							MapEvents.Add(TEXT("Finished:") + Context->TravelURL);
						});

	// The package does not exist: a failed load still opens the level by name.
	GameInstance->LoadMapWithLoadingScreen(TEXT("Cavern"), TEXT("/Game/Maps/Cavern"));
	EXPECT_EQ(MapEvents, TArray<FString>{TEXT("Started")});
	EXPECT_TRUE(GameInstance->bLoadingMap);
	EXPECT_EQ(GameInstance->CurrentlyLoadingMap, FName(TEXT("Cavern")));
	EXPECT_PRED2(ExactlyEqual, GameInstance->CurrentlyLoadingMapPackage, TEXT("/Game/Maps/Cavern"));

	// 0.5 s is still inside the one-second wait, and 0.5 + 0.7 = 1.2 s is past it.
	Engine.Advance(0.5f);
	EXPECT_TRUE(GameInstance->bLoadingMap);
	EXPECT_EQ(MapEvents.Num(), 1);
	Engine.Advance(0.7f);
	EXPECT_FALSE(GameInstance->bLoadingMap);
	EXPECT_EQ(MapEvents, (TArray<FString>{TEXT("Started"), TEXT("Finished:Cavern")}))
		<< "the level-open request comes before the finishing event";
}

// Needs no game instance or save, so it runs on a bare engine instead of the fixture.
TEST(FWrenhollowReflection, TypesRoundTrip)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
