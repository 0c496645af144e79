// World save names: the root folder with and without Steam, the name pieces in their order, and
// the engine writing a slot named that way at the path it spells.
#include "BlueprintUtils.h"
#include "GameFramework/SaveGame.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Paths.h"
#include "ReflectionChecks.h"
#include "SteamBridgeTestControl.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/ReflectionBuilder.h"

#include <gtest/gtest.h>

// The smallest save that can show a round trip: one integer, written under a generated slot name
// and read back through it.
UCLASS()
class UHV_NamesTestSave : public USaveGame
{
	DECLARE_UCLASS(UHV_NamesTestSave, USaveGame)
public:
	UPROPERTY()
	int32 Marker = 0;
};

IMPLEMENT_UCLASS(UHV_NamesTestSave, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("Marker"), &UHV_NamesTestSave::Marker);
}

namespace
{
class HV_SaveFileNames : public testing::Test
{
protected:
	void SetUp() override
	{
		// A failed assertion only leaves SetUp, so the engine may never be made; TearDown still
		// runs then and has to cope with a null engine and library.
		ASSERT_NE(Library.Get(), nullptr);
		Library.Get()->Reset();
		Engine = std::make_unique<FTestEngine>();
		// The expected root is spelled out by hand instead of taken from GetGameSaveRootFolder, so
		// that the comparisons can fail.
		Root = TEXT("FULLPATH:") + FPaths::ProjectSavedDir() + TEXT("SaveGames/");
	}

	void TearDown() override
	{
		// Runs after a failed assertion too, so a cheat variable left on can't add its _cheat
		// piece to the names in a later test.
		SetCheatSave(false);
		Engine.reset();
		// A set-up that found no library leaves nothing to reset in it.
		if (Library.Get() != nullptr)
		{
			Library.Get()->Reset();
		}
	}

	// Registers the variable only when it is first switched on, and bRegisteredCheat remembers
	// that the fixture did so. Switching off removes just such a variable; one that was there
	// already is set to 0 and kept. With no variable, switching off does nothing.
	void SetCheatSave(bool bCheat)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("hv.UsingCheatSave"));
		if (Variable == nullptr && bCheat)
		{
			Variable = IConsoleManager::Get().RegisterConsoleVariable(TEXT("hv.UsingCheatSave"), false, TEXT("Test."));
			bRegisteredCheat = true;
		}
		if (Variable != nullptr)
		{
			Variable->Set(bCheat ? TEXT("1") : TEXT("0"));
		}
		if (!bCheat && bRegisteredCheat)
		{
			IConsoleManager::Get().UnregisterConsoleObject(Variable);
			bRegisteredCheat = false;
		}
	}

	FSteamworksControlHandle Library;
	std::unique_ptr<FTestEngine> Engine;
	FString Root;
	bool bRegisteredCheat = false;
};

TEST_F(HV_SaveFileNames, TheRootHasAFolderPerSteamUserWhileSteamRuns)
{
	ASSERT_FALSE(Library.Get()->IsClientRunning());
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::GetGameSaveRootFolder(), Root);
	ASSERT_TRUE(Library.Get()->StartClient());
	// The largest unsigned 64-bit value, 2^64 - 1: formatted as a signed number it would come out
	// as -1.
	Library.Get()->SetUserSteamID(18446744073709551615ULL);
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::GetGameSaveRootFolder(), Root + TEXT("18446744073709551615/"));
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::GetSaveSlotName(0, true, true, false, 0, 3),
				 Root + TEXT("18446744073709551615/World0_Demo_backup_3.sav"));
}

TEST_F(HV_SaveFileNames, NamePiecesFollowInTheirOrder)
{
	// The backup index is written only above 0, so 0 and -4 both give World1_backup, while the
	// suspend index is written even when it is 0 or -2. An index whose flag is off is ignored, as
	// the row with 5 and 5 shows.
	const struct
	{
		int32 Slot;
		bool bDemo;
		bool bBackup;
		bool bSuspend;
		int32 SuspendIndex;
		int32 BackupIndex;
		const TCHAR* Name;
	} Cases[] = {
		{2, false, false, false, 0, 0, TEXT("World2.sav")},
		{2, false, false, false, 5, 5, TEXT("World2.sav")},
		{1, false, true, false, 0, 0, TEXT("World1_backup.sav")},
		{1, false, true, false, 0, -4, TEXT("World1_backup.sav")},
		{1, false, true, false, 0, 12, TEXT("World1_backup_12.sav")},
		{3, false, false, true, 0, 0, TEXT("World3_Suspend_0.sav")},
		{-1, true, true, true, -2, 1, TEXT("World-1_Demo_backup_1_Suspend_-2.sav")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_PRED2(ExactlyEqual,
					 UBlueprintUtils::GetSaveSlotName(Case.Slot, Case.bDemo, Case.bBackup, Case.bSuspend,
													  Case.SuspendIndex, Case.BackupIndex),
					 Root + Case.Name);
	}
	SetCheatSave(true);
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::GetSaveSlotName(4, false, true, true, 1, 2),
				 Root + TEXT("World4_backup_2_Suspend_1_cheat.sav"));
	// A variable the fixture registered is gone after this, so the next name also shows that a
	// missing variable counts as off.
	SetCheatSave(false);
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::GetSaveSlotName(4, false, false, false, 0, 0),
				 Root + TEXT("World4.sav"));
}

TEST_F(HV_SaveFileNames, TheEngineWritesTheSlotAtThePathTheNameSpells)
{
	UHV_NamesTestSave* const Save = NewObject<UHV_NamesTestSave>();
	Save->Marker = 17;
	const FString Name = UBlueprintUtils::GetSaveSlotName(2, false, false, false, 0, 0);
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, Name, 0));
	// The file is looked for without FULLPATH:, which shows that the prefix marks the slot name
	// and is no part of the path on disk.
	EXPECT_TRUE(IFileManager::Get().FileExists(*(FPaths::ProjectSavedDir() + TEXT("SaveGames/World2.sav"))));
	const UHV_NamesTestSave* const Loaded = Cast<UHV_NamesTestSave>(UGameplayStatics::LoadGameFromSlot(Name, 0));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Marker, 17);
}

TEST_F(HV_SaveFileNames, FunctionsAreReflectedAsPureScriptFunctions)
{
	const UFunction* const Function = UBlueprintUtils::StaticClass()->FindFunctionByName(TEXT("GetSaveSlotName"));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_BlueprintPure));
	FString Names;
	// The return value is listed among the parameters, last, so the expected text ends with its
	// name and a space.
	for (const FProperty* Parameter : Function->GetParameters())
	{
		Names += Parameter->GetName() + TEXT(" ");
	}
	EXPECT_PRED2(ExactlyEqual, Names,
				 TEXT("SlotIndex bForceDemoName bBackup bSuspend SuspendIndex BackupIndex ReturnValue "));
	EXPECT_PRED2(ExactlyEqual, UBlueprintUtils::StaticClass()->GetPackageName(), TEXT("/Script/Wrenhollow"));
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
