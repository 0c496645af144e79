// The cheat commands of a player controller (its outer), and the base of
// the objects that add cheat commands to a cheat manager. Left out: the
// extensions' registration with their cheat manager.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class APlayerController;

UCLASS(Blueprintable, Within = PlayerController)
class ENGINE_API UCheatManager : public UObject
{
	DECLARE_UCLASS(UCheatManager, UObject)
public:
	/** Sets the world's time dilation (clamped by the world settings). */
	UFUNCTION(Exec)
	virtual void Slomo(float NewTimeDilation);

	APlayerController* GetOuterAPlayerController() const;
};

/** Adds cheat commands to the cheat manager it belongs to (its outer). */
UCLASS(Blueprintable, Within = CheatManager)
class ENGINE_API UCheatManagerExtension : public UObject
{
	DECLARE_UCLASS(UCheatManagerExtension, UObject)
public:
	/** The player controller of the owning cheat manager, or null. */
	APlayerController* GetPlayerController() const;
};
