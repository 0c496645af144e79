#include "Engine/LocalPlayer.h"

#include "Engine/GameViewportClient.h"

IMPLEMENT_UCLASS(ULocalPlayer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("ViewportClient"), &ULocalPlayer::ViewportClient);
}

void ULocalPlayer::PlayerAdded()
{
	SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
	SubsystemCollection.Deinitialize();
}
