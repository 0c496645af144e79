#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * The game's script utility library. Save file names: the game keeps its world and challenge
 * saves under its own folder of the saved directory, one subfolder per Steam user while Steam
 * runs, and hands the engine's slot functions full paths marked "FULLPATH:".
 */
UCLASS()
class WRENHOLLOW_API UBlueprintUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UBlueprintUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * "FULLPATH:" + saved directory + "SaveGames/", followed by the signed-in user's Steam ID in
	 * decimal and "/" while Steam is enabled.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetGameSaveRootFolder();

	/**
	 * The root folder + "World" + slot, then "_Demo", "_backup" ["_" + backup index when above 0],
	 * "_Suspend_" + suspend index and "_cheat" (while hv.UsingCheatSave is true) as asked, and ".sav".
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetSaveSlotName(int32 SlotIndex, bool bForceDemoName, bool bBackup, bool bSuspend,
								   int32 SuspendIndex, int32 BackupIndex);
};
