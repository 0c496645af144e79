#include "HAL/FileManager.h"
#include "Kismet/GameplayStatics.h"
#include "ReflectionChecks.h"
#include "SaveGameTestTypes.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int32 Slots = 4;
constexpr int32 PayloadEntries = 2000;

FString SlotName(const FString& Folder, int32 Slot)
{
	return FString::Printf(TEXT("FULLPATH:%s/Slot%d.sav"), *Folder, Slot);
}

// Starts the writer process on Folder; its id, or -1.
pid_t StartWriter(const FString& Folder)
{
	const std::string FolderText = TCHAR_TO_UTF8(*Folder);
	const std::string SlotsText = std::to_string(Slots);
	const std::string PayloadText = std::to_string(PayloadEntries);
	const pid_t Child = fork();
	if (Child == 0)
	{
		execl(WH_SAVE_GAME_WRITER_PROCESS, WH_SAVE_GAME_WRITER_PROCESS, FolderText.c_str(), SlotsText.c_str(),
			  PayloadText.c_str(), static_cast<char*>(nullptr));
		_exit(127);
	}
	return Child;
}

// Waits (up to half a minute, however loaded the machine) until the writer has
// put at least Generation into Slot, so that each kill lands at a chosen point of
// its progress rather than at a chosen time.
bool WaitForGeneration(const FString& Folder, int32 Slot, int32 Generation)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while (std::chrono::steady_clock::now() < Deadline)
	{
		const USaveGameTestObject* const Save =
			Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(SlotName(Folder, Slot), 0));
		if (Save != nullptr && Save->Generation >= Generation)
		{
			return true;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}
int32 TemporaryFilesIn(const FString& Folder)
{
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, *(Folder / TEXT("*")), true, false);
	return Names.FilterByPredicate([](const FString& Name) { return Name.EndsWith(TEXT(".tmp")); }).Num();
}
} // namespace

TEST(FSaveGameCrashTest, KillingTheWriterAtAnyPointLeavesEverySlotWholeOldOrNew)
{
	FTestEngine Engine;
	const FString Folder = Engine.GetProject().GetSavedDir() + TEXT("SaveGames/Crash");
	USaveGameTestObject* const First = NewObject<USaveGameTestObject>();
	First->FillForGeneration(0, PayloadEntries);
	First->AddToRoot();

	// Every round starts from generation 0 in every slot; the kill points spread over many rounds of writes.
	int32 HighestGeneration = 0;
	for (int32 Round = 0; Round < 24; ++Round)
	{
		for (int32 Slot = 0; Slot < Slots; ++Slot)
		{
			ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(First, SlotName(Folder, Slot), 0));
		}
		// Those writes removed whatever temporary files the writer killed last round left.
		EXPECT_EQ(TemporaryFilesIn(Folder), 0) << "round " << Round;
		const pid_t Writer = StartWriter(Folder);
		ASSERT_GT(Writer, 0);
		// Rounds walk the kill over every slot and the first generations, synchronous and asynchronous,
		// and over a few offsets after the awaited write.
		const int32 AwaitedSlot = Round % Slots;
		const int32 AwaitedGeneration = 1 + Round / Slots;
		EXPECT_TRUE(WaitForGeneration(Folder, AwaitedSlot, AwaitedGeneration)) << "round " << Round;
		std::this_thread::sleep_for(std::chrono::microseconds((Round % 3) * 400));
		ASSERT_EQ(kill(Writer, SIGKILL), 0);
		int Status = 0;
		ASSERT_EQ(waitpid(Writer, &Status, 0), Writer);
		ASSERT_TRUE(WIFSIGNALED(Status)) << "the writer ended by itself (status " << Status << ")";

		for (int32 Slot = 0; Slot < Slots; ++Slot)
		{
			USaveGameTestObject* const Loaded =
				Cast<USaveGameTestObject>(UGameplayStatics::LoadGameFromSlot(SlotName(Folder, Slot), 0));
			ASSERT_NE(Loaded, nullptr) << "slot " << Slot << " after kill " << Round;
			EXPECT_TRUE(Loaded->HoldsGeneration(Loaded->Generation, PayloadEntries))
				<< "slot " << Slot << " mixes writes after kill " << Round;
			HighestGeneration = FMath::Max(HighestGeneration, Loaded->Generation);
		}
		Engine.CollectGarbage();
	}
	First->RemoveFromRoot();
	// The writer must really have replaced files, or nothing was shown.
	EXPECT_GT(HighestGeneration, 1);
}

TEST(FSaveGameReflection, EngineTypesRoundTrip)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
