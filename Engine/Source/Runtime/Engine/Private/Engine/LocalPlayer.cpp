/*
 * Registers the local player with its aspect ratio enum, and ties the player's subsystems to its
 * stay in the game: PlayerAdded initializes the collection with the player as owner, and
 * PlayerRemoved shuts it down.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameViewportClient.h"

IMPLEMENT_UCLASS(ULocalPlayer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("ViewportClient"), &ULocalPlayer::ViewportClient);
	// CPF_Config ties this property to the Engine config named above.
	Builder.Property(TEXT("AspectRatioAxisConstraint"), &ULocalPlayer::AspectRatioAxisConstraint, CPF_Config);
}

IMPLEMENT_UENUM(EAspectRatioAxisConstraint, "/Script/Engine")
{
	Builder.Entry(TEXT("AspectRatio_MaintainYFOV"), AspectRatio_MaintainYFOV);
	Builder.Entry(TEXT("AspectRatio_MaintainXFOV"), AspectRatio_MaintainXFOV);
	Builder.Entry(TEXT("AspectRatio_MajorAxisFOV"), AspectRatio_MajorAxisFOV);
	Builder.Entry(TEXT("AspectRatio_MAX"), AspectRatio_MAX);
}

void ULocalPlayer::PlayerAdded()
{
	SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
	SubsystemCollection.Deinitialize();
}
