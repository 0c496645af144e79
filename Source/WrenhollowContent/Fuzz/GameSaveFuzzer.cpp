// libFuzzer target for the game's own saves: the world save (the content's
// BP_WorldSave_C over UHV_SaveGame), the challenge save and the system save,
// loaded in an engine booted over the project's content. Any bytes must give
// a save or null, never a crash or a read outside the buffer; a world save
// that loads then has its tag counts rebuilt from the items it names, as the
// game instance does with a save it resumes from.
//
// With WH_FUZZ_SEED_DIR set, start-up first writes one save of each class to
// that folder through the slot writer (Scripts/fuzz.sh adds the saves that a
// short session of the game writes).
#include "Challenges/HV_ChallengeSaveGame.h"
#include "Core/BP_WorldSave_C.h"
#include "FuzzEngine.h"
#include "Kismet/GameplayStatics.h"
#include "KW_SystemSaveGame.h"
#include "SaveGameFuzzing.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>

namespace
{
constexpr int32 InputsBetweenCollections = 256;

void WriteSeed(USaveGame* Save, const FString& Folder, const TCHAR* Name)
{
	UGameplayStatics::SaveGameToSlot(Save, FString::Printf(TEXT("FULLPATH:%s/%s.sav"), *Folder, Name), 0);
}

void WriteSeeds(const FString& Folder)
{
	UBP_WorldSave_C* const World = NewObject<UBP_WorldSave_C>();
	World->NamedData.Add(TEXT("Seen"), 1);
	WriteSeed(World, Folder, TEXT("World"));
	UHV_ChallengeSaveGame* const Challenges = NewObject<UHV_ChallengeSaveGame>();
	Challenges->ChallengeStats.Add(TEXT("WolfHunter"), 3);
	Challenges->CompletedChallenges.Add(TEXT("Wanderer"));
	WriteSeed(Challenges, Folder, TEXT("Challenges"));
	WriteSeed(NewObject<UKW_SystemSaveGame>(), Folder, TEXT("System"));
	CollectGarbage(RF_NoFlags);
}

void UseLoadedSave(USaveGame& Save)
{
	if (UHV_SaveGame* const World = Cast<UHV_SaveGame>(&Save))
	{
		World->FullyRefreshInventoryTagCount();
		World->RefreshEquipmentTagCount();
	}
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	BootFuzzEngine();
	if (const char* const SeedFolder = std::getenv("WH_FUZZ_SEED_DIR"))
	{
		WriteSeeds(UTF8_TO_TCHAR(SeedFolder));
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	static int32 Inputs = 0;
	LoadFuzzedSaveGame(Data, Size, &UseLoadedSave);
	if (++Inputs % InputsBetweenCollections == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
