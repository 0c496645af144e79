#include "Engine/LocalPlayer.h"

IMPLEMENT_UCLASS(ULocalPlayer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
}

void ULocalPlayer::PlayerAdded()
{
	SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
	SubsystemCollection.Deinitialize();
}
