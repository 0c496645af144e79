// The writer the crash test kills: rewrites every slot in a folder again and
// again, each round with the next generation, alternating synchronous and
// asynchronous slot saves, until it is killed.
//
//   SaveGameWriterProcess <folder> <slots> <payload entries>
#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameSystem.h"
#include "SaveGameTestTypes.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>

namespace
{
FString SlotName(const FString& Folder, int32 Slot)
{
	return FString::Printf(TEXT("FULLPATH:%s/Slot%d.sav"), *Folder, Slot);
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 4)
	{
		std::fprintf(stderr, "usage: SaveGameWriterProcess <folder> <slots> <payload entries>\n");
		return 2;
	}
	const FString Folder = UTF8_TO_TCHAR(Arguments[1]);
	const int32 Slots = std::atoi(Arguments[2]);
	const int32 PayloadEntries = std::atoi(Arguments[3]);
	InitUObject();
	USaveGameTestObject* const Save = NewObject<USaveGameTestObject>();
	Save->AddToRoot();
	for (int32 Generation = 1;; ++Generation)
	{
		Save->FillForGeneration(Generation, PayloadEntries);
		for (int32 Slot = 0; Slot < Slots; ++Slot)
		{
			if (Generation % 2 == 0)
			{
				UGameplayStatics::SaveGameToSlot(Save, SlotName(Folder, Slot), 0);
			}
			else
			{
				UGameplayStatics::AsyncSaveGameToSlot(Save, SlotName(Folder, Slot), 0);
			}
		}
		ISaveGameSystem::Get().WaitForPendingWrites();
	}
}
