/*
 * Registers an abstract subsystem class that finds its local player through its outer, null for
 * other outers.
 */
#include "Subsystems/LocalPlayerSubsystem.h"

#include "Engine/LocalPlayer.h"

IMPLEMENT_UCLASS(ULocalPlayerSubsystem, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(GetOuter());
}
