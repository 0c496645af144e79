/*
 * Owns the active save and drives map changes behind a loading screen. GetActiveBaseSave returns
 * the cached save or loads one, and falls back to InitSave when loading yields nothing.
 * LoadMapWithLoadingScreen starts an asynchronous package load, whose callback starts a one-second
 * timer, whose expiry opens the level; the CurrentlyLoading fields carry the request across those
 * steps. Save and inventory hooks are Blueprint events with native bodies, while the loading and
 * item notifications are left to Blueprint.
 */
#include "Core/HV_GameInstanceBase.h"

#include "HAL/IConsoleManager.h"
#include "Items/HV_Item.h"
#include "KW_RandomSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveSlotVariable.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"

namespace
{
constexpr float MapOpenDelaySeconds = 1.0f;
// Above the default priority of 0, so the map package goes ahead of ordinary async loads waiting
// in the queue.
constexpr int32 MapPackagePriority = 1;
} // namespace

IMPLEMENT_UCLASS(UHV_GameInstanceBase, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("GetActiveBaseSave"), &UHV_GameInstanceBase::GetActiveBaseSave, FUNC_BlueprintCallable,
					 {TEXT("ForceReload")});
	Builder.Function(TEXT("LoadMapWithLoadingScreen"), &UHV_GameInstanceBase::LoadMapWithLoadingScreen,
					 FUNC_BlueprintCallable, {TEXT("Map"), TEXT("MapPackage")});
	// The _Implementation body is registered under the plain event name, the same name the wrapper
	// passes to ProcessNativeEvent; the two strings must match for a Blueprint override to be
	// found.
	Builder.Function(TEXT("InitSave"), &UHV_GameInstanceBase::InitSave_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("LoadSaveSynch"), &UHV_GameInstanceBase::LoadSaveSynch_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("Index"), TEXT("bBackup")});
	Builder.Function(TEXT("SetActiveSave"), &UHV_GameInstanceBase::SetActiveSave_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("Save")});
	Builder.Function(TEXT("ReadInventoryItemCount"), &UHV_GameInstanceBase::ReadInventoryItemCount_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("Item")});
	Builder.Function(TEXT("ReadNamedSaveData"), &UHV_GameInstanceBase::ReadNamedSaveData_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("Name")});
	Builder.Event<void()>(TEXT("MapStartedLoading"));
	Builder.Event<void()>(TEXT("MapFinishedLoading"));
	Builder.Event<void(UHV_Item*, UHV_Item*, int32)>(TEXT("NotifyGotItem"),
													 FUNC_BlueprintImplementableEvent | FUNC_BlueprintCallable,
													 {TEXT("ItemToShow"), TEXT("ItemAcquired"), TEXT("Count")});
	Builder.Function(TEXT("CompletedMapPackageLoad"), &UHV_GameInstanceBase::CompletedMapPackageLoad);
	Builder.Property(TEXT("bLoadingMap"), &UHV_GameInstanceBase::bLoadingMap,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("CurrentlyLoadingMapPackage"), &UHV_GameInstanceBase::CurrentlyLoadingMapPackage,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("CurrentlyLoadingMap"), &UHV_GameInstanceBase::CurrentlyLoadingMap,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("OnGameSaving"), &UHV_GameInstanceBase::OnGameSaving,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("OnWorldStateChange"), &UHV_GameInstanceBase::OnWorldStateChange,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("OnAreaChanged"), &UHV_GameInstanceBase::OnAreaChanged,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("OnInventoryChanged"), &UHV_GameInstanceBase::OnInventoryChanged,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("BaseActiveSave"), &UHV_GameInstanceBase::BaseActiveSave, CPF_Edit | CPF_BlueprintVisible);
}

void UHV_GameInstanceBase::InitSave()
{
	ProcessNativeEvent(this, TEXT("InitSave"), &UHV_GameInstanceBase::InitSave_Implementation);
}

UHV_SaveGame* UHV_GameInstanceBase::LoadSaveSynch(int32 Index, bool bBackup)
{
	return ProcessNativeEvent(this, TEXT("LoadSaveSynch"), &UHV_GameInstanceBase::LoadSaveSynch_Implementation, Index,
							  bBackup);
}

void UHV_GameInstanceBase::SetActiveSave(UHV_SaveGame* Save)
{
	ProcessNativeEvent(this, TEXT("SetActiveSave"), &UHV_GameInstanceBase::SetActiveSave_Implementation, Save);
}

int32 UHV_GameInstanceBase::ReadInventoryItemCount(UHV_Item* Item)
{
	return ProcessNativeEvent(this, TEXT("ReadInventoryItemCount"),
							  &UHV_GameInstanceBase::ReadInventoryItemCount_Implementation, Item);
}

int32 UHV_GameInstanceBase::ReadNamedSaveData(FName Name)
{
	return ProcessNativeEvent(this, TEXT("ReadNamedSaveData"), &UHV_GameInstanceBase::ReadNamedSaveData_Implementation,
							  Name);
}

void UHV_GameInstanceBase::MapStartedLoading()
{
	ProcessImplementableEvent<void>(this, TEXT("MapStartedLoading"));
}

void UHV_GameInstanceBase::MapFinishedLoading()
{
	ProcessImplementableEvent<void>(this, TEXT("MapFinishedLoading"));
}

void UHV_GameInstanceBase::NotifyGotItem(UHV_Item* ItemToShow, UHV_Item* ItemAcquired, int32 Count)
{
	ProcessImplementableEvent<void, UHV_Item*, UHV_Item*, int32>(this, TEXT("NotifyGotItem"), ItemToShow, ItemAcquired,
																 Count);
}

void UHV_GameInstanceBase::OnStart()
{
	Super::OnStart();
	if (UKW_RandomSubsystem* const Random = UKW_RandomSubsystem::Get())
	{
		Random->ResetRandomPools();
	}
}

UHV_SaveGame* UHV_GameInstanceBase::GetActiveBaseSave(bool ForceReload)
{
	// A forced reload skips the cache and replaces it, even when the load returns null.
	if (!ForceReload && BaseActiveSave != nullptr)
	{
		return BaseActiveSave;
	}
	BaseActiveSave = LoadSaveSynch(UE::Wrenhollow::ReadSaveSlot(), false);
	// Runs with null too when the load yields nothing, so an override of SetActiveSave must accept
	// it.
	SetActiveSave(BaseActiveSave);
	if (BaseActiveSave == nullptr)
	{
		InitSave();
	}
	// Reads the field again rather than a local, so a save that InitSave stored in BaseActiveSave
	// is what the caller gets; if it stored none, the result is null.
	return BaseActiveSave;
}

void UHV_GameInstanceBase::LoadMapWithLoadingScreen(FName Map, FString MapPackage)
{
	// Fired before the fields below are written, so a handler still sees bLoadingMap and the map
	// names from before this request.
	MapStartedLoading();
	bLoadingMap = true;
	CurrentlyLoadingMap = Map;
	CurrentlyLoadingMapPackage = MapPackage;
	// The delegate holds this object weakly and reports only the package name, so the level to
	// open is kept in CurrentlyLoadingMap.
	LoadPackageAsync(MapPackage,
					 FLoadPackageAsyncDelegate::CreateUObject(this, &UHV_GameInstanceBase::OnMapPackageLoaded),
					 MapPackagePriority, PKG_ContainsMap);
}

void UHV_GameInstanceBase::OnMapPackageLoaded(const FName& PackageName, UPackage* LoadedPackage,
											  EAsyncLoadingResult::Type Result)
{
	// Non-looping, and one handle is reused, so a second load finishing within the second restarts
	// the wait instead of adding a timer.
	GetTimerManager().SetTimer(MapLoadTimerHandle, this, &UHV_GameInstanceBase::CompletedMapPackageLoad,
							   MapOpenDelaySeconds, false);
}

void UHV_GameInstanceBase::CompletedMapPackageLoad()
{
	// OpenLevel only requests the travel, which the engine performs later, so the two lines after
	// it still run in the old world.
	UGameplayStatics::OpenLevel(this, CurrentlyLoadingMap, true, FString());
	MapFinishedLoading();
	// Cleared last, so MapFinishedLoading handlers still read bLoadingMap as true.
	bLoadingMap = false;
}
