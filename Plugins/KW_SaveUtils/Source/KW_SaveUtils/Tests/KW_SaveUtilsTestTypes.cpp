/*
 * Gives the save tests small save classes, a subsystem that creates and counts them, a listener
 * that logs save callbacks, and helpers to make a save and read one back from a slot.
 */
#include "KW_SaveUtilsTestTypes.h"

#include "Async/TaskGraphInterfaces.h"
#include "Kismet/GameplayStatics.h"
#include "KW_AsyncSaveSystem.h"

IMPLEMENT_UCLASS(UTestSlotSave, "/Script/KW_SaveUtilsTests")
{
	Builder.Property(TEXT("Progress"), &UTestSlotSave::Progress);
}

IMPLEMENT_UCLASS(UTestSystemSave, "/Script/KW_SaveUtilsTests")
{
	Builder.Property(TEXT("Volume"), &UTestSystemSave::Volume);
}

IMPLEMENT_UCLASS(UTestSaveSubsystem, "/Script/KW_SaveUtilsTests") {}

IMPLEMENT_UCLASS(UTestSaveListener, "/Script/KW_SaveUtilsTests")
{
	Builder.Function(TEXT("OnSaved"), &UTestSaveListener::OnSaved, FUNC_None, {TEXT("bSuccess")});
}

UKW_SaveGame* UTestSaveSubsystem::CreateNewSave()
{
	if (bCreateNothing)
	{
		return nullptr;
	}
	++CreatedSaves;
	return NewObject<UTestSlotSave>(this);
}

UKW_SystemSaveGame* UTestSaveSubsystem::CreateNewSystemSave()
{
	if (bCreateNothing)
	{
		return nullptr;
	}
	++CreatedSystemSaves;
	return NewObject<UTestSystemSave>(this);
}

void UTestSaveListener::OnSaved(bool bSuccess)
{
	const UKW_AsyncSaveSystem* const System = UKW_AsyncSaveSystem::Get();
	// The flag is sampled inside the callback, so a test can tell whether the system still counted
	// as writing at that moment. Without a system it is recorded as false.
	Calls.Add({bSuccess, IsInGameThread(), System != nullptr && System->CurrentlyWritingSave});
}

UTestSlotSave* SaveWithProgress(int32 Progress)
{
	UTestSlotSave* const Save = NewObject<UTestSlotSave>();
	Save->Progress = Progress;
	return Save;
}

int32 ProgressOnDisk(const FString& Slot)
{
	// A slot that holds another class fails the cast, so it gives -1 just as a missing save does.
	const UTestSlotSave* const Save = Cast<UTestSlotSave>(UGameplayStatics::LoadGameFromSlot(Slot, 0));
	return Save != nullptr ? Save->Progress : -1;
}
