// Test doubles of the game module's tests: a world save whose named save
// data lives in a map (as the script subclass keeps it), and a listener of
// dynamic notifications.
#pragma once

#include "CoreMinimal.h"
#include "Saves/HV_SaveGame.h"

class UHV_DialogueData;

UCLASS()
class UTestWorldSave : public UHV_SaveGame
{
	DECLARE_UCLASS(UTestWorldSave, UHV_SaveGame)
public:
	UPROPERTY()
	TMap<FName, int32> NamedData;

	/** How often scripts read the named data (counted by the overrides that care). */
	int32 NamedDataReads = 0;
};

UCLASS()
class UTestNotificationListener : public UObject
{
	DECLARE_UCLASS(UTestNotificationListener, UObject)
public:
	UFUNCTION()
	void OnNotified() { ++Notifications; }

	UFUNCTION()
	void OnJump(UHV_DialogueData* Dialogue, bool bSkipGreeting)
	{
		Jumps.Add(Dialogue);
		bLastSkipGreeting = bSkipGreeting;
	}

	int32 Notifications = 0;
	TArray<UHV_DialogueData*> Jumps;
	bool bLastSkipGreeting = false;
};
