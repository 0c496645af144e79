// Challenges in a started game whose game mode creates the challenge component: evaluation
// against the world save, completion and its announcements, the challenge save's two files
// through the serial writer, and the mirror of stats and achievements on the Steamworks stand-in.
#include "Challenges/HV_ChallengeData.h"
#include "Challenges/HV_ChallengeSaveGame.h"
#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Challenges/HV_ChallengeUtils.h"
#include "BlueprintUtils.h"
#include "Core/HV_GameInstanceBase.h"
#include "Core/HV_GameModeCore.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameplayTagsManager.h"
#include "HAL/FileManager.h"
#include "Items/HV_Item.h"
#include "KW_AsyncSaveGameOperation.h"
#include "KW_AsyncSaveSystem.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileHelper.h"
#include "ReflectionChecks.h"
#include "SaveGameSystem.h"
#include "SaveGameTestHooks.h"
#include "SteamBridgeTestControl.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"
#include "UObject/ReflectionBuilder.h"
#include "WrenhollowTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <string_view>

/** Records the challenge component's notifications as text, in order. */
UCLASS()
class UChallengeEventRecorder : public UObject
{
	// The handlers are reflected because dynamic delegates find them by name. Completions and stat
	// updates go into one log, so a test can also check which of the two came first.
	DECLARE_UCLASS(UChallengeEventRecorder, UObject)
public:
	UFUNCTION()
	void OnCompleted(FName ID) { Log.Add(TEXT("done ") + ID.ToString()); }

	UFUNCTION()
	void OnStat(FName ID, int32 Value) { Log.Add(FString::Printf(TEXT("%s=%d"), *ID.ToString(), Value)); }

	TArray<FString> Log;
};

IMPLEMENT_UCLASS(UChallengeEventRecorder, "/Script/WrenhollowTests")
{
	// SetUp binds by these names, so renaming a handler means changing it here and in the
	// BindUFunction call too. The parameter names follow the order of the signature.
	Builder.Function(TEXT("OnCompleted"), &UChallengeEventRecorder::OnCompleted, FUNC_None, {TEXT("ID")});
	Builder.Function(TEXT("OnStat"), &UChallengeEventRecorder::OnStat, FUNC_None, {TEXT("ID"), TEXT("Value")});
}

namespace
{
// Registers the tag on first use, so no tag configuration is needed. Several callers pass the same
// name and rely on getting equal tags back: both items and the Relics condition share Item.Relic.
FGameplayTag Tag(const TCHAR* Name)
{
	return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name));
}

// The ID stays unset, because the data asset fills it from the map key. StatMax matters for manual
// stats; for the modes with conditions it is derived from the needs, so the default of 0 will do.
FHV_ChallengeDefinition Definition(EHV_ChallengeMode Mode, int32 StatMax = 0)
{
	FHV_ChallengeDefinition Result;
	Result.CompleteConditionMode = Mode;
	Result.StatMax = StatMax;
	return Result;
}

// The save functions take the slot name as it stands, while the file manager and file helper are
// given the result of this.
FString PathOf(const FString& SlotName)
{
	return SlotName.Replace(TEXT("FULLPATH:"), TEXT(""));
}

/**
 * The game with a script game mode over the game's own, whose challenge
 * component carries a small challenge data asset, and a world save the
 * test fills. Steam runs on the stand-in when the fixture is told so, with
 * a statistic and an achievement defined for every challenge.
 */
class FChallengeTest : public testing::Test
{
protected:
	// The flag has to be known before SetUp runs, because Steam must be up before the game starts.
	// The default lets TEST_F construct the fixture without arguments.
	explicit FChallengeTest(bool bSteam = false) : bSteam(bSteam) {}

	void SetUp() override
	{
		// A failed assertion leaves SetUp at once, but TearDown still runs, so it has to cope with
		// an engine that was never made.
		ASSERT_NE(Library.Get(), nullptr);
		Control().Reset();
		Control().SetCallLogging(true);
		// The game mode class named here does not exist yet. It is declared further down, which is
		// early enough because it is looked up when the game starts.
		const FString EngineIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
									   "GameInstanceClass=/Script/Wrenhollow.HV_GameInstanceBase\n"
									   "GlobalDefaultGameMode=/Game/Scripts.BP_ChallengeGameMode_C\n");
		Engine = std::make_unique<FTestEngine>(FTestEngine::FOptions().EngineIni(EngineIni));
		// This comes before StartGame because begin play already requests the statistics. The
		// names are the challenge IDs in lower case, with "_stat" added for the statistic and
		// nothing added for the achievement.
		if (bSteam)
		{
			ASSERT_TRUE(Control().StartClient());
			for (const char* const Name : {"collect", "talk", "relics", "kills", "hidden", "boss", "ring"})
			{
				Control().DefineStatInt((std::string(Name) + "_stat").c_str(), 0);
				Control().DefineAchievement(Name, false);
			}
		}
		// Both items carry the same tag, so the Relics challenge counts them together: five of
		// ItemA and one of ItemB make six relics.
		Items.Add(MakeItem(TEXT("ItemA"), TEXT("Item.Relic")));
		Items.Add(MakeItem(TEXT("ItemB"), TEXT("Item.Relic")));
		Data = NewObject<UHV_ChallengeData>(CreatePackage(TEXT("/Game/Challenges")), TEXT("Challenges"));
		// The fixture is no UObject, so the garbage collector does not see its pointers. The root
		// set keeps the asset alive until TearDown.
		Data->AddToRoot();
		Rooted.Add(Data);
		FHV_ChallengeDefinition Collect = Definition(EHV_ChallengeMode::Stat_AutoInventory);
		// The needs add up to a maximum of 3: two of ItemA and one of ItemB.
		Collect.InventoryCondition = {{Items[0], 2}, {Items[1], 1}};
		Data->ChallengeDefinitions.Add(TEXT("Collect"), Collect);
		FHV_ChallengeDefinition Talk = Definition(EHV_ChallengeMode::Stat_AutoNSD);
		// The maximum is 1 + 3 = 4, with each name counted up to its own need.
		Talk.NSDCondition = {{TEXT("MetHermit"), 1}, {TEXT("Bells"), 3}};
		Data->ChallengeDefinitions.Add(TEXT("Talk"), Talk);
		FHV_ChallengeDefinition Relics = Definition(EHV_ChallengeMode::Stat_AutoItemTag);
		Relics.ItemTagCondition = {{Tag(TEXT("Item.Relic")), 4}};
		Data->ChallengeDefinitions.Add(TEXT("Relics"), Relics);
		Data->ChallengeDefinitions.Add(TEXT("Kills"), Definition(EHV_ChallengeMode::Stat_Manual, 10));
		FHV_ChallengeDefinition Hidden = Definition(EHV_ChallengeMode::Stat_Manual, 100);
		// This flag keeps the statistic from being sent to Steam, which the mirror test checks
		// with this challenge.
		Hidden.bForceConditionIsNotStatTotal = true;
		Data->ChallengeDefinitions.Add(TEXT("Hidden"), Hidden);
		Data->ChallengeDefinitions.Add(TEXT("Boss"), Definition(EHV_ChallengeMode::Manual));
		FHV_ChallengeDefinition Activity = Definition(EHV_ChallengeMode::Manual);
		// An activity task keeps no stat and cannot be completed through the challenge system, so
		// Ring serves as the ID on which calls must have no effect.
		Activity.bActivityTask = true;
		Data->ChallengeDefinitions.Add(TEXT("Ring"), Activity);
		// Called once the fixture's definitions are all in. Definitions that single tests add
		// later go straight into the map without another build.
		Data->BuildChallengeTables();

		// A local copy lets the lambda capture the asset's pointer by value instead of the
		// fixture.
		UHV_ChallengeData* const Challenges = Data;
		Engine->DeclareScriptClass<AHV_GameModeCore>(TEXT("BP_ChallengeGameMode_C"),
													 [Challenges](AHV_GameModeCore* Default)
													 {
														 // These are class defaults, so they must be set
														 // before the game creates its game mode; the
														 // component made with it then starts out with the
														 // data asset.
														 Default->DefaultPawnClass = APawn::StaticClass();
														 Default->GetChallengeSystemComponent()->ChallengeData =
															 Challenges;
													 });
		SaveScript = Engine->DeclareScriptClass<UTestWorldSave>(TEXT("BP_ChallengeWorldSave_C"));
		// Stands in for the script that reads named data. A name missing from the map gives 0 with
		// Success false, so a test drives the Talk challenge simply by filling NamedData.
		OverrideScriptEvent(SaveScript, TEXT("ReadNamedData"),
							[](UTestWorldSave* Self, FName Name, bool& Success)
							{
								const int32* const Value = Self->NamedData.Find(Name);
								Success = Value != nullptr;
								return Value != nullptr ? *Value : 0;
							});
		// Drops the calls made while Steam was set up. It has to happen before StartGame, so that
		// the first statistics call in the log is the one begin play makes.
		Control().ClearCallLog();
		ASSERT_NE(Engine->StartGame(), nullptr);
		GameInstance = Cast<UHV_GameInstanceBase>(Engine->GetGameInstance());
		// The save is put in place after the game has started, so the refresh at begin play ran
		// without it and each test starts with nothing carried.
		Save = NewObject<UTestWorldSave>(GameInstance, SaveScript, TEXT("ChallengeWorldSave"));
		GameInstance->BaseActiveSave = Save;
		GameMode = Engine->GetWorld()->GetAuthGameMode<AHV_GameModeCore>();
		ASSERT_NE(GameMode, nullptr);
		System = GameMode->GetChallengeSystemComponent();
		ASSERT_NE(System, nullptr);
		// Bound after the start, so notifications from begin play are not in the log. Script
		// delegates hold their object weakly, which is why the recorder needs the root set.
		Recorder = NewObject<UChallengeEventRecorder>();
		Recorder->AddToRoot();
		Rooted.Add(Recorder);
		FScriptDelegate Completed;
		Completed.BindUFunction(Recorder, TEXT("OnCompleted"));
		System->OnChallengeCompleted.Add(Completed);
		FScriptDelegate Stat;
		Stat.BindUFunction(Recorder, TEXT("OnStat"));
		System->OnChallengeStatUpdated.Add(Stat);
	}

	void TearDown() override
	{
		// Writes run in the background, so they are drained first; otherwise they could still be
		// going on while the engine is taken down.
		ISaveGameSystem::Get().WaitForPendingWrites();
		// The roots are removed while the engine still exists, since the objects must be alive for
		// the call.
		for (UObject* const Object : Rooted)
		{
			Object->RemoveFromRoot();
		}
		Engine.reset();
		// A set-up that found no library leaves nothing to reset in it.
		if (Library.Get() != nullptr)
		{
			Control().Reset();
		}
	}

	// Each item gets a package of its own, giving it an asset path such as
	// /Game/Items/ItemA.ItemA. The item is rooted and listed in Rooted for TearDown to release.
	UHV_Item* MakeItem(const TCHAR* Name, const TCHAR* ItemTag)
	{
		UHV_Item* const Item = NewObject<UHV_Item>(CreatePackage(*(FString(TEXT("/Game/Items/")) + Name)), Name);
		Item->ItemTags.AddTag(Tag(ItemTag));
		Item->AddToRoot();
		Rooted.Add(Item);
		return Item;
	}

	/** Carries Count of Item in the world save, its tags counted, and tells the game instance. */
	void Carry(UHV_Item* Item, int32 Count)
	{
		// Adding to the map replaces an earlier count, so Carry sets the number carried and does
		// not increase it. The tags must be recounted before the broadcast, because the challenges
		// are evaluated inside it.
		Save->InventoryContents.Add(Item, Count);
		Save->FullyRefreshInventoryTagCount();
		GameInstance->OnInventoryChanged.Broadcast(Item, true, false);
	}

	static FString MainName() { return UBlueprintUtils::GetGameSaveRootFolder() + TEXT("Challenges"); }
	static FString BackupName() { return MainName() + TEXT("_Backup"); }

	// Waits for the writer first, so a null result means that no usable challenge save exists, not
	// that it is still on its way. Each call loads a new object, separate from the component's
	// live save.
	static UHV_ChallengeSaveGame* ReadFile(const FString& Name)
	{
		ISaveGameSystem::Get().WaitForPendingWrites();
		return Cast<UHV_ChallengeSaveGame>(UGameplayStatics::LoadGameFromSlot(Name, 0));
	}

	/** The keys of the Steam calls made, in order, of the statistics interface only. */
	TArray<FString> StatsCalls() const
	{
		TArray<FString> Keys;
		for (const FSteamworksCall& Call : Control().GetCallLog())
		{
			// Searching backwards from position 0 can match at the start alone, so this is a
			// prefix test. The prefix has 17 characters, the number cut off below.
			if (Call.Key.rfind("ISteamUserStats::", 0) == 0)
			{
				const FSteamworksCallArg* const Name = Call.Find("pchName");
				FString Text = UTF8_TO_TCHAR(Call.Key.substr(17).c_str());
				if (Name != nullptr)
				{
					Text += TEXT("(") + FString(UTF8_TO_TCHAR(Name->Text.c_str())) + TEXT(")");
				}
				Keys.Add(Text);
			}
		}
		return Keys;
	}

	// Dereferences the handle unchecked, so it may be used only where the library is known to be
	// loaded: after the assertion in SetUp or behind the check in TearDown.
	ISteamworksTestControl& Control() const { return *Library.Get(); }

	bool bSteam;
	// Declared before Engine, so C++ destroys it after Engine.
	FSteamworksControlHandle Library;
	std::unique_ptr<FTestEngine> Engine;
	// Items[0] is ItemA, of which Collect needs two, and Items[1] is ItemB, of which it needs one.
	TArray<UHV_Item*> Items;
	// Whatever is added to the root set must also be listed here, or it stays rooted after the
	// test.
	TArray<UObject*> Rooted;
	UHV_ChallengeData* Data = nullptr;
	UClass* SaveScript = nullptr;
	UHV_GameInstanceBase* GameInstance = nullptr;
	UTestWorldSave* Save = nullptr;
	AHV_GameModeCore* GameMode = nullptr;
	UHV_ChallengeSystemComponent* System = nullptr;
	UChallengeEventRecorder* Recorder = nullptr;
};

// The same game with the Steam client running. TEST_F constructs fixtures without arguments, so
// the choice is made by a class of its own.
class FChallengeSteamTest : public FChallengeTest
{
protected:
	FChallengeSteamTest() : FChallengeTest(true) {}
};
} // namespace

// The maximum of 99 given to the three automatic modes must be replaced by the sum of their needs,
// while the manual 7 is kept.
TEST(FChallengeData, SavingMakesKeysTheIDsAndConditionSumsTheStatMaxAndSortsByImportedSort)
{
	FTestEngine Engine;
	UHV_ChallengeData* const Data = NewObject<UHV_ChallengeData>(GetTransientPackage(), TEXT("Data"));
	FHV_ChallengeDefinition Inventory = Definition(EHV_ChallengeMode::Stat_AutoInventory, 99);
	// An entry without an item still adds its need of 2 to the maximum.
	Inventory.InventoryCondition = {{nullptr, 2}};
	Inventory.ImportedSort = 3;
	FHV_ChallengeDefinition Named = Definition(EHV_ChallengeMode::Stat_AutoNSD, 99);
	Named.NSDCondition = {{TEXT("A"), 1}, {TEXT("B"), 4}};
	Named.ImportedSort = 1;
	// This one has no tag condition at all, so its sum is 0 and the 99 must not survive.
	FHV_ChallengeDefinition Tagged = Definition(EHV_ChallengeMode::Stat_AutoItemTag, 99);
	Tagged.ImportedSort = 2;
	FHV_ChallengeDefinition Manual = Definition(EHV_ChallengeMode::Stat_Manual, 7);
	// An ID that differs from the map key is overwritten by the key.
	Manual.ID = TEXT("Stale");
	Manual.ImportedSort = -5;
	Data->ChallengeDefinitions = {
		{TEXT("Inv"), Inventory}, {TEXT("Nsd"), Named}, {TEXT("Tag"), Tagged}, {TEXT("Man"), Manual}};
	// Calls the save hook directly, so no package has to be written to disk.
	Data->PreSave(nullptr);

	const struct
	{
		const TCHAR* Key;
		int32 StatMax;
	} Expected[] = {{TEXT("Inv"), 2}, {TEXT("Nsd"), 5}, {TEXT("Tag"), 0}, {TEXT("Man"), 7}};
	for (const auto& Case : Expected)
	{
		const FHV_ChallengeDefinition& Built = Data->ChallengeDefinitions.FindChecked(Case.Key);
		EXPECT_EQ(Built.StatMax, Case.StatMax) << TCHAR_TO_UTF8(Case.Key);
		EXPECT_EQ(Built.ID, FName(Case.Key));
	}
	TArray<FName> Order;
	for (const FHV_ChallengeDefinition& Sorted : Data->GetSortedChallenges())
	{
		Order.Add(Sorted.ID);
	}
	// Ascending by ImportedSort: -5, 1, 2, 3. A negative value is valid and goes first.
	EXPECT_EQ(Order, (TArray<FName>{TEXT("Man"), TEXT("Nsd"), TEXT("Tag"), TEXT("Inv")}));
	EXPECT_EQ(Data->GetPrimaryAssetId().ToString(), TEXT("HV_ChallengeData:Data"));
}

TEST_F(FChallengeTest, TypesRoundTripAndTheGameModeMadeTheComponentWithItsData)
{
	ExpectEveryRegisteredTypeRoundTrips();
	EXPECT_EQ(System->GetName(), TEXT("HV_ChallengeSystem"));
	EXPECT_EQ(System->ChallengeData, Data) << "the game mode's defaults reach its component";
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeSystem(GameMode), System);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeData(GameMode), Data);

	// Scripts read the data through the library: its result is described as a reference to it.
	const UFunction* const GetData = UHV_ChallengeUtils::StaticClass()->FindFunctionByName(TEXT("GetChallengeData"));
	ASSERT_NE(GetData, nullptr);
	const FObjectProperty* const Result = CastField<FObjectProperty>(GetData->GetReturnProperty());
	ASSERT_NE(Result, nullptr);
	EXPECT_EQ(Result->PropertyClass, UHV_ChallengeData::StaticClass());
}

TEST_F(FChallengeTest, InventoryChallengeCountsEachItemUpToItsNeedAndCompletesOnTheLastOne)
{
	// Five are carried but two are needed, so the surplus must not make up for the missing ItemB:
	// the stat is 2 of 3.
	Carry(Items[0], 5);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Collect")), 2) << "min(2, 5) + min(1, 0)";
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Collect")));
	Carry(Items[1], 1);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Collect")), 3);
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Collect")));
	// The log also holds stat lines and the completion of Relics, so it is filtered before
	// counting.
	EXPECT_EQ(Recorder->Log.FilterByPredicate([](const FString& Line) { return Line == TEXT("done Collect"); }).Num(),
			  1);
	// Six relic-tagged items carried: the tag challenge needs four.
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Relics")), 4);
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Relics")));
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Talk"))) << "not inventory dependent";
}

TEST_F(FChallengeTest, NamedDataChallengeFollowsTheWorldStateNotification)
{
	// MetHermit exceeds its need and Bells falls one short, which makes 3 of 4. The surplus of 6
	// must not close the gap.
	Save->NamedData = {{TEXT("MetHermit"), 7}, {TEXT("Bells"), 2}};
	Carry(Items[0], 1);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Talk")), 0) << "inventory changes skip it";
	GameInstance->OnWorldStateChange.Broadcast();
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Talk")), 3) << "min(1, 7) + min(3, 2)";
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Talk")));
	Save->NamedData.Add(TEXT("Bells"), 3);
	GameInstance->OnWorldStateChange.Broadcast();
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Talk")));
}

// The kept stat is the highest value seen, while listeners get each value as it was passed.
TEST_F(FChallengeTest, StatsNeverGoDownButEveryValueIsBroadcastAndManualStatsCompleteAtTheirMax)
{
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 5);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 3);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Kills")), 5);
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Kills")));
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 10);
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Kills"))) << "within the same call";
	// The completion is announced before the stat value that caused it, so a listener hears "done
	// Kills" ahead of "Kills=10".
	EXPECT_EQ(Recorder->Log, (TArray<FString>{TEXT("Kills=5"), TEXT("Kills=3"), TEXT("done Kills"), TEXT("Kills=10")}));

	Recorder->Log.Reset();
	// Neither ID may leave a trace: no stored stat and no broadcast. The answer is 0 here, unlike
	// the -1 given when there is no challenge system.
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Unknown"), 4);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Ring"), 4);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Unknown")), 0);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Ring")), 0) << "activity tasks have no stat";
	EXPECT_TRUE(Recorder->Log.IsEmpty());
}

TEST_F(FChallengeTest, AModeTheGameDoesNotKnowIsNeverEvaluated)
{
	// A byte past the last mode, as data written by another build of the game could hold.
	Data->ChallengeDefinitions.Add(
		TEXT("Stranger"), Definition(static_cast<EHV_ChallengeMode>(uint8(EHV_ChallengeMode::Stat_AutoItemTag) + 1)));
	// The tick stores what the start of the game may have left dirty, so the test begins from a
	// settled save.
	UHV_ChallengeSaveGame* const Progress = System->GetChallengeSave();
	Engine->Tick();
	ASSERT_FALSE(Progress->bDirty);
	// Both ways into evaluation are tried, the single update and the full refresh.
	System->UpdateChallenge(TEXT("Stranger"));
	System->UpdateAllChallenges();
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Stranger")));
	// Not even an entry of 0 may be created for the unknown mode.
	EXPECT_FALSE(Progress->ChallengeStats.Contains(TEXT("Stranger")));
	EXPECT_FALSE(
		Recorder->Log.ContainsByPredicate([](const FString& Line) { return Line.Contains(TEXT("Stranger")); }));
}

TEST_F(FChallengeTest, ActivityTasksAndCompletedChallengesChangeNothingMore)
{
	// This is the component's live save and not a copy, so bDirty shows at once whether a call
	// changed anything.
	UHV_ChallengeSaveGame* const Progress = System->GetChallengeSave();
	Engine->Tick();
	ASSERT_FALSE(Progress->bDirty);
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Ring"));
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Ring"));
	EXPECT_FALSE(Progress->bDirty);
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Ring")));
	EXPECT_TRUE(Recorder->Log.IsEmpty());

	// The second call for Boss adds no line to the log. NotDefined is still recorded and
	// announced, because completion does not require a definition.
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("NotDefined"));
	EXPECT_EQ(Recorder->Log, (TArray<FString>{TEXT("done Boss"), TEXT("done NotDefined")}));
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("NotDefined")));
	EXPECT_EQ(System->GetTotalChallengesCompleted(), 1) << "an ID without definition is not counted";
	// The total is worked out from the current definitions, so removing one lowers it even though
	// the save still lists Boss as completed.
	Data->ChallengeDefinitions.Remove(TEXT("Boss"));
	EXPECT_EQ(System->GetTotalChallengesCompleted(), 0);
}

TEST_F(FChallengeTest, ScriptLibraryGivesNeutralResultsWithoutTheGameMode)
{
	// This object belongs to no world, so no game mode can be reached from it; the calls with null
	// cover the case of no object at all.
	UObject* const Outsider = NewObject<UChallengeEventRecorder>();
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeSystem(Outsider), nullptr);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeData(nullptr), nullptr);
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(Outsider, TEXT("Kills")), -1);
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(nullptr, TEXT("Boss")));
	UHV_ChallengeUtils::SetChallengeStat(Outsider, TEXT("Kills"), 3);
	UHV_ChallengeUtils::CompleteChallenge(nullptr, TEXT("Boss"));
	EXPECT_TRUE(Recorder->Log.IsEmpty());
	// Asked through the real game mode, to show that the call with the outsider did not reach the
	// running system.
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Kills")), 0);
}

TEST_F(FChallengeTest, FullRefreshAnnouncesItsCompletionsHalfASecondAfterTheNextTickEachOnce)
{
	// Begin play ran the first refresh: the empty-conditioned challenges are none here.
	Engine->Advance(1.0f);
	Recorder->Log.Reset();
	// Brings Collect to 2 of 3 through the normal notification, and the log is then emptied so
	// that the rest concerns the refresh.
	Carry(Items[0], 2);
	Recorder->Log.Reset();
	// Changed without a broadcast. Carry would complete Collect and announce it at once, and the
	// refresh would find nothing new.
	Save->InventoryContents.Add(Items[1], 1);
	Save->FullyRefreshInventoryTagCount();
	System->UpdateAllChallenges();
	EXPECT_FALSE(Recorder->Log.Contains(TEXT("done Collect"))) << "nothing is announced during the refresh";
	EXPECT_EQ(System->ChallengesCompletedDuringFullRefresh, TArray<FName>{TEXT("Collect")});
	// Less than the half-second delay, so Collect is still waiting in the list.
	Engine->Advance(0.25f);
	EXPECT_FALSE(Recorder->Log.Contains(TEXT("done Collect")));

	// A second refresh before the first announcement: its completion joins the pending one.
	Save->NamedData = {{TEXT("MetHermit"), 1}, {TEXT("Bells"), 3}};
	System->UpdateAllChallenges();
	Engine->Advance(0.4f);
	Engine->Advance(0.3f);
	// By now 0.25 + 0.4 + 0.3 = 0.95 seconds have passed since the first refresh. Both completions
	// have come out once, in the order they were reached; the filter drops the stat lines between
	// them.
	TArray<FString> Announced =
		Recorder->Log.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("done ")); });
	EXPECT_EQ(Announced, (TArray<FString>{TEXT("done Collect"), TEXT("done Talk")}));
	EXPECT_TRUE(System->ChallengesCompletedDuringFullRefresh.IsEmpty());

	System->UpdateAllChallenges();
	Engine->Advance(1.0f);
	// The log was not reset, so a count of 2 still means the two earlier announcements and nothing
	// new.
	Announced = Recorder->Log.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("done ")); });
	EXPECT_EQ(Announced.Num(), 2) << "completed challenges are not announced again";
}

TEST_F(FChallengeTest, AStoreWritesTheBackupThenTheMainFileInTheTickAfterTheChange)
{
	EXPECT_EQ(ReadFile(MainName()), nullptr);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 2);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 4);
	// Drains the writer, so a missing file shows that no write was queued, not that one is slow.
	ISaveGameSystem::Get().WaitForPendingWrites();
	EXPECT_FALSE(IFileManager::Get().FileExists(*PathOf(BackupName()))) << "nothing is written before the tick";

	// Stores in two consecutive ticks; the main file never lands before its backup.
	Engine->Tick();
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 6);
	Engine->Tick();
	bool bBackupFirst = true;
	bool bMain = false;
	// Polls while the writer works, because only then can the order of the files be seen. The
	// limit stops an endless loop if the main file never lands; the reads below would then fail.
	for (int32 Poll = 0; Poll < 10000000 && !bMain; ++Poll)
	{
		// The main file must be looked up before the backup. The other way round, both could land
		// between the two checks and a correct order would be reported as wrong.
		bMain = IFileManager::Get().FileExists(*PathOf(MainName()));
		bBackupFirst &= !bMain || IFileManager::Get().FileExists(*PathOf(BackupName()));
	}
	EXPECT_TRUE(bBackupFirst);
	for (const FString& Name : {MainName(), BackupName()})
	{
		UHV_ChallengeSaveGame* const Written = ReadFile(Name);
		ASSERT_NE(Written, nullptr) << TCHAR_TO_UTF8(*Name);
		EXPECT_EQ(Written->ChallengeStats.FindRef(TEXT("Kills")), 6)
			<< "the newer store wins in " << TCHAR_TO_UTF8(*Name);
		EXPECT_FALSE(Written->bDirty) << "the dirty mark is not written";
	}
	EXPECT_FALSE(System->GetChallengeSave()->bDirty);
}

TEST_F(FChallengeTest, StoresWaitForTheStudioSaveExceptTheClear)
{
	UKW_AsyncSaveSystem* const Studio = UKW_AsyncSaveSystem::Get();
	ASSERT_NE(Studio, nullptr);
	// Set by hand with no running operation listed, so the store has nothing to outlast and waits
	// until the flag is cleared.
	Studio->CurrentlyWritingSave = true;
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	// Several frames, to show that the store stays deferred and is not let through on a later
	// tick.
	Engine->TickFrames(3);
	ISaveGameSystem::Get().WaitForPendingWrites();
	EXPECT_FALSE(IFileManager::Get().FileExists(*PathOf(MainName())));
	EXPECT_FALSE(IFileManager::Get().FileExists(*PathOf(BackupName())));
	Studio->CurrentlyWritingSave = false;
	Engine->Tick();
	ASSERT_NE(ReadFile(MainName()), nullptr);
	EXPECT_TRUE(ReadFile(MainName())->CompletedChallenges.Contains(TEXT("Boss")));
	EXPECT_TRUE(ReadFile(BackupName())->CompletedChallenges.Contains(TEXT("Boss")));

	Studio->CurrentlyWritingSave = true;
	// No tick follows: the clear itself has to start the writes, and ReadFile waits for them.
	System->ClearChallengeSave();
	EXPECT_TRUE(ReadFile(MainName())->CompletedChallenges.IsEmpty()) << "cleared at once, studio save or not";
	EXPECT_TRUE(ReadFile(BackupName())->CompletedChallenges.IsEmpty());
	EXPECT_FALSE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Boss")));
	// No real save is running that would clear the flag, so the test does it.
	Studio->CurrentlyWritingSave = false;
}

TEST_F(FChallengeTest, ChangesOfTheLastTickAndFailedWritesAreNotReported)
{
	// A folder where the main file should be: its write fails and nothing reports it.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*PathOf(MainName()), true));
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 2);
	Engine->Tick();
	// The dirty mark goes when the write is started, whatever its outcome, so a failed write is
	// not tried again on its own account.
	EXPECT_FALSE(System->GetChallengeSave()->bDirty) << "a started write counts as written";
	// The backup is a separate file, so it still receives the value although the main path is
	// blocked.
	EXPECT_EQ(ReadFile(BackupName())->ChallengeStats.FindRef(TEXT("Kills")), 2);

	// A change in the last tick before the end of play is forgotten, not written.
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 9);
	// No tick lies between the change to 9 and this call, so no store had begun for it and the
	// backup keeps 2.
	Engine->GetWorld()->EndPlay(EEndPlayReason::Quit);
	EXPECT_EQ(ReadFile(BackupName())->ChallengeStats.FindRef(TEXT("Kills")), 2);
}

TEST_F(FChallengeTest, ADeferredStoreWaitsForTheStudioSavesRunningThenNotForLaterOnes)
{
	UKW_AsyncSaveSystem* const Studio = UKW_AsyncSaveSystem::Get();
	ASSERT_NE(Studio, nullptr);
	// Unlike the flag alone, a listed operation gives the deferred store something definite to
	// wait for.
	UKW_AsyncSaveGameOperation* const First = NewObject<UKW_AsyncSaveGameOperation>();
	Studio->RunningSaveOps.Add(First);
	Studio->CurrentlyWritingSave = true;
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	Engine->TickFrames(3);
	EXPECT_EQ(ReadFile(MainName()), nullptr) << "deferred while the first save runs";

	// The next save starts before the first ends, as back-to-back world saves on a slow disk do.
	UKW_AsyncSaveGameOperation* const Second = NewObject<UKW_AsyncSaveGameOperation>();
	// Added before First is removed, so at no moment is the studio idle. A store that waited for
	// idleness would be held back for as long as saves kept overlapping.
	Studio->RunningSaveOps.Add(Second);
	Studio->RunningSaveOps.Remove(First);
	Engine->Tick();
	// Read while Second is still listed, which proves that the store did not wait for it.
	UHV_ChallengeSaveGame* const Written = ReadFile(MainName());
	// The studio's state is restored before the assertion, because a failing ASSERT leaves the
	// test at once.
	Studio->RunningSaveOps.Remove(Second);
	Studio->CurrentlyWritingSave = false;
	ASSERT_NE(Written, nullptr) << "written once the save it waited for has ended";
	EXPECT_TRUE(Written->CompletedChallenges.Contains(TEXT("Boss")));
	EXPECT_TRUE(ReadFile(BackupName())->CompletedChallenges.Contains(TEXT("Boss")));
}

/** A disk whose every flush takes this long, and world saves started one after another on it. */
struct FSlowDisk
{
	// Used as the test's name suffix as it stands, so it may hold only letters, digits and
	// underscores.
	const char* Label;
	float FlushDelaySeconds;

	// GoogleTest finds this through the argument's type and prints the label instead of the raw
	// bytes.
	friend void PrintTo(const FSlowDisk& Disk, std::ostream* Stream) { *Stream << Disk.Label; }
};

class FChallengeSlowDiskTest : public FChallengeTest, public testing::WithParamInterface<FSlowDisk>
{
protected:
	void SetUp() override
	{
		// Set before the game starts, so that writes made during the start are slowed as well.
		SaveGameTestHooks::SetFlushDelay(GetParam().FlushDelaySeconds);
		FChallengeTest::SetUp();
	}

	void TearDown() override
	{
		// The base class waits for the pending writes, which should still run under the delay; the
		// hook is reset after that.
		FChallengeTest::TearDown();
		SaveGameTestHooks::Reset();
	}

	/** Starts a studio save of the world save, as the game does at its checkpoints. */
	void StartWorldSave()
	{
		UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(Save, UBlueprintUtils::GetGameSaveRootFolder() + TEXT("World0"), 0,
													FKW_OnAsyncHandleSaveGame());
	}
};

TEST_P(FChallengeSlowDiskTest, EveryCompletionStoredBeforeTheEndOfPlayIsInTheFilesWhenItReturns)
{
	// Stored in a tick of its own before any world save starts, so it is the completion that meets
	// no competition.
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	Engine->Tick();
	// A world save every fifth frame, each begun while the one before may still be writing.
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		// Frames 0, 5, 10, 15, 20 and 25 start a save, six in all, so the changes at frames 3 and
		// 12 fall between two starts.
		if (Frame % 5 == 0)
		{
			StartWorldSave();
		}
		if (Frame == 3)
		{
			// Reaches the maximum of 10, so this is a stat and a completion in one store.
			UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 10);
		}
		if (Frame == 12)
		{
			// The two calls give 2 + 1 = 3, which completes Collect on the second.
			Carry(Items[0], 2);
			Carry(Items[1], 1);
		}
		Engine->Tick();
	}
	Engine->GetWorld()->EndPlay(EEndPlayReason::Quit);

	// Read at once, as the next play's begin does: the end of play has waited for the writes.
	for (const FString& Name : {MainName(), BackupName()})
	{
		// Loaded directly and not through ReadFile, which waits for the writer and would hide an
		// end of play that returned too early.
		const UHV_ChallengeSaveGame* const Written =
			Cast<UHV_ChallengeSaveGame>(UGameplayStatics::LoadGameFromSlot(Name, 0));
		ASSERT_NE(Written, nullptr) << TCHAR_TO_UTF8(*Name);
		for (const TCHAR* const ID : {TEXT("Boss"), TEXT("Kills"), TEXT("Collect")})
		{
			EXPECT_TRUE(Written->CompletedChallenges.Contains(ID)) << TCHAR_TO_UTF8(ID) << " in " << TCHAR_TO_UTF8(*Name);
		}
		EXPECT_EQ(Written->ChallengeStats.FindRef(TEXT("Kills")), 10) << TCHAR_TO_UTF8(*Name);
	}
}

// The undelayed case is the baseline. The longer the flush, the more likely a world save is still
// writing when the next one begins.
INSTANTIATE_TEST_SUITE_P(Delays, FChallengeSlowDiskTest,
						 testing::Values(FSlowDisk{"NoDelay", 0.0f}, FSlowDisk{"Flush2ms", 0.002f},
										 FSlowDisk{"Flush5ms", 0.005f}, FSlowDisk{"Flush20ms", 0.020f}),
						 [](const testing::TestParamInfo<FSlowDisk>& Info) { return std::string(Info.param.Label); });

/** Challenge files in place before the game starts: which one is read, and what is rewritten. */
struct FChallengeFiles
{
	// May contain spaces, since the name generator below turns them into underscores.
	const char* Label;
	int32 MainStat;	  // -1: no file, 0: a file of another class, -2: damaged bytes, -3: a save with one byte changed
	int32 BackupStat; // same
	int32 Loaded;	  // the stat the game reads, 0 for a new save

	friend void PrintTo(const FChallengeFiles& Files, std::ostream* Stream) { *Stream << Files.Label; }
};

class FChallengeLoadTest : public FChallengeTest, public testing::WithParamInterface<FChallengeFiles>
{
protected:
	// Prepares one file according to the codes in FChallengeFiles; a positive number is written as
	// a proper save with that many kills. It returns void because ASSERT needs that, and a failure
	// here leaves only this helper.
	static void Place(const FString& Name, int32 Stat)
	{
		if (Stat == -1)
		{
			return;
		}
		if (Stat == -2)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a save"), *PathOf(Name)));
			return;
		}
		if (Stat == 0)
		{
			// A valid save that loads without error but is not a challenge save, so it is the
			// class check that must reject it.
			ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UTestWorldSave>(), Name, 0));
			return;
		}
		if (Stat == -3)
		{
			PlaceWithOneByteChanged(Name);
			return;
		}
		UHV_ChallengeSaveGame* const Progress = NewObject<UHV_ChallengeSaveGame>();
		Progress->ChallengeStats.Add(TEXT("Kills"), Stat);
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Progress, Name, 0));
	}

	// A whole save of stat 9 and a completion whose property name then loses one letter
	// ("CompletedChallenges" becomes "CompletekChallenges"), as damage on disk would do it.
	static void PlaceWithOneByteChanged(const FString& Name)
	{
		UHV_ChallengeSaveGame* const Progress = NewObject<UHV_ChallengeSaveGame>();
		Progress->ChallengeStats.Add(TEXT("Kills"), 9);
		Progress->CompletedChallenges.Add(TEXT("Boss"));
		TArray<uint8> Bytes;
		ASSERT_TRUE(UGameplayStatics::SaveGameToMemory(Progress, Bytes));
		// A view over the saved bytes, so the search copies nothing and needs no terminating zero.
		const std::string_view Text(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()));
		const size_t At = Text.find("CompletedChallenges");
		ASSERT_NE(At, std::string_view::npos);
		// Index 8 is the "d" of "Completed". One letter replaces another, so the length and
		// everything after it stay in place and the file still looks well formed.
		Bytes[int32(At) + 8] = uint8('k');
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *PathOf(Name)));
	}
};

TEST_P(FChallengeLoadTest, MainFileThenBackupThenANewSave)
{
	const FChallengeFiles& Case = GetParam();
	// The component loaded at begin play from an empty folder; start it over on the placed files.
	System->EndPlay(EEndPlayReason::RemovedFromWorld);
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(PathOf(MainName())), true);
	Place(MainName(), Case.MainStat);
	Place(BackupName(), Case.BackupStat);
	// The first access after the end of play loads the save, so the files had to be placed before
	// this line.
	EXPECT_EQ(UHV_ChallengeUtils::GetChallengeStat(GameMode, TEXT("Kills")), Case.Loaded);
	// Falling back to the backup or to a new save is not a change in itself and must not cause a
	// write.
	EXPECT_FALSE(System->GetChallengeSave()->bDirty);
	// Higher than any stat in the placed files, so it is kept whichever of them was loaded.
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 50);
	System->StoreChallengeDataNow();
	for (const FString& Name : {MainName(), BackupName()})
	{
		UHV_ChallengeSaveGame* const Written = ReadFile(Name);
		ASSERT_NE(Written, nullptr) << Case.Label;
		EXPECT_EQ(Written->ChallengeStats.FindRef(TEXT("Kills")), 50)
			<< Case.Label << " rewrites " << TCHAR_TO_UTF8(*Name);
	}
}

// The first case has a good main file, to show that a damaged backup is replaced too. With one
// byte changed the main file holds 9, yet 5 is expected: it is rejected whole, not read in part.
INSTANTIATE_TEST_SUITE_P(
	Files, FChallengeLoadTest,
	testing::Values(FChallengeFiles{"main and damaged backup", 7, -2, 7}, FChallengeFiles{"backup only", -1, 5, 5},
					FChallengeFiles{"damaged main", -2, 5, 5}, FChallengeFiles{"main of another class", 0, 4, 4},
					FChallengeFiles{"main with one byte changed", -3, 5, 5},
					FChallengeFiles{"nothing usable", -2, 0, 0}),
	[](const testing::TestParamInfo<FChallengeFiles>& Info)
	{
		// GoogleTest does not accept spaces in test names.
		std::string Name = Info.param.Label;
		std::replace(Name.begin(), Name.end(), ' ', '_');
		return Name;
	});

TEST_F(FChallengeTest, WithoutSteamNothingIsAskedOfIt)
{
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 10);
	Engine->Tick();
	// Call logging is on in this fixture as well, so an empty list means that no statistics call
	// was made, not that none was recorded.
	EXPECT_TRUE(StatsCalls().IsEmpty());
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Kills")));
}

TEST_F(FChallengeSteamTest, BeginPlayRequestsTheStatsAndRefreshesWhenTheyArrive)
{
	const TArray<FString> AtStart = StatsCalls();
	ASSERT_FALSE(AtStart.IsEmpty());
	// FString's == ignores case, so a stricter comparison is used for the name.
	EXPECT_PRED2(ExactlyEqual, AtStart[0], TEXT("RequestUserStats"));
	// Changed without a notification, so Collect can complete only through the refresh that
	// follows the arrival of the stats.
	Save->InventoryContents.Add(Items[0], 2);
	Save->InventoryContents.Add(Items[1], 1);
	Save->FullyRefreshInventoryTagCount();
	// The answer to the request is delivered in this tick.
	Engine->Tick();
	EXPECT_TRUE(UHV_ChallengeUtils::IsChallengeCompleted(GameMode, TEXT("Collect"))) << "refreshed by the arrival";
	bool bAchieved = false;
	EXPECT_TRUE(Control().ReadAchievement("collect", bAchieved));
	EXPECT_TRUE(bAchieved);
	int32 Stat = 0;
	EXPECT_TRUE(Control().ReadStatInt("collect_stat", Stat));
	EXPECT_EQ(Stat, 3);
}

TEST_F(FChallengeSteamTest, StatsAndAchievementsAreMirroredAndStoredOncePerTick)
{
	// Lets the stats arrive and their refresh finish, so its calls do not mix with those checked
	// below.
	Engine->Tick();
	Control().ClearCallLog();
	const int32 StoresBefore = Control().GetStoreStatsCount();
	// Both values are sent although the second is lower. The game keeps 4 while Steam ends up with
	// 3.
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 4);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Kills"), 3);
	UHV_ChallengeUtils::SetChallengeStat(GameMode, TEXT("Hidden"), 3);
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	UHV_ChallengeUtils::CompleteChallenge(GameMode, TEXT("Boss"));
	EXPECT_EQ(StatsCalls(), (TArray<FString>{TEXT("SetStat@Int32(kills_stat)"), TEXT("SetStat@Int32(kills_stat)"),
											 TEXT("SetAchievement(boss)"), TEXT("SetAchievement(boss)")}))
		<< "the excluded stat is not sent; a completed challenge is set again";
	int32 Kills = 0;
	EXPECT_TRUE(Control().ReadStatInt("kills_stat", Kills));
	EXPECT_EQ(Kills, 3) << "Steam receives the value passed";
	EXPECT_EQ(Recorder->Log.FilterByPredicate([](const FString& Line) { return Line == TEXT("done Boss"); }).Num(), 1);
	// The first tick stores the changes of all the calls together; the second shows that nothing
	// is stored again without a new change.
	Engine->Tick();
	Engine->Tick();
	EXPECT_EQ(Control().GetStoreStatsCount() - StoresBefore, 1);
	// An explicit store goes to Steam at once, even with nothing changed since the last one.
	System->StoreChallengeDataNow();
	EXPECT_EQ(Control().GetStoreStatsCount() - StoresBefore, 2);
}

TEST_F(FChallengeSteamTest, RefreshRepairsAchievementsSteamLostAndSkipsThoseItCannotRead)
{
	Engine->Tick();
	UHV_ChallengeSaveGame* const Progress = System->GetChallengeSave();
	// Written straight into the save, past CompleteChallenge, so Steam is not told and looks as if
	// it had lost the achievement.
	Progress->CompletedChallenges.Add(TEXT("Boss"));
	Progress->CompletedChallenges.Add(TEXT("Kills"));
	Control().DefineAchievement("kills", true);
	// Known to the game but not defined on Steam, so reading its achievement fails.
	Data->ChallengeDefinitions.Add(TEXT("Unread"), Definition(EHV_ChallengeMode::Manual));
	Progress->CompletedChallenges.Add(TEXT("Unread"));
	Control().ClearCallLog();
	System->UpdateAllChallenges();
	const TArray<FString> Calls = StatsCalls();
	EXPECT_TRUE(Calls.Contains(TEXT("SetAchievement(boss)")));
	EXPECT_FALSE(Calls.Contains(TEXT("SetAchievement(kills)"))) << "unlocked already";
	EXPECT_TRUE(Calls.Contains(TEXT("GetAchievement(unread)")));
	EXPECT_FALSE(Calls.Contains(TEXT("SetAchievement(unread)"))) << "a failed read skips the repair";
	bool bAchieved = false;
	EXPECT_TRUE(Control().ReadAchievement("boss", bAchieved));
	EXPECT_TRUE(bAchieved);
}

TEST_F(FChallengeSteamTest, SteamNamesAreTheIDLowerCasedInAsciiOnly)
{
	// An FName stores its number plus one, so 3 is shown as "_2". The umlaut lies outside ASCII
	// and must keep its upper case.
	Data->ChallengeDefinitions.Add(FName(TEXT("Beat_Boss2\u00c4"), 3), Definition(EHV_ChallengeMode::Stat_Manual, 9));
	Control().DefineStatInt("beat_boss2\xc3\x84_2_stat", 0);
	Control().DefineAchievement("beat_boss2\xc3\x84_2", false);
	Control().ClearCallLog();
	// The value equals the maximum of 9, so this one call produces both names, the achievement
	// before the statistic.
	UHV_ChallengeUtils::SetChallengeStat(GameMode, FName(TEXT("Beat_Boss2\u00c4"), 3), 9);
	EXPECT_EQ(StatsCalls(), (TArray<FString>{TEXT("SetAchievement(beat_boss2\u00c4_2)"),
											 TEXT("SetStat@Int32(beat_boss2\u00c4_2_stat)")}));
	int32 Value = 0;
	EXPECT_TRUE(Control().ReadStatInt("beat_boss2\xc3\x84_2_stat", Value));
	EXPECT_EQ(Value, 9);
}
