/*
 * Checks saving and loading through slots, from the object's bytes to the file on disk. A save is
 * serialised at the call, framed with a header of size and check, and written to a temporary file
 * that replaces the slot's file. Asynchronous writes go through one queue in start order, and
 * their answers run later on the game thread, so tests call WaitForPendingWrites and then
 * PumpGameThread before they look at results. Loading checks the frame and the recorded class
 * before it makes an object, and damaged files give null.
 */
#include "GameFramework/SaveGame.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveFileWriteQueue.h"
#include "SaveGameSystem.h"
#include "Async/TaskGraphInterfaces.h"
#include "Serialization/TaggedPropertySerialization.h"
#include "SaveGameTestTypes.h"
#include "TestEngine.h"
#include "TestFifo.h"
#include "TestStrings.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xxhash.h>

namespace
{
// Gives each test an engine of its own, along with helpers to make saves, frame bytes by hand and
// list what is on disk.
class FSaveGameSlotTest : public testing::Test
{
protected:
	FString SavedDir() const { return Engine.GetProject().GetSavedDir(); }

	// The object is not rooted here, so a test must not count on it after collecting garbage. The
	// same generation and entry count must be passed to HoldsGeneration to recognise it.
	USaveGameTestObject* MakeSave(int32 Generation, int32 PayloadEntries = 4) const
	{
		USaveGameTestObject* const Save = NewObject<USaveGameTestObject>();
		Save->FillForGeneration(Generation, PayloadEntries);
		return Save;
	}

	static TArray<uint8> BytesOf(USaveGame* Save)
	{
		TArray<uint8> Bytes;
		// A failure is recorded but does not stop the test, so the bytes may then be unusable.
		EXPECT_TRUE(UGameplayStatics::SaveGameToMemory(Save, Bytes));
		return Bytes;
	}

	// Counts live objects of the class. Comparing two counts shows whether a refused load left an
	// object behind.
	static int32 NumSaveObjects()
	{
		int32 Num = 0;
		for (TObjectIterator<USaveGameTestObject> It; It; ++It)
		{
			++Num;
		}
		return Num;
	}

	// The frame of Whole (magic and version) around Body, with Body's size and check.
	static TArray<uint8> FrameBody(const TArray<uint8>& Whole, const TArray<uint8>& Body)
	{
		// 4 bytes of magic and 4 of version are taken over from Whole; its size, check and body
		// are not.
		constexpr int32 MagicAndVersion = int32(sizeof(uint32) + sizeof(int32));
		TArray<uint8> Frame(Whole.GetData(), MagicAndVersion);
		const int64 BodySize = Body.Num();
		// The hash covers the body alone, not the header fields before it.
		const uint64 Check = uint64(XXH3_64bits(Body.GetData(), size_t(Body.Num())));
		Frame.Append(reinterpret_cast<const uint8*>(&BodySize), int32(sizeof(BodySize)));
		Frame.Append(reinterpret_cast<const uint8*>(&Check), int32(sizeof(Check)));
		// The order is fixed: magic, version, size, check, body. The first four take 4 + 4 + 8 + 8
		// = 24 bytes.
		Frame.Append(Body);
		return Frame;
	}

	// Files in Folder other than the ones listed; temporary files of a write must not survive it.
	static TArray<FString> FilesIn(const FString& Folder)
	{
		// The pattern matches every name, and the flags ask for files but not folders. A folder
		// standing in a slot's place is therefore not listed.
		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *(Folder / TEXT("*")), true, false);
		return Names;
	}

	// Built before the test body and destroyed after it, so the helpers can use it throughout.
	FTestEngine Engine;
};
} // namespace

TEST_F(FSaveGameSlotTest, EveryPropertyKindRoundTripsAndContainersKeepTheirOrder)
{
	USaveGameTestObject* const Save = MakeSave(3);
	Save->Ratio = 0.125f;
	Save->Precise = -2.5;
	Save->bFlag = true;
	Save->Key = FName(TEXT("Pool"), 4);
	Save->Id = FGuid(1, 2, 3, 4);
	// Holes in the maps and sets: the loaded containers iterate as the saved ones did.
	Save->Counts.Remove(FName(TEXT("Entry1")));
	// Added after a removal, so it may take the place Entry1 left. The key order is therefore
	// compared with the saved map and not with a fixed list.
	Save->Counts.Add(FName(TEXT("Late")), 99);
	Save->Flags.Add(TEXT("C"));
	Save->Flags.Add(TEXT("A"));
	Save->Flags.Add(TEXT("B"));
	Save->Flags.Remove(TEXT("A"));
	// D may likewise fill the hole A left, which makes the iteration order differ from the order
	// of adding.
	Save->Flags.Add(TEXT("D"));
	Save->Records.Add(FGuid(9, 9, 9, 9), FSaveGameTestRecord{true, 4.5f, TEXT("Boss")});
	// The smaller key is added second, so a loader that sorted its keys would fail the check
	// below.
	Save->Records.Add(FGuid(1, 1, 1, 1), FSaveGameTestRecord{false, 0.0f, TEXT("")});
	Save->Reference = USaveGameTestObject::StaticClass();
	// The binding and the value in Scratch are set so that their absence after loading means
	// something.
	Save->Changed.AddDynamic(Save, &USaveGameTestObject::OnEvent);
	Save->Scratch = 77;

	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("RoundTrip"), 0));
	USaveGameTestObject* const Loaded =
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("RoundTrip"), 0));
	ASSERT_NE(Loaded, nullptr);
	// Loading builds a second object and does not hand back the one that was saved.
	EXPECT_NE(Loaded, Save);
	EXPECT_EQ(Loaded->Generation, 3);
	EXPECT_EQ(Loaded->Ratio, 0.125f);
	EXPECT_EQ(Loaded->Precise, -2.5);
	EXPECT_TRUE(Loaded->bFlag);
	// Plain comparison of FString ignores case, so texts that must match exactly go through a
	// predicate.
	EXPECT_PRED2(ExactlyEqual, Loaded->Title, TEXT("Generation 3"));
	EXPECT_EQ(Loaded->Key, FName(TEXT("Pool"), 4));
	EXPECT_EQ(Loaded->Id, FGuid(1, 2, 3, 4));
	EXPECT_EQ(Loaded->Numbers, Save->Numbers);
	EXPECT_EQ(Loaded->Reference, USaveGameTestObject::StaticClass());

	TArray<FName> SavedKeys, LoadedKeys;
	Save->Counts.GetKeys(SavedKeys);
	Loaded->Counts.GetKeys(LoadedKeys);
	EXPECT_EQ(LoadedKeys, SavedKeys);
	EXPECT_EQ(Loaded->Counts.FindRef(TEXT("Late")), 99);
	EXPECT_EQ(Loaded->Flags.Array(), Save->Flags.Array());
	TArray<FGuid> RecordKeys;
	Loaded->Records.GetKeys(RecordKeys);
	// Insertion order is expected here, since nothing was removed from this map.
	EXPECT_EQ(RecordKeys, (TArray<FGuid>{FGuid(9, 9, 9, 9), FGuid(1, 1, 1, 1)}));
	EXPECT_EQ(Loaded->Records.FindRef(FGuid(9, 9, 9, 9)), (FSaveGameTestRecord{true, 4.5f, TEXT("Boss")}));

	// Transient values and delegate bindings belong to the session that made them.
	EXPECT_EQ(Loaded->Scratch, 0);
	EXPECT_EQ(Loaded->Changed.GetNumBindings(), 0);
}

TEST_F(FSaveGameSlotTest, LoadingRecreatesTheRecordedClassScriptClassesIncluded)
{
	// The class is declared at run time on top of a native one, so no C++ type stands for it.
	UClass* const Script = DeclareScriptClass(TEXT("BP_SlotTestSave_C"), USaveGameTestObject::StaticClass());
	ASSERT_NE(Script, nullptr);
	// The class is passed explicitly; the template argument alone would make an object of the
	// native parent.
	USaveGameTestObject* const Save = NewObject<USaveGameTestObject>(GetTransientPackage(), Script);
	Save->Generation = 12;
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("Scripted"), 0));

	USaveGame* const Loaded = UGameplayStatics::LoadGameFromSlot(TEXT("Scripted"), 0);
	ASSERT_NE(Loaded, nullptr);
	// The exact class is compared, because a cast to the parent would also succeed for an object
	// that had lost its script class.
	EXPECT_EQ(Loaded->GetClass(), Script);
	EXPECT_EQ(CastChecked<USaveGameTestObject>(Loaded)->Generation, 12);

	UOtherSaveGameTestObject* const Other = NewObject<UOtherSaveGameTestObject>();
	Other->Value = 5;
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Other, TEXT("Other"), 0));
	// The caller names no type when loading: the class comes from the file, so a class unrelated
	// to the first works through the same call.
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Other"), 0)->GetClass(),
			  UOtherSaveGameTestObject::StaticClass());
}

TEST_F(FSaveGameSlotTest, SlotFunctionsShareOneFileWhateverTheUserIndex)
{
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Shared"), 0));
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Shared"), 0), nullptr);
	// A null save fails and makes no file, as the next line confirms.
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(nullptr, TEXT("Shared"), 0));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Shared"), 0));

	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(1), TEXT("Shared"), 0));
	EXPECT_TRUE(IFileManager::Get().FileExists(*(SavedDir() + TEXT("/SaveGames/Shared.sav"))));
	// The save was made with user index 0, yet it is found with 5 and loaded with 3: the index
	// plays no part in choosing the file.
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Shared"), 5));
	USaveGameTestObject* const Loaded =
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Shared"), 3));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(Loaded->HoldsGeneration(1, 4));

	// Overwriting leaves no temporary file beside the save.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(2), TEXT("Shared"), 1));
	EXPECT_TRUE(
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Shared"), 0))->HoldsGeneration(2, 4));
	// The whole folder is compared, so a second file under any name would fail the test.
	EXPECT_EQ(FilesIn(SavedDir() + TEXT("SaveGames")), TArray<FString>{TEXT("Shared.sav")});

	EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Shared"), 2));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Shared"), 0));
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Shared"), 0), nullptr);
	// Deleting a slot whose file is already gone still reports success.
	EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Shared"), 0));
}

TEST_F(FSaveGameSlotTest, FullPathSlotsAreLiteralPathsWithMissingFoldersCreated)
{
	// Nothing here creates the folder 1234, so the save itself must make it.
	const FString Target = SavedDir() + TEXT("SaveGames/1234/World2.sav");
	// The marker is in mixed case here and in capitals below; both lead to the same file.
	const FString Slot = TEXT("fullPATH:") + Target;
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(6), Slot, 0));
	EXPECT_TRUE(IFileManager::Get().FileExists(*Target));
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("FULLPATH:") + Target, 0));
	EXPECT_TRUE(Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(Slot, 0))->HoldsGeneration(6, 4));
	EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(Slot, 0));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Target));
}

namespace
{
// A slot name and the path it must turn into.
struct FSavePathCase
{
	const TCHAR* Name;
	// Null: the engine's folder and extension around Name.
	const TCHAR* Expected;
};

class FSaveGamePathTest : public testing::TestWithParam<FSavePathCase>
{
};
} // namespace

TEST_P(FSaveGamePathTest, FullPathMarkerDecidesTheFile)
{
	FTestEngine Engine;
	FGenericSaveGameSystem System;
	const FSavePathCase& Case = GetParam();
	// Names without a leading marker share one rule, so their expected path is built here from the
	// name. A case that gives its own path is compared with it as it stands.
	const FString Expected = Case.Expected != nullptr
								 ? FString(Case.Expected)
								 : FPaths::ProjectSavedDir() + TEXT("/SaveGames/") + Case.Name + TEXT(".sav");
	EXPECT_PRED2(ExactlyEqual, System.GetSaveGamePath(Case.Name), Expected);
}

// A marker that does not come first is part of an ordinary name. Once a name starts with the
// marker, each later one is dropped too: FullPath:/a/FULLPATH:b/fullpath:c gives /a/b/c. A marker
// alone gives an empty path, without folder or extension.
INSTANTIATE_TEST_SUITE_P(Names, FSaveGamePathTest,
						 testing::Values(FSavePathCase{TEXT("Save_0"), nullptr}, FSavePathCase{TEXT(""), nullptr},
										 FSavePathCase{TEXT("Save_FULLPATH:x"), nullptr},
										 FSavePathCase{TEXT("FULLPATH:/data/World2.sav"), TEXT("/data/World2.sav")},
										 FSavePathCase{TEXT("fullpath:/data/Challenges"), TEXT("/data/Challenges")},
										 FSavePathCase{TEXT("FullPath:/a/FULLPATH:b/fullpath:c"), TEXT("/a/b/c")},
										 FSavePathCase{TEXT("FULLPATH:"), TEXT("")}),
						 UE::TestParamNames::NamedByText(&FSavePathCase::Name));

TEST(FSaveGamePath, NullNameCountsAsEmpty)
{
	FTestEngine Engine;
	FGenericSaveGameSystem System;
	// The result equals that of the empty name: the extension directly after the folder.
	EXPECT_PRED2(ExactlyEqual, System.GetSaveGamePath(nullptr), FPaths::ProjectSavedDir() + TEXT("/SaveGames/.sav"));
}

TEST_F(FSaveGameSlotTest, LoaderRefusesEveryTruncationAndCorruptionWithoutCreatingObjects)
{
	const TArray<uint8> Whole = BytesOf(MakeSave(8, 3));
	// The undamaged bytes must load first, or the refusals below would prove nothing.
	ASSERT_NE(UGameplayStatics::LoadGameFromMemory(Whole), nullptr);
	EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(TArray<uint8>()), nullptr);
	// The lengths run from 0 to one byte less than the whole, so every cut is tried.
	for (int32 Length = 0; Length < Whole.Num(); ++Length)
	{
		EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(TArray<uint8>(Whole.GetData(), Length)), nullptr)
			<< "prefix of " << Length << " bytes";
	}
	TArray<uint8> Longer = Whole;
	// One byte too many is refused as well: the recorded size must match exactly, not merely be
	// reached.
	Longer.Add(0);
	EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(Longer), nullptr);

	// Any other value of any one byte, in the header or the body, is refused:
	// a damaged file never loads as a different object.
	const int32 SavesBefore = NumSaveObjects();
	TArray<uint8> Damaged = Whole;
	int32 Loaded = 0;
	for (int32 Index = 0; Index < Whole.Num(); ++Index)
	{
		// XOR with 1 to 255 gives each other value of the byte once. 0 is left out because it
		// would change nothing.
		for (int32 Change = 1; Change < 256; ++Change)
		{
			Damaged[Index] = uint8(Whole[Index] ^ Change);
			// Loads are summed and checked once after the loops, so a failure gives one message
			// with the number of changes that got through.
			Loaded += UGameplayStatics::LoadGameFromMemory(Damaged) != nullptr ? 1 : 0;
		}
		// The byte is put back before the next one is changed, so exactly one byte is wrong at a
		// time.
		Damaged[Index] = Whole[Index];
	}
	EXPECT_EQ(Loaded, 0) << "single-byte changes that loaded";
	// The count was taken after the good load above, so that object is in both numbers.
	EXPECT_EQ(NumSaveObjects(), SavesBefore);
}

TEST_F(FSaveGameSlotTest, TheHeaderRecordsTheBodysSizeAndItsXxh3Check)
{
	const TArray<uint8> Whole = BytesOf(MakeSave(5, 2));
	// 4 + 4 + 8 + 8 = 24 bytes, with the fields at offsets 0, 4, 8 and 16.
	constexpr int32 HeaderSize = int32(sizeof(uint32) + sizeof(int32) + sizeof(int64) + sizeof(uint64));
	ASSERT_GT(Whole.Num(), HeaderSize);
	uint32 Magic = 0;
	int32 Version = 0;
	int64 BodySize = 0;
	uint64 Check = 0;
	// The fields are copied out bytewise, which needs no alignment of the array's data.
	std::memcpy(&Magic, Whole.GetData(), sizeof(Magic));
	std::memcpy(&Version, Whole.GetData() + 4, sizeof(Version));
	std::memcpy(&BodySize, Whole.GetData() + 8, sizeof(BodySize));
	std::memcpy(&Check, Whole.GetData() + 16, sizeof(Check));
	EXPECT_EQ(Magic, 0x53415647u);
	EXPECT_EQ(Version, 2);
	// The recorded size leaves out the header itself.
	EXPECT_EQ(BodySize, Whole.Num() - HeaderSize);
	EXPECT_EQ(Check, uint64(XXH3_64bits(Whole.GetData() + HeaderSize, size_t(Whole.Num() - HeaderSize))));

	// A body changed together with a check that matches it is a whole save
	// again: what the check refuses is damage, not the bytes themselves.
	TArray<uint8> Body;
	// SaveObject gives the body without a frame, so FrameBody must add one before it can be
	// loaded.
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(MakeSave(6, 2), Body));
	const TArray<uint8> Reframed = FrameBody(Whole, Body);
	const USaveGameTestObject* const Loaded =
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromMemory(Reframed));
	ASSERT_NE(Loaded, nullptr);
	// Whole held generation 5 and lent only its magic and version, so generation 6 shows that the
	// new body was read.
	EXPECT_TRUE(Loaded->HoldsGeneration(6, 2));
}

TEST_F(FSaveGameSlotTest, SlotLoaderRefusesDamagedFilesAndReadsAWholeOne)
{
	const TArray<uint8> Whole = BytesOf(MakeSave(8, 3));
	TArray<uint8> WrongMagic = Whole;
	// The changed bytes at 0, 4 and 8 are the first ones of the magic, the version and the size.
	WrongMagic[0] ^= 0x20;
	TArray<uint8> WrongVersion = Whole;
	WrongVersion[4] ^= 0x01;
	TArray<uint8> WrongSize = Whole;
	WrongSize[8] ^= 0x01;
	TArray<uint8> Longer = Whole;
	Longer.Add(0);
	TArray<uint8> ChangedBody = Whole;
	// The last byte belongs to the body, so the header stays intact and only the check can find
	// the change.
	ChangedBody.Last() ^= 0x40;
	// Size and check are right for these eight bytes, so the fault shows up only when the contents
	// are read as an object.
	const TArray<uint8> NotAnObject = FrameBody(Whole, TArray<uint8>({1, 2, 3, 4, 5, 6, 7, 8}));
	// Each damaged file, with the fault the explaining loader names.
	const struct
	{
		TArray<uint8> Bytes;
		// The expected texts also show the order of the checks: a file shorter than the 24-byte
		// header is named as such, and a cut one beyond that fails by its size before its check is
		// compared.
		const TCHAR* Failure;
	} Damaged[] = {
		{TArray<uint8>(), TEXT("shorter than a save's header")},
		{TArray<uint8>(Whole.GetData(), 15), TEXT("shorter than a save's header")},
		{TArray<uint8>(Whole.GetData(), 16), TEXT("shorter than a save's header")},
		{TArray<uint8>(Whole.GetData(), Whole.Num() - 1), TEXT("cut short or lengthened")},
		{WrongMagic, TEXT("not a save file")},
		{WrongVersion, TEXT("a save of another version")},
		{WrongSize, TEXT("cut short or lengthened")},
		{Longer, TEXT("cut short or lengthened")},
		{ChangedBody, TEXT("its check does not match its contents")},
		{NotAnObject, TEXT("its contents are not a save object")},
	};
	FString Failure;
	// No file exists yet, which the explaining loader tells apart from a damaged one.
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlotOrExplain(TEXT("Damaged"), 0, Failure), nullptr);
	EXPECT_EQ(Failure, FString(TEXT("missing")));
	// A proper save comes first, so the folder exists before damaged bytes are put in its file.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(1, 0), TEXT("Damaged"), 0));
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Damaged"));
	for (int32 Case = 0; Case < int32(UE_ARRAY_COUNT(Damaged)); ++Case)
	{
		// The bytes are written straight to the file, past the save system, which would frame them
		// itself.
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Damaged[Case].Bytes, *Path));
		EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Damaged"), 0), nullptr) << "case " << Case;
		EXPECT_EQ(UGameplayStatics::LoadGameFromSlotOrExplain(TEXT("Damaged"), 0, Failure), nullptr);
		EXPECT_EQ(Failure, FString(Damaged[Case].Failure)) << "case " << Case;
	}
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Whole, *Path));
	// The explaining loader goes last. Failure still holds the text of the last damaged case until
	// that load empties it.
	for (const bool bExplained : {false, true})
	{
		const USaveGameTestObject* const Loaded = Cast<USaveGameTestObject>(
			bExplained ? UGameplayStatics::LoadGameFromSlotOrExplain(TEXT("Damaged"), 0, Failure)
					   : UGameplayStatics::LoadGameFromSlot(TEXT("Damaged"), 0));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_TRUE(Loaded->HoldsGeneration(8, 3));
	}
	EXPECT_EQ(Failure, FString());
}

TEST_F(FSaveGameSlotTest, OnlyWritesThatLandAreCountedForTheirFile)
{
	// The counter is read first and compared as a difference, so writes counted earlier do not
	// matter.
	const int32 Before = ISaveGameSystem::Get().GetWritesLanded(TEXT("Counted"));
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(1), TEXT("Counted"), 0));
	UGameplayStatics::AsyncSaveGameToSlot(MakeSave(2), TEXT("Counted"), 0);
	// The asynchronous write must have ended before the counter is read, or the count could be one
	// short.
	ISaveGameSystem::Get().WaitForPendingWrites();
	Engine.PumpGameThread();
	EXPECT_EQ(ISaveGameSystem::Get().GetWritesLanded(TEXT("Counted")), Before + 2);
	// The same file is asked for by its full path, so the count belongs to the file and not to the
	// spelling of the slot.
	EXPECT_EQ(ISaveGameSystem::Get().GetWritesLanded(*(TEXT("FULLPATH:") +
													   FGenericSaveGameSystem().GetSaveGamePath(TEXT("Counted")))),
			  Before + 2)
		<< "a file's writes are found whichever name spells it";

	const FString Blocked = FGenericSaveGameSystem().GetSaveGamePath(TEXT("CountedBlocked"));
	// A folder in the file's place makes the write fail at its last step, when the file would be
	// replaced.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Blocked, true));
	const int32 BlockedBefore = ISaveGameSystem::Get().GetWritesLanded(TEXT("CountedBlocked"));
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave(3), TEXT("CountedBlocked"), 0));
	EXPECT_EQ(ISaveGameSystem::Get().GetWritesLanded(TEXT("CountedBlocked")), BlockedBefore) << "a failed write lands nothing";
	// An unknown slot counts as 0 writes.
	EXPECT_EQ(ISaveGameSystem::Get().GetWritesLanded(TEXT("NeverWritten")), 0);
	ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*Blocked, false, true));
}

TEST_F(FSaveGameSlotTest, AFailedWriteKeepsItsReasonUntilTheSlotsNextWriteSucceeds)
{
	// A folder where the file should be: the rename fails.
	const FString Blocked = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Blocked"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Blocked, true));
	// A synchronous save has its reason ready as soon as it returns.
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave(1), TEXT("Blocked"), 0));
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(TEXT("Blocked")),
			  FString(TEXT("cannot replace the file: Is a directory")));

	// A file where a folder of the path should be: the file cannot be made; found on the worker.
	const FString NotAFolder = SavedDir() + TEXT("NotAFolder");
	// The path below goes through this file as if it were a folder, so the temporary file cannot
	// even be created.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("a file"), *NotAFolder));
	const FString Inside = TEXT("FULLPATH:") + NotAFolder + TEXT("/Inside.sav");
	// Starts as true, so false can come only from the delegate.
	bool bResult = true;
	UGameplayStatics::AsyncSaveGameToSlot(
		MakeSave(2), Inside, 0,
		FAsyncSaveGameToSlotDelegate::CreateLambda([&](const FString&, const int32, bool bSuccess) { bResult = bSuccess; }));
	// The wait ends the write and the pump then runs the answer. The delegate refers to local
	// variables, so both must happen before the test returns.
	ISaveGameSystem::Get().WaitForPendingWrites();
	Engine.PumpGameThread();
	EXPECT_FALSE(bResult);
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(*Inside), FString(TEXT("cannot create the file: Not a directory")));
	// The slot failed under its short name and is asked for by its full path.
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(*(TEXT("FULLPATH:") + Blocked)),
			  FString(TEXT("cannot replace the file: Is a directory")))
		<< "a slot's failure is found by its file, whichever name spells it";

	// Slots that never failed have no failure, and the next write that lands clears the slot's.
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(TEXT("NeverWritten")), FString());
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(3), TEXT("Landed"), 0));
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(TEXT("Landed")), FString());
	// With the folder gone, the next write to this slot can land.
	ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*Blocked, false, true));
	UGameplayStatics::AsyncSaveGameToSlot(MakeSave(4), TEXT("Blocked"), 0);
	ISaveGameSystem::Get().WaitForPendingWrites();
	Engine.PumpGameThread();
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(TEXT("Blocked")), FString());
	// Success clears the reason of its own file alone; the other slot keeps its failure.
	EXPECT_EQ(ISaveGameSystem::Get().GetWriteFailure(*Inside), FString(TEXT("cannot create the file: Not a directory")));
}

TEST_F(FSaveGameSlotTest, AFolderInTheSlotFilesPlaceIsNoSave)
{
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Folder"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Path, true));
	// Three known bytes go in, so a read that emptied or filled the array before failing would
	// show.
	TArray<uint8> Bytes = {1, 2, 3};
	EXPECT_FALSE(ISaveGameSystem::Get().LoadGame(false, TEXT("Folder"), 0, Bytes));
	EXPECT_EQ(Bytes.Num(), 3) << "a failed read leaves the caller's bytes alone";
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Folder"), 0), nullptr);
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave(1, 0), TEXT("Folder"), 0));
	// A failed save leaves the folder in place and does not remove it to make room.
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*Path));
}

// A pipe in a slot file's place is no save, like a damaged file: the load
// neither waits for someone to write into it nor takes what it would give.
TEST_F(FSaveGameSlotTest, APipeInTheSlotFilesPlaceIsNoSaveAndIsNotWaitedOn)
{
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Pipe"));
	// Only the parent folder is made, since the pipe itself is to take the file's name.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true));
	// The pipe is made by a system call, which needs the native absolute path in UTF-8 and not the
	// engine's own form.
	const FTestFifo Pipe(TCHAR_TO_UTF8(*IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path)));
	ASSERT_TRUE(Pipe.IsMade());
	TArray<uint8> Bytes = {1, 2, 3};
	EXPECT_FALSE(ISaveGameSystem::Get().LoadGame(false, TEXT("Pipe"), 0, Bytes));
	EXPECT_EQ(Bytes.Num(), 3) << "a failed read leaves the caller's bytes alone";
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Pipe"), 0), nullptr);
	// Opening a pipe to read normally blocks until a writer opens it, so a load that opened it the
	// plain way could hang.
	EXPECT_FALSE(Pipe.WasWaitedOn());
}

TEST_F(FSaveGameSlotTest, APipeInTheSlotFilesPlaceIsReplacedWithoutWaitingForAWriter)
{
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Pipe"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true));
	const std::string NativePath =
		TCHAR_TO_UTF8(*IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path));
	// No process opens the other end, so a save that opened the pipe in the blocking way would not
	// return.
	ASSERT_EQ(mkfifo(NativePath.c_str(), 0644), 0);
	std::promise<bool> Saved;
	std::future<bool> Done = Saved.get_future();
	// The save runs on its own thread, so this one can stop waiting after a time limit.
	std::thread Writer([&]() { Saved.set_value(UGameplayStatics::SaveGameToSlot(MakeSave(6, 2), TEXT("Pipe"), 0)); });
	// The result is passed through the promise, which lets the wait end as soon as the save does.
	const bool bFinished = Done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
	EXPECT_TRUE(bFinished) << "the save waits for someone to write into the pipe";
	if (!bFinished)
	{
		// Lets a save stuck opening the pipe go on, so that the test ends.
		close(open(NativePath.c_str(), O_WRONLY | O_NONBLOCK));
	}
	// The thread uses local variables by reference and must be joined before they go. A
	// std::thread destroyed while joinable ends the program.
	Writer.join();
	EXPECT_TRUE(Done.get());
	const USaveGameTestObject* const Loaded =
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Pipe"), 0));
	// A load that succeeds shows that an ordinary file now stands where the pipe was.
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(Loaded->HoldsGeneration(6, 2));
}

TEST_F(FSaveGameSlotTest, ClassIsCheckedBeforeAnyObjectIsCreated)
{
	// A whole, well-formed file whose recorded class is not a save game.
	TArray<uint8> Body;
	// The serialiser accepts this object, so the body is valid and the class is its one unusual
	// trait.
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(NewObject<UNotASaveGameTestObject>(), Body));
	const TArray<uint8> Whole = BytesOf(MakeSave(1, 0));
	// Taken after the object above was made, so a change of the count could come only from the
	// load.
	const int32 ConstructedBefore = UNotASaveGameTestObject::Constructed;
	EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(FrameBody(Whole, Body)), nullptr);
	// Comparing the count tells a refusal before construction from one that makes the object and
	// then discards it.
	EXPECT_EQ(UNotASaveGameTestObject::Constructed, ConstructedBefore);

	// The same frame around a save game's body loads: the refusal was the class.
	TArray<uint8> SaveBody;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(MakeSave(2, 0), SaveBody));
	EXPECT_NE(UGameplayStatics::LoadGameFromMemory(FrameBody(Whole, SaveBody)), nullptr);
}

TEST_F(FSaveGameSlotTest, AsyncSaveReportsOnTheGameThreadOnceAndWritesInStartOrder)
{
	// One answer as the delegate received it, with the thread it arrived on.
	struct FReport
	{
		FString Slot;
		int32 UserIndex;
		bool bSuccess;
		bool bOnGameThread;
	};
	TArray<FReport> Reports;
	const auto Record = [&Reports](const FString& Slot, const int32 UserIndex, bool bSuccess) {
		Reports.Add({Slot, UserIndex, bSuccess, IsInGameThread()});
	};

	constexpr int32 Writes = 16;
	for (int32 Generation = 1; Generation <= Writes; ++Generation)
	{
		// The generation doubles as the user index, so each answer can be matched to the call that
		// caused it.
		UGameplayStatics::AsyncSaveGameToSlot(MakeSave(Generation, 64), TEXT("Async"), Generation,
											  FAsyncSaveGameToSlotDelegate::CreateLambda(Record));
	}
	// The bytes were taken at the call: changing or collecting the objects now changes nothing.
	Engine.CollectGarbage();
	// No answer has run yet, even if some writes are already done, because the game thread has not
	// been pumped.
	EXPECT_TRUE(Reports.IsEmpty());

	// Waiting covers the files alone. Answers still need the pump below, so a caller who needs
	// them must do both, in this order.
	ISaveGameSystem::Get().WaitForPendingWrites();
	EXPECT_TRUE(Reports.IsEmpty()) << "delegates wait for the game thread";
	Engine.PumpGameThread();
	// The test stops here on a wrong count, as the loop below reads that many reports.
	ASSERT_EQ(Reports.Num(), Writes);
	for (int32 Index = 0; Index < Writes; ++Index)
	{
		EXPECT_PRED2(ExactlyEqual, Reports[Index].Slot, TEXT("Async"));
		// User indices began at 1, so report 0 must carry 1 and the last one 16.
		EXPECT_EQ(Reports[Index].UserIndex, Index + 1) << "completion follows start order";
		EXPECT_TRUE(Reports[Index].bSuccess);
		EXPECT_TRUE(Reports[Index].bOnGameThread);
	}
	// The last write started is the one left in the file; its generation is 16.
	EXPECT_TRUE(
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Async"), 0))->HoldsGeneration(Writes, 64));
	// A second pump must not run any delegate again.
	Engine.PumpGameThread();
	EXPECT_EQ(Reports.Num(), Writes);
}

TEST_F(FSaveGameSlotTest, AsyncWritesOfDifferentSlotsRunOneAtATimeInStartOrder)
{
	// Two slots written in turn, as a backup and its main file are: each write
	// ends before the next one starts, whichever file it goes to.
	TArray<FString> Finished;
	constexpr int32 Writes = 24;
	for (int32 Generation = 1; Generation <= Writes; ++Generation)
	{
		// Odd generations go to Backup and even ones to Main, so neighbouring writes never share a
		// file.
		const FString Slot = Generation % 2 == 1 ? TEXT("Backup") : TEXT("Main");
		UGameplayStatics::AsyncSaveGameToSlot(
			MakeSave(Generation, 512), Slot, Generation,
			FAsyncSaveGameToSlotDelegate::CreateLambda([&Finished](const FString& Name, const int32 Index, bool)
													   { Finished.Add(FString::Printf(TEXT("%s%d"), *Name, Index)); }));
	}
	ISaveGameSystem::Get().WaitForPendingWrites();
	Engine.PumpGameThread();
	ASSERT_EQ(Finished.Num(), Writes);
	for (int32 Generation = 1; Generation <= Writes; ++Generation)
	{
		// The expected list is Backup1, Main2, Backup3 and so on up to Main24. Slots handled side
		// by side could finish in another order.
		EXPECT_PRED2(ExactlyEqual, Finished[Generation - 1],
					 FString::Printf(TEXT("%s%d"), Generation % 2 == 1 ? TEXT("Backup") : TEXT("Main"), Generation));
	}
	// 24 is even, so Main ends with generation 24 and Backup with 23.
	EXPECT_TRUE(Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Backup"), 0))
					->HoldsGeneration(Writes - 1, 512));
	EXPECT_TRUE(
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Main"), 0))->HoldsGeneration(Writes, 512));
}

TEST_F(FSaveGameSlotTest, SynchronousSaveAndDeleteWaitBehindEarlierAsyncWrites)
{
	for (int32 Generation = 1; Generation <= 8; ++Generation)
	{
		UGameplayStatics::AsyncSaveGameToSlot(MakeSave(Generation, 256), TEXT("Mixed"), 0);
	}
	// Had this save overtaken the queued ones, one of them would have replaced generation 100
	// afterwards.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(100), TEXT("Mixed"), 0));
	EXPECT_TRUE(
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Mixed"), 0))->HoldsGeneration(100, 4));

	// The delete has to wait for this write. If it ran first, the write would bring the file back.
	UGameplayStatics::AsyncSaveGameToSlot(MakeSave(101, 256), TEXT("Mixed"), 0);
	EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Mixed"), 0));
	// The check for the file comes after all writes have ended, so a late one could not slip past
	// it.
	ISaveGameSystem::Get().WaitForPendingWrites();
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Mixed"), 0));
	Engine.PumpGameThread();
}

TEST(FSaveFileWriteQueue, AnIdlePathsJobRunsOnTheCallerAndJobsQueuedMeanwhileRunAfterIt)
{
	FSaveFileWriteQueue& Queue = FSaveFileWriteQueue::Get();
	// Each event takes the next number from this counter, so comparing two numbers gives their
	// order across threads.
	std::atomic<int32> Step{0};
	// -1 means that the event has not happened yet.
	std::atomic<int32> FirstEnded{-1};
	std::atomic<int32> SecondStarted{-1};
	std::thread::id FirstThread;
	// The queue is idle, so the job runs right here and RunInOrder returns once it has ended.
	Queue.RunInOrder(
		[&]()
		{
			FirstThread = std::this_thread::get_id();
			Queue.Enqueue([&]() { SecondStarted = Step++; });
			// The pause gives the job just queued time to start too early, which would give it the
			// lower number.
			FPlatformProcess::Sleep(0.02f);
			FirstEnded = Step++;
		});
	EXPECT_EQ(FirstThread, std::this_thread::get_id());
	// Looks up to 2500 times, 2 ms apart, so about five seconds pass before the job counts as
	// lost.
	for (int32 Attempt = 0; Attempt < 2500 && SecondStarted < 0; ++Attempt)
	{
		FPlatformProcess::Sleep(0.002f);
	}
	ASSERT_GE(SecondStarted, 0) << "the job queued behind never ran";
	// In the right order the first job ends with 0 and the second starts with 1.
	EXPECT_LT(FirstEnded, SecondStarted);

	// A path with a job waiting: the caller's job runs after it, on a worker.
	std::atomic<int32> SlowEnded{-1};
	std::atomic<int32> CallerStarted{-1};
	Queue.Enqueue(
		[&]()
		{
			// Keeps the queue busy, so the caller's job below finds one ahead of it.
			FPlatformProcess::Sleep(0.02f);
			SlowEnded = Step++;
		});
	Queue.RunInOrder([&]() { CallerStarted = Step++; });
	EXPECT_LT(SlowEnded, CallerStarted);
	// Without this check a job that never ran would pass, since its -1 is below any number.
	EXPECT_GE(SlowEnded, 0);
	// The jobs refer to local variables, so the queue must be empty before those go out of scope.
	Queue.WaitUntilIdle();
}

TEST_F(FSaveGameSlotTest, AWriteRemovesTheStaleTemporaryFilesOfItsSlotButNoLiveWritersFile)
{
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Stale"));
	const FString Folder = FPaths::GetPath(Path);
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Folder, true));
	// A process that has ended: its temporary files are stale.
	const pid_t Child = fork();
	// The child does nothing but end. _exit skips the exit handlers and buffers it shares with the
	// test process.
	if (Child == 0)
	{
		_exit(0);
	}
	ASSERT_GT(Child, 0);
	// An ended child keeps its process id until it is waited for, so this step is what makes the
	// id stand for no process.
	ASSERT_EQ(waitpid(Child, nullptr, 0), Child);
	const FString Ended = FString::FromInt(int32(Child));
	const FString Self = FString::FromInt(int32(getpid()));
	// The parent process is still running, so its id stands for another live writer.
	const FString Running = FString::FromInt(int32(getppid()));
	// Holds a temporary path for this process until the end of the test.
	UE::Engine::Private::FOwnedTemporaryPath Owned(TCHAR_TO_UTF8(*Path));
	const FString OwnedName = FPaths::GetCleanFilename(UTF8_TO_TCHAR(Owned.Get().c_str()));

	// A file placed beside the save, and whether the next write to the slot must remove it.
	struct FCase
	{
		FString Name;
		bool bStale;
	};
	// A temporary name is the slot's file name, a process id, a number and .tmp. It is stale if
	// that process has ended, or if it is this process and the path is not owned now. Names of
	// other slots, such as StaleX.sav, and names without a proper number are left alone.
	const FCase Cases[] = {
		{TEXT("Stale.sav.") + Ended + TEXT(".3.tmp"), true},
		{TEXT("Stale.sav.") + Self + TEXT(".999999.tmp"), true},
		{TEXT("Stale.sav.") + Running + TEXT(".4.tmp"), false},
		{OwnedName, false},
		{TEXT("Other.sav.") + Ended + TEXT(".1.tmp"), false},
		{TEXT("StaleX.sav.") + Ended + TEXT(".1.tmp"), false},
		{TEXT("Stale.sav.") + Ended + TEXT(".tmp"), false},
		{TEXT("Stale.sav.") + Ended + TEXT(".x.tmp"), false},
		{TEXT("Stale.sav.bak"), false},
	};
	for (const FCase& Case : Cases)
	{
		// The files are put in place after the path is owned, so the owned one exists on disk as
		// well.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("left by a writer"), *(Folder / Case.Name)));
	}
	// One save to the slot does the removal as part of its work; no separate call is needed.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(1, 0), TEXT("Stale"), 0));
	for (const FCase& Case : Cases)
	{
		// A file must exist exactly when it is not stale, so removing too much fails as well as
		// removing too little.
		EXPECT_EQ(IFileManager::Get().FileExists(*(Folder / Case.Name)), !Case.bStale) << TCHAR_TO_UTF8(*Case.Name);
	}
	const USaveGameTestObject* const Loaded =
		Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(TEXT("Stale"), 0));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(Loaded->HoldsGeneration(1, 0));
}

TEST_F(FSaveGameSlotTest, ATemporaryFileIsStaleOnceItsWriterNoLongerOwnsIt)
{
	const FString Path = FGenericSaveGameSystem().GetSaveGamePath(TEXT("Released"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true));
	// Declared outside the block, so the path is still known once its owner is gone.
	FString Left;
	{
		const UE::Engine::Private::FOwnedTemporaryPath Owned(TCHAR_TO_UTF8(*Path));
		Left = UTF8_TO_TCHAR(Owned.Get().c_str());
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("half a save"), *Left));
		// The file belongs to this very process but is still owned, so the save must not take it
		// for a leftover.
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(1, 0), TEXT("Released"), 0));
		EXPECT_TRUE(IFileManager::Get().FileExists(*Left));
	}
	// Ownership ended with the block above. The process id in the name is still that of a running
	// process, so ownership alone makes the difference to the first save.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(2, 0), TEXT("Released"), 0));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Left));
}

TEST_F(FSaveGameSlotTest, FailedWritesReportFalseAndKeepWhatWasThere)
{
	// The two flags start with the values that the answer must change, so a delegate that never
	// runs is noticed.
	bool bCalled = false;
	bool bResult = true;
	UGameplayStatics::AsyncSaveGameToSlot(nullptr, TEXT("Null"), 0,
										  FAsyncSaveGameToSlotDelegate::CreateLambda(
											  [&](const FString&, const int32, bool bSuccess)
											  {
												  bCalled = true;
												  bResult = bSuccess;
											  }));
	// No wait and no pump came before this line, so the delegate ran inside the call.
	EXPECT_TRUE(bCalled) << "a save that cannot be serialised reports at once";
	EXPECT_FALSE(bResult);

	// A folder where the file should be: the rename fails and the folder stays.
	const FString Blocked = SavedDir() + TEXT("SaveGames/Blocked.sav");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Blocked, true));
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeSave(1), TEXT("Blocked"), 0));
	// Both flags are set back, or the first answer's values would satisfy the checks below.
	bCalled = false;
	bResult = true;
	UGameplayStatics::AsyncSaveGameToSlot(MakeSave(1), TEXT("Blocked"), 0,
										  FAsyncSaveGameToSlotDelegate::CreateLambda(
											  [&](const FString&, const int32, bool bSuccess)
											  {
												  bCalled = true;
												  bResult = bSuccess;
											  }));
	// This failure is found when the file is written, so unlike the null save it is reported only
	// after the wait and the pump.
	ISaveGameSystem::Get().WaitForPendingWrites();
	Engine.PumpGameThread();
	EXPECT_TRUE(bCalled);
	EXPECT_FALSE(bResult);
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*Blocked));
	EXPECT_EQ(FilesIn(SavedDir() + TEXT("SaveGames")), TArray<FString>()) << "no temporary file is left behind";

	// A slot file with garbage in it loads as null and is not changed by the attempt.
	const FString Garbage = SavedDir() + TEXT("SaveGames/Garbage.sav");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a save"), *Garbage));
	// Existence asks about the file and not its contents, so a slot can exist and still load as
	// null.
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Garbage"), 0));
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Garbage"), 0), nullptr);
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Garbage"), 0));
}

TEST_F(FSaveGameSlotTest, WritesOfDifferentPathsFromManyThreadsAllLand)
{
	constexpr int32 Threads = 4;
	constexpr int32 SavesPerThread = 8;
	TArray<TArray<uint8>> Bytes;
	for (int32 Generation = 0; Generation < SavesPerThread; ++Generation)
	{
		// The bytes are made before any thread starts. The threads then share them for reading and
		// touch no objects.
		Bytes.Add(BytesOf(MakeSave(Generation, 32)));
	}
	std::vector<std::thread> Workers;
	// All threads add to this count, so it has to be atomic.
	std::atomic<int32> Failures{0};
	for (int32 Thread = 0; Thread < Threads; ++Thread)
	{
		// Thread is captured by value because the loop changes it while the workers run; the rest
		// outlives them and is taken by reference.
		Workers.emplace_back(
			[&, Thread]()
			{
				for (int32 Generation = 0; Generation < SavesPerThread; ++Generation)
				{
					const FString Slot = FString::Printf(TEXT("Thread%d"), Thread);
					// Each thread has a slot of its own and saves synchronously, so its writes
					// land in order of generation.
					if (!ISaveGameSystem::Get().SaveGame(false, *Slot, 0, Bytes[Generation]))
					{
						++Failures;
					}
				}
			});
	}
	for (std::thread& Worker : Workers)
	{
		// The joins come before Failures is read and before the shared bytes go out of scope.
		Worker.join();
	}
	EXPECT_EQ(Failures.load(), 0);
	for (int32 Thread = 0; Thread < Threads; ++Thread)
	{
		USaveGameTestObject* const Loaded =
			Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(FString::Printf(TEXT("Thread%d"), Thread), 0));
		ASSERT_NE(Loaded, nullptr);
		// The last of the eight generations is 7, and it must be the one left in each file.
		EXPECT_TRUE(Loaded->HoldsGeneration(SavesPerThread - 1, 32));
	}
}

namespace
{
/** Puts every slot in one folder of its own, by the slot name as given. */
class FFolderSaveGameSystem : public FGenericSaveGameSystem
{
public:
	explicit FFolderSaveGameSystem(FString InFolder) : Folder(MoveTemp(InFolder)) {}

	// The name is joined to the folder as it stands: no extension is added and the full path
	// marker has no meaning here.
	FString GetSaveGamePath(const TCHAR* Name) override { return Folder / Name; }

private:
	FString Folder;
};

/** Queues an asynchronous write of Text's bytes to the slot Name. */
void WriteTextAsync(FGenericSaveGameSystem& System, const FString& Name, const FString& Text)
{
	// The converted text lives until this function returns, while the write may come later. The
	// bytes are therefore copied into a shared array that the call takes along.
	const FTCHARToUTF8 Utf8(*Text);
	// Nothing waits here and no answer is asked for, so the caller must call WaitForPendingWrites
	// before it reads the file.
	System.SaveGameAsync(*Name, 0,
						 MakeShared<const TArray<uint8>>(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length()),
						 nullptr);
}

FString ReadText(FGenericSaveGameSystem& System, const FString& Name)
{
	TArray<uint8> Bytes;
	EXPECT_TRUE(System.LoadGame(false, *Name, 0, Bytes));
	// The length is passed because the bytes in the file have no terminating zero.
	const FUTF8ToTCHAR Text(reinterpret_cast<const ANSICHAR*>(Bytes.GetData()), Bytes.Num());
	return FString(Text.Length(), Text.Get());
}
} // namespace

TEST_F(FSaveGameSlotTest, AsyncWritesInFlightTogetherAndThoseReusingTheirRecordsEachLandInTheirOwnFile)
{
	// Long and short names, plain and full paths, first all in flight at once,
	// then again so that every write takes a record an earlier, longer one left.
	FGenericSaveGameSystem System;
	// The division binds before the addition, so the marker is put in front of the finished path.
	const FString Full = TEXT("FULLPATH:") + SavedDir() / TEXT("Records/");
	const TArray<FString> Rounds[] = {
		{TEXT("AVeryLongSlotNameThatOutgrowsTheShortOnes"), Full + TEXT("LongFullPathFileName.bin"), TEXT("S"),
		 Full + TEXT("F")},
		{Full + TEXT("G"), TEXT("T"), TEXT("U"), TEXT("V"), TEXT("W")}};
	for (const TArray<FString>& Names : Rounds)
	{
		for (const FString& Name : Names)
		{
			// The text contains the slot's name, so bytes that reached another slot's file would
			// be noticed.
			WriteTextAsync(System, Name, TEXT("bytes of ") + Name);
		}
		// The first round must be finished before the second starts, so that its records are free
		// to be taken again.
		System.WaitForPendingWrites();
		for (const FString& Name : Names)
		{
			EXPECT_PRED2(ExactlyEqual, ReadText(System, Name), TEXT("bytes of ") + Name);
			// No name occurs twice in the two rounds, so each file has exactly one write, even on
			// a reused record.
			EXPECT_EQ(System.GetWritesLanded(*Name), 1);
		}
	}
}

TEST_F(FSaveGameSlotTest, AsyncWritesGoWhereASubclassPutsItsSlots)
{
	const FString Folder = SavedDir() / TEXT("OwnFolder");
	// The folder is made first, so the test rests on where the write goes and not on creating
	// folders.
	IFileManager::Get().MakeDirectory(*Folder, true);
	FFolderSaveGameSystem System(Folder);
	WriteTextAsync(System, TEXT("Slot"), TEXT("kept"));
	// The system is a local object, so its write must have ended before the test leaves it.
	System.WaitForPendingWrites();
	FString Text;
	// The file is read directly and not through the system, which would find it even if both used
	// the same wrong folder.
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *(Folder / TEXT("Slot"))));
	EXPECT_PRED2(ExactlyEqual, Text, TEXT("kept"));
}

TEST_F(FSaveGameSlotTest, AsyncAnswersTakenAgainCarryTheirOwnSlotAndLetTheirDelegatesGo)
{
	// A round of long names answered, then one of shorter names that take the
	// answers the first left, one of them saving again from inside its answer.
	TArray<FString> Answered;
	// Its reference count stands for the copies of Answer still alive, as each copy of the lambda
	// holds one reference.
	const TSharedRef<int32> Bound = MakeShared<int32>(0);
	// An answer is noted as slot and user index, with an exclamation mark on failure: B3 is a
	// success and B3! is not.
	const auto Answer = [&Answered, Bound](const FString& Slot, const int32 UserIndex, bool bSuccess)
	{ Answered.Add(FString::Printf(TEXT("%s%d%s"), *Slot, UserIndex, bSuccess ? TEXT("") : TEXT("!"))); };
	const TArray<FString> Rounds[] = {{TEXT("AnswerWithAVeryLongSlotName"), TEXT("AnotherLongSlotNameForAnAnswer")},
									  {TEXT("B"), TEXT("C"), TEXT("D")}};
	TArray<FString> Expected;
	// Counts on through both rounds, so no two answers share a number.
	int32 UserIndex = 0;
	for (const TArray<FString>& Names : Rounds)
	{
		for (const FString& Name : Names)
		{
			++UserIndex;
			UGameplayStatics::AsyncSaveGameToSlot(MakeSave(UserIndex), Name, UserIndex,
												  FAsyncSaveGameToSlotDelegate::CreateLambda(Answer));
			Expected.Add(FString::Printf(TEXT("%s%d"), *Name, UserIndex));
		}
		// The first round is answered in full before the second starts, so its answers can be used
		// again.
		ISaveGameSystem::Get().WaitForPendingWrites();
		Engine.PumpGameThread();
	}
	++UserIndex;
	UGameplayStatics::AsyncSaveGameToSlot(
		MakeSave(UserIndex), TEXT("Outer"), UserIndex,
		FAsyncSaveGameToSlotDelegate::CreateLambda(
			[this, Answer](const FString& Slot, const int32 Index, bool bSuccess)
			{
				// This save starts while its own answer is still running, so the queue of answers
				// must accept new work at that point.
				UGameplayStatics::AsyncSaveGameToSlot(MakeSave(Index + 1), TEXT("Inner"), Index + 1,
													  FAsyncSaveGameToSlotDelegate::CreateLambda(Answer));
				Answer(Slot, Index, bSuccess);
			}));
	// Two names and then three have used 1 to 5, so these two are Outer6 and Inner7.
	Expected.Add(FString::Printf(TEXT("Outer%d"), UserIndex));
	Expected.Add(FString::Printf(TEXT("Inner%d"), UserIndex + 1));
	// The first pass answers Outer, which starts Inner; the second pass waits for Inner and
	// answers it.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		ISaveGameSystem::Get().WaitForPendingWrites();
		Engine.PumpGameThread();
	}
	EXPECT_EQ(Answered, Expected);
	EXPECT_EQ(Bound.GetSharedReferenceCount(), 2) << "only the test and its lambda hold it: every answer let its delegate go";
}

TEST(FSaveFileWriteQueue, JobsRunOnceInQueuedOrderAsTheRingWrapsAndGrowsUnderARunningJob)
{
	// Rounds of sizes around the ring's first sizes, each queued while the
	// queue still runs the round before or, for half of each round, queued by
	// the running first job of the round itself, so the ring grows under it.
	FSaveFileWriteQueue& Queue = FSaveFileWriteQueue::Get();
	// Jobs may run on another thread than this one, so the list is filled under a lock.
	std::mutex RunMutex;
	std::vector<int32> Ran;
	const auto Note = [&](int32 Id)
	{
		std::lock_guard Lock(RunMutex);
		Ran.push_back(Id);
	};
	std::vector<int32> Expected;
	int32 NextId = 0;
	// The sizes lie on both sides of 8 and 16, and small rounds between large ones shift the place
	// where the next round begins.
	for (const int32 Size : {1, 3, 7, 8, 9, 5, 16, 17, 2, 40})
	{
		const int32 First = NextId;
		// Half of the round is queued by its first job. With size 8 and first number 11, that job
		// queues 12 to 15 and the test queues 16 to 18.
		const int32 Inner = Size / 2;
		NextId += Size;
		// Holds the first job back until the test has queued its share. Without it the two groups
		// could mix and the order would not be fixed.
		std::atomic<bool> bOuterQueued{false};
		Queue.Enqueue(
			[&Queue, &Note, &bOuterQueued, First, Inner]()
			{
				Note(First);
				// The job spins here while the test adds jobs, so the queue takes them in with one
				// job still running.
				while (!bOuterQueued)
				{
					std::this_thread::yield();
				}
				for (int32 Id = First + 1; Id <= First + Inner; ++Id)
				{
					Queue.Enqueue([&Note, Id]() { Note(Id); });
				}
			});
		for (int32 Id = First + 1 + Inner; Id < First + Size; ++Id)
		{
			Queue.Enqueue([&Note, Id]() { Note(Id); });
		}
		// From here on the first job may queue its own, which then stand behind all of the above.
		bOuterQueued = true;
		// The first job's own jobs follow every job queued before it ran.
		Expected.push_back(First);
		// With size 8 and first number 11 the expected order is 11, then 16 to 18, then 12 to 15.
		for (int32 Id = First + 1 + Inner; Id < First + Size; ++Id)
		{
			Expected.push_back(Id);
		}
		for (int32 Id = First + 1; Id <= First + Inner; ++Id)
		{
			Expected.push_back(Id);
		}
		// The running job reads bOuterQueued by reference, and that variable ends with this round,
		// so the queue has to be idle first.
		Queue.WaitUntilIdle();
	}
	// No lock is needed for this read, as the queue has been idle since the last round. Comparing
	// the whole list also finds jobs that were lost or ran twice.
	EXPECT_EQ(Ran, Expected);
}
