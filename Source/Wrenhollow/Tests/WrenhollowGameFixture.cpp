/*
 * Starts a game on a script game instance whose events are lambdas that log each call and answer
 * from the fixture's fields. The constructor sets the save slot and declares both script classes
 * before it starts the game, because starting it creates the configured instance. Tests then fill
 * SaveOnDisk, NamedSaveData or CarriedCounts, act on GameInstance and compare Events.
 */
#include "WrenhollowGameFixture.h"

#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"

namespace
{
// The class named here must be the one the constructor declares; otherwise GameInstance ends up
// null and the check there fails.
const TCHAR* const EngineConfig = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
									   "GameInstanceClass=/Game/Scripts.BP_WrenGameInstance_C\n");
const TCHAR* const GameConfig = TEXT("[/Script/KW_Utils.KW_Settings]\n"
									 "RandomPools=((\"Drops\",()),(None,()))\n");

// Gives null a name, so that clearing the active save is logged as "Set(none)".
FString NameText(const UObject* Object)
{
	return Object != nullptr ? Object->GetName() : FString(TEXT("none"));
}
} // namespace

FWrenhollowGameTest::FWrenhollowGameTest() : Engine(FTestEngine::FOptions().EngineIni(EngineConfig).GameIni(GameConfig))
{
	// The console manager can outlive one test, so the variable is registered only when it is not
	// there yet.
	IConsoleVariable* Slot = IConsoleManager::Get().FindConsoleVariable(TEXT("HV.SaveSlot"));
	if (Slot == nullptr)
	{
		Slot = IConsoleManager::Get().RegisterConsoleVariable(TEXT("HV.SaveSlot"), 0, TEXT("World save slot"));
	}
	// Set for each test, and before the game starts, so a value left by an earlier test has no
	// effect.
	Slot->Set(TEXT("2"), ECVF_SetByCode);

	WorldSaveScript = DeclareScriptClass(TEXT("BP_WorldSave_C"), UTestWorldSave::StaticClass());
	OverrideScriptEvent(WorldSaveScript, TEXT("ReadNamedData"),
						[](UTestWorldSave* Self, FName Name, bool& Success)
						{
							const int32* const Value = Self->NamedData.Find(Name);
							// Success separates a stored 0 from a name that is not there, since
							// both return 0.
							Success = Value != nullptr;
							return Value != nullptr ? *Value : 0;
						});

	UClass* const Script = DeclareScriptClass(TEXT("BP_WrenGameInstance_C"), UHV_GameInstanceBase::StaticClass());
	OverrideScriptEvent(Script, TEXT("LoadSaveSynch"),
						[this](UHV_GameInstanceBase*, int32 Index, bool bBackup) -> UHV_SaveGame*
						{
							Events.Add(FString::Printf(TEXT("Load(%d,%d)"), Index, int32(bBackup)));
							// Read at the time of the call, so a test can set it after
							// construction; during the start below it is still null.
							return SaveOnDisk;
						});
	OverrideScriptEvent(Script, TEXT("SetActiveSave"),
						[this](UHV_GameInstanceBase*, UHV_SaveGame* Save)
						{ Events.Add(FString::Printf(TEXT("Set(%s)"), *NameText(Save))); });
	OverrideScriptEvent(Script, TEXT("InitSave"),
						[this](UHV_GameInstanceBase* Self)
						{
							Events.Add(TEXT("Init"));
							Self->BaseActiveSave = NewObject<UTestWorldSave>(Self, WorldSaveScript, TEXT("FreshSave"));
						});
	OverrideScriptEvent(Script, TEXT("ReadNamedSaveData"),
						[this](UHV_GameInstanceBase*, FName Name)
						{
							Events.Add(FString::Printf(TEXT("Named(%s)"), *Name.ToString()));
							// A name that was never filled in gives 0.
							return NamedSaveData.FindRef(Name);
						});
	OverrideScriptEvent(Script, TEXT("ReadInventoryItemCount"),
						[this](UHV_GameInstanceBase*, UHV_Item* Item)
						{
							Events.Add(FString::Printf(TEXT("Count(%s)"), *NameText(Item)));
							return CarriedCounts.FindRef(Item);
						});
	Engine.StartGame();
	GameInstance = Cast<UHV_GameInstanceBase>(Engine.GetGameInstance());
	EXPECT_NE(GameInstance, nullptr) << "the configured script game instance was not made";
	// Drops what the start itself logged, so a test's list begins with its own calls.
	Events.Reset();
}

FWrenhollowGameTest::~FWrenhollowGameTest()
{
	// Runs before the Engine member is destroyed, while the items are still there to be released.
	for (UObject* const Object : Rooted)
	{
		Object->RemoveFromRoot();
	}
}

UHV_Item* FWrenhollowGameTest::MakeItem(const TCHAR* Name, std::initializer_list<const TCHAR*> Tags,
										std::initializer_list<TPair<FName, float>> DataTags)
{
	// Each item gets a package of its own, so the name "Key" ends up in /Game/Items/Key.
	UPackage* const Package = CreatePackage(*(FString(TEXT("/Game/Items/")) + Name));
	UHV_Item* const Item = NewObject<UHV_Item>(Package, FName(Name));
	for (const TCHAR* const TagName : Tags)
	{
		Item->ItemTags.AddTag(Tag(TagName));
	}
	for (const TPair<FName, float>& Entry : DataTags)
	{
		Item->DataTags.Add(Entry.Key, Entry.Value);
	}
	// Tests hold items by raw pointer, which does not keep them from garbage collection; the root
	// does, until the destructor takes them off it.
	Item->AddToRoot();
	Rooted.Add(Item);
	return Item;
}

// Adds the name as a native tag, so tests can use tags that no configuration lists.
FGameplayTag FWrenhollowGameTest::Tag(const TCHAR* Name)
{
	return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name));
}
