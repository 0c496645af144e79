// libFuzzer target for the slot loader over test save classes of every
// property kind: any bytes must give a save or null, never a crash or a read
// outside the buffer (each input is loaded as LoadFuzzedSaveGame says).
//
// With WH_FUZZ_SEED_DIR set, start-up first writes saves of every property
// kind to that folder through the slot writer, as the seed corpus.
#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameFuzzing.h"
#include "SaveGameTestTypes.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>

namespace
{
constexpr int32 InputsBetweenCollections = 256;

void WriteSeeds(const FString& Folder)
{
	const TArray<int32> PayloadSizes = {0, 1, 5, 40};
	for (int32 Index = 0; Index < PayloadSizes.Num(); ++Index)
	{
		USaveGameTestObject* const Save = NewObject<USaveGameTestObject>();
		Save->FillForGeneration(Index, PayloadSizes[Index]);
		Save->Flags.Add(TEXT("Seen"));
		Save->Records.Add(FGuid(1, 2, 3, Index), FSaveGameTestRecord{true, 1.5f, TEXT("Record")});
		Save->Reference = USaveGameTestObject::StaticClass();
		Save->Changed.AddDynamic(Save, &USaveGameTestObject::OnEvent);
		UGameplayStatics::SaveGameToSlot(Save, FString::Printf(TEXT("FULLPATH:%s/Seed%d.sav"), *Folder, Index), 0);
	}
	UOtherSaveGameTestObject* const Other = NewObject<UOtherSaveGameTestObject>();
	Other->Value = 3;
	UGameplayStatics::SaveGameToSlot(Other, FString::Printf(TEXT("FULLPATH:%s/SeedOther.sav"), *Folder), 0);
	CollectGarbage(RF_NoFlags);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitUObject();
	if (const char* const SeedFolder = std::getenv("WH_FUZZ_SEED_DIR"))
	{
		WriteSeeds(UTF8_TO_TCHAR(SeedFolder));
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	static int32 Inputs = 0;
	LoadFuzzedSaveGame(Data, Size, [](USaveGame&) {});
	if (++Inputs % InputsBetweenCollections == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
