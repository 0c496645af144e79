/*
 * Lets a player slow down or speed up the game through the Slomo console command, which writes the
 * time dilation of the world settings. An extension reaches the player controller through the
 * chain of outers: extension, cheat manager, controller. UPlayer is registered here as well.
 */
#include "GameFramework/CheatManager.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Engine/Player.h"

IMPLEMENT_UCLASS(UCheatManager, "/Script/Engine")
{
	Builder.Function(TEXT("Slomo"), &UCheatManager::Slomo, FUNC_Exec, {TEXT("NewTimeDilation")});
}

APlayerController* UCheatManager::GetOuterAPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}

void UCheatManager::Slomo(float NewTimeDilation)
{
	UWorld* const World = GetWorld();
	if (AWorldSettings* const Settings = World != nullptr ? World->GetWorldSettings() : nullptr)
	{
		Settings->SetTimeDilation(NewTimeDilation);
	}
}

IMPLEMENT_UCLASS(UCheatManagerExtension, "/Script/Engine") {}

APlayerController* UCheatManagerExtension::GetPlayerController() const
{
	// Null comes back if the extension is not inside a cheat manager, or that manager is not
	// inside a player controller.
	const UCheatManager* const Manager = Cast<UCheatManager>(GetOuter());
	return Manager != nullptr ? Manager->GetOuterAPlayerController() : nullptr;
}

IMPLEMENT_UCLASS(UPlayer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Transient);
	Builder.Property(TEXT("PlayerController"), &UPlayer::PlayerController);
}
