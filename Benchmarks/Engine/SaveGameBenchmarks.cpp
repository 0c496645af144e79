// Writing a save of about 1 MiB to its slot and loading it back, beside a
// raw write, fsync and read of the same bytes. The slot path adds the
// tagged serialisation both ways, the temporary file with its rename and the
// folder flush; the ratio of the two rates is the figure to watch (goal: the
// slot path at least half the raw rate). The same round trip in memory shows
// how much of the slot path's time the serialisation alone takes, and the
// save system's write and read of the finished bytes how much the file
// handling alone takes.

#include "Containers/StringConv.h"
#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileHelper.h"
#include "SaveGameSystem.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

USTRUCT()
struct FBenchmarkSaveRecord
{
	DECLARE_USTRUCT(FBenchmarkSaveRecord)

	UPROPERTY()
	bool bValid = false;
	UPROPERTY()
	float RespawnTime = 0.0f;
	UPROPERTY()
	float RemainingHP = 0.0f;
};

UCLASS()
class UBenchmarkSaveGame : public USaveGame
{
	DECLARE_UCLASS(UBenchmarkSaveGame, USaveGame)
public:
	UPROPERTY()
	TArray<int32> Numbers;
	UPROPERTY()
	TMap<FGuid, FBenchmarkSaveRecord> Records;
	UPROPERTY()
	TMap<FName, int32> Counts;
};

IMPLEMENT_USTRUCT(FBenchmarkSaveRecord, "/Script/EngineBenchmarks")
{
	Builder.Property(TEXT("bValid"), &FBenchmarkSaveRecord::bValid);
	Builder.Property(TEXT("RespawnTime"), &FBenchmarkSaveRecord::RespawnTime);
	Builder.Property(TEXT("RemainingHP"), &FBenchmarkSaveRecord::RemainingHP);
}

IMPLEMENT_UCLASS(UBenchmarkSaveGame, "/Script/EngineBenchmarks")
{
	Builder.Property(TEXT("Numbers"), &UBenchmarkSaveGame::Numbers);
	Builder.Property(TEXT("Records"), &UBenchmarkSaveGame::Records);
	Builder.Property(TEXT("Counts"), &UBenchmarkSaveGame::Counts);
}

namespace
{
/** The object system, a scratch folder and a save of about 1 MiB, made once. */
struct FSaveBenchmarkSetup
{
	FSaveBenchmarkSetup()
	{
		InitUObject();
		Folder = std::filesystem::temp_directory_path() / "wrenhollow-save-benchmark";
		std::filesystem::create_directories(Folder);
		Save = NewObject<UBenchmarkSaveGame>();
		Save->AddToRoot();
		for (int32 Index = 0; Index < 192 * 1024; ++Index)
		{
			Save->Numbers.Add(Index * 31);
		}
		for (int32 Index = 0; Index < 4096; ++Index)
		{
			Save->Records.Add(FGuid(Index, 7, 11, 13), FBenchmarkSaveRecord{true, float(Index), 100.0f});
			Save->Counts.Add(FName(TEXT("Counter"), Index), Index);
		}
		UGameplayStatics::SaveGameToMemory(Save, Bytes);
	}

	FString SlotName() const { return FString(TEXT("FULLPATH:")) + UTF8_TO_TCHAR((Folder / "Slot.sav").c_str()); }
	std::string RawPath() const { return (Folder / "Raw.bin").string(); }

	std::filesystem::path Folder;
	UBenchmarkSaveGame* Save = nullptr;
	TArray<uint8> Bytes;
};

const FSaveBenchmarkSetup& Setup()
{
	static const FSaveBenchmarkSetup Instance;
	return Instance;
}

void BM_SaveGameSlotWriteAndLoad(benchmark::State& State)
{
	const FSaveBenchmarkSetup& Data = Setup();
	const FString Slot = Data.SlotName();
	int32 Iterations = 0;
	for (auto _ : State)
	{
		UGameplayStatics::SaveGameToSlot(Data.Save, Slot, 0);
		benchmark::DoNotOptimize(UGameplayStatics::LoadGameFromSlot(Slot, 0));
		if (++Iterations % 16 == 0)
		{
			State.PauseTiming();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
	}
	State.SetBytesProcessed(int64(State.iterations()) * Data.Bytes.Num() * 2);
	State.counters["save_bytes"] = double(Data.Bytes.Num());
}
BENCHMARK(BM_SaveGameSlotWriteAndLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveGameMemoryWriteAndLoad(benchmark::State& State)
{
	const FSaveBenchmarkSetup& Data = Setup();
	TArray<uint8> Bytes;
	int32 Iterations = 0;
	for (auto _ : State)
	{
		UGameplayStatics::SaveGameToMemory(Data.Save, Bytes);
		benchmark::DoNotOptimize(UGameplayStatics::LoadGameFromMemory(Bytes));
		if (++Iterations % 16 == 0)
		{
			State.PauseTiming();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
	}
	State.SetBytesProcessed(int64(State.iterations()) * Data.Bytes.Num() * 2);
}
BENCHMARK(BM_SaveGameMemoryWriteAndLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The slot path's file handling alone, on the bytes of the save: what the
// crash-safe write costs beside the raw sequence below.
void BM_SaveGameSystemWriteAndRead(benchmark::State& State)
{
	const FSaveBenchmarkSetup& Data = Setup();
	const FString Slot = Data.SlotName();
	for (auto _ : State)
	{
		ISaveGameSystem::Get().SaveGame(false, *Slot, 0, Data.Bytes);
		TArray<uint8> ReadBack;
		ISaveGameSystem::Get().LoadGame(false, *Slot, 0, ReadBack);
		benchmark::DoNotOptimize(ReadBack.GetData());
	}
	State.SetBytesProcessed(int64(State.iterations()) * Data.Bytes.Num() * 2);
}
BENCHMARK(BM_SaveGameSystemWriteAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawWriteFsyncAndRead(benchmark::State& State)
{
	const FSaveBenchmarkSetup& Data = Setup();
	const std::string Path = Data.RawPath();
	const FString PathText = UTF8_TO_TCHAR(Path.c_str());
	for (auto _ : State)
	{
		const int File = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		benchmark::DoNotOptimize(write(File, Data.Bytes.GetData(), size_t(Data.Bytes.Num())));
		fsync(File);
		close(File);
		TArray<uint8> ReadBack;
		FFileHelper::LoadFileToArray(ReadBack, *PathText);
		benchmark::DoNotOptimize(ReadBack.GetData());
	}
	State.SetBytesProcessed(int64(State.iterations()) * Data.Bytes.Num() * 2);
}
BENCHMARK(BM_RawWriteFsyncAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
