/*
 * Builds slot names from the current slot number and keeps one slot save and one system save in
 * memory. The two getters pass their cache field, save kind and factory to GetOrLoad, which
 * returns the live cached object or else reads the file, and falls back to a fresh save when the
 * read yields nothing. The naming and delete functions leave the cache alone. A live cached slot
 * save therefore stays active after a change of slot, until a forced reload.
 */
#include "KW_SaveSubsystem.h"

#include "HAL/IConsoleManager.h"
#include "KW_SaveGame.h"
#include "KW_SystemSaveGame.h"
#include "Kismet/GameplayStatics.h"

namespace
{
const TCHAR* const SlotSaveBaseName = TEXT("Save");
const TCHAR* const SystemSaveBaseName = TEXT("SystemSave");
constexpr int32 SaveUserIndex = 0;

// Finds the variable by name because its header defines a static object: including that header
// here as well would register a second variable under the same name.
IConsoleVariable* FindCurrentSlotVariable()
{
	return IConsoleManager::Get().FindConsoleVariable(TEXT("KW.CurrentSaveSlot"));
}
} // namespace

IMPLEMENT_UCLASS(UKW_SaveSubsystem, "/Script/KW_SaveUtils")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("GetCurrentSaveFileName"), &UKW_SaveSubsystem::GetCurrentSaveFileName, FUNC_BlueprintCallable,
					 {TEXT("bSystem")});
	Builder.Function(TEXT("GetSaveFileName"), &UKW_SaveSubsystem::GetSaveFileName, FUNC_BlueprintCallable,
					 {TEXT("bSystem"), TEXT("Slot")});
	Builder.Function(TEXT("GetCurrentSaveFileSlot"), &UKW_SaveSubsystem::GetCurrentSaveFileSlot,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCurrentSaveFileSlot"), &UKW_SaveSubsystem::SetCurrentSaveFileSlot, FUNC_BlueprintCallable,
					 {TEXT("NewSlot")});
	Builder.Function(TEXT("DeleteCurrentSaveFile"), &UKW_SaveSubsystem::DeleteCurrentSaveFile, FUNC_BlueprintCallable);
	Builder.Function(TEXT("DeleteSaveFile"), &UKW_SaveSubsystem::DeleteSaveFile, FUNC_BlueprintCallable,
					 {TEXT("SlotToClear")});
	Builder.Function(TEXT("DeleteSystemSaveFile"), &UKW_SaveSubsystem::DeleteSystemSaveFile, FUNC_BlueprintCallable);
	Builder.Function(TEXT("BP_GetActiveSystemSave"), &UKW_SaveSubsystem::BP_GetActiveSystemSave,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("ForceReloadSave"), &UKW_SaveSubsystem::ForceReloadSave, FUNC_BlueprintCallable);
	// As properties, these two pointers count as references for garbage collection, which keeps
	// the cached saves alive between calls.
	Builder.Property(TEXT("CurrentlyActiveSave"), &UKW_SaveSubsystem::CurrentlyActiveSave);
	Builder.Property(TEXT("CurrentlyActiveSystemSave"), &UKW_SaveSubsystem::CurrentlyActiveSystemSave);
}

FString UKW_SaveSubsystem::GetCurrentSaveFileName(const bool bSystem)
{
	return GetSaveFileName(bSystem, GetCurrentSaveFileSlot());
}

FString UKW_SaveSubsystem::GetSaveFileName(const bool bSystem, const int32 Slot)
{
	return bSystem ? FString::Printf(TEXT("%s_%i"), SystemSaveBaseName, 0)
				   : FString::Printf(TEXT("%s_%i"), SlotSaveBaseName, Slot);
}

int32 UKW_SaveSubsystem::GetCurrentSaveFileSlot()
{
	const IConsoleVariable* const Slot = FindCurrentSlotVariable();
	// The fallback 0 equals the variable's own default, so names still come out as "Save_0" if the
	// lookup fails.
	return Slot != nullptr ? Slot->GetInt() : 0;
}

void UKW_SaveSubsystem::SetCurrentSaveFileSlot(const int32 NewSlot)
{
	if (IConsoleVariable* const Slot = FindCurrentSlotVariable())
	{
		Slot->Set(*FString::Printf(TEXT("%d"), NewSlot), ECVF_SetByCode);
	}
}

void UKW_SaveSubsystem::DeleteCurrentSaveFile()
{
	// The cached save outlives its file: GetActiveSave(false) still returns it, while a forced
	// reload finds no file and goes on to CreateNewSave.
	UGameplayStatics::DeleteGameInSlot(GetCurrentSaveFileName(false), SaveUserIndex);
}

void UKW_SaveSubsystem::DeleteSaveFile(const int32 SlotToClear)
{
	UGameplayStatics::DeleteGameInSlot(GetSaveFileName(false, SlotToClear), SaveUserIndex);
}

void UKW_SaveSubsystem::DeleteSystemSaveFile()
{
	UGameplayStatics::DeleteGameInSlot(GetSaveFileName(true, 0), SaveUserIndex);
}

UKW_SystemSaveGame* UKW_SaveSubsystem::BP_GetActiveSystemSave()
{
	return GetActiveSystemSave(false);
}

void UKW_SaveSubsystem::ForceReloadSave()
{
	GetActiveSave(true);
}

void UKW_SaveSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	// Loads nothing itself; a save is read when one of the getters is first called.
	InitializeSaveSubsystem(Collection);
}

UKW_SaveGame* UKW_SaveSubsystem::GetActiveSave(bool bForceReload)
{
	return GetOrLoad(CurrentlyActiveSave, bForceReload, false, &UKW_SaveSubsystem::CreateNewSave);
}

UKW_SystemSaveGame* UKW_SaveSubsystem::GetActiveSystemSave(bool bForceReload)
{
	return GetOrLoad(CurrentlyActiveSystemSave, bForceReload, true, &UKW_SaveSubsystem::CreateNewSystemSave);
}

template <typename TSave>
TSave* UKW_SaveSubsystem::GetOrLoad(TSave*& Cached, bool bForceReload, bool bSystem,
									TSave* (UKW_SaveSubsystem::*CreateNew)())
{
	if (bForceReload)
	{
		Cached = nullptr;
	}
	else if (Cached != nullptr && !Cached->IsPendingKill())
	{
		return Cached;
	}
	// The cast gives null both for a failed load and for a save of another class, so both cases
	// reach the creation step below.
	Cached = Cast<TSave>(UGameplayStatics::LoadGameFromSlot(GetCurrentSaveFileName(bSystem), SaveUserIndex));
	if (Cached != nullptr)
	{
		return Cached;
	}
	// Nothing usable in the slot: a fresh save, written at once so that the next load finds it.
	Cached = (this->*CreateNew)();
	UGameplayStatics::SaveGameToSlot(Cached, GetCurrentSaveFileName(bSystem), SaveUserIndex);
	return Cached;
}
