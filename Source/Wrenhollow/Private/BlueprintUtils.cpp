#include "BlueprintUtils.h"

#include "HAL/IConsoleManager.h"
#include "Misc/Paths.h"
#include "SteamBridgeUtils.h"
#include "SteamUser.h"
#include "SteamworksFlat.h"
#include "UObject/ReflectionBuilder.h"

namespace
{
/** hv.UsingCheatSave, looked up at every use; a missing variable reads as false. */
bool IsUsingCheatSave()
{
	const IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("hv.UsingCheatSave"));
	return Variable != nullptr && Variable->GetBool();
}

/** The signed-in user's Steam ID; the user wrapper's default object exists first so its callbacks are registered. */
FSteamID CurrentSteamID()
{
	USteamUser::GetSteamUser();
	ISteamUser* const User = SteamUser();
	return User != nullptr ? FSteamID(User->GetSteamID().ConvertToUint64()) : FSteamID();
}
} // namespace

FString UBlueprintUtils::GetGameSaveRootFolder()
{
	const FString Root = FString::Printf(TEXT("FULLPATH:%s%s"), *FPaths::ProjectSavedDir(), TEXT("SaveGames/"));
	if (!USteamBridgeUtils::IsSteamEnabled())
	{
		return Root;
	}
	return Root + USteamBridgeUtils::GetSteamIDAsString(CurrentSteamID()) + TEXT("/");
}

FString UBlueprintUtils::GetSaveSlotName(int32 SlotIndex, bool bForceDemoName, bool bBackup, bool bSuspend,
										 int32 SuspendIndex, int32 BackupIndex)
{
	FString Name = GetGameSaveRootFolder() + FString::Printf(TEXT("World%d"), SlotIndex);
	if (bForceDemoName)
	{
		Name += TEXT("_Demo");
	}
	if (bBackup)
	{
		Name += TEXT("_backup");
		if (BackupIndex > 0)
		{
			Name += FString::Printf(TEXT("_%d"), BackupIndex);
		}
	}
	if (bSuspend)
	{
		Name += FString::Printf(TEXT("_Suspend_%d"), SuspendIndex);
	}
	if (IsUsingCheatSave())
	{
		Name += TEXT("_cheat");
	}
	return Name + TEXT(".sav");
}

IMPLEMENT_UCLASS(UBlueprintUtils, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetGameSaveRootFolder"), &UBlueprintUtils::GetGameSaveRootFolder,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("GetSaveSlotName"), &UBlueprintUtils::GetSaveSlotName,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("SlotIndex"), TEXT("bForceDemoName"), TEXT("bBackup"), TEXT("bSuspend"),
					  TEXT("SuspendIndex"), TEXT("BackupIndex")});
}
