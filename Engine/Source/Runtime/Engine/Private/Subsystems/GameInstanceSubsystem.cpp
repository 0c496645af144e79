/*
 * Registers an abstract subsystem class that finds its game instance through its outer, null for
 * other outers.
 */
#include "Subsystems/GameInstanceSubsystem.h"

#include "Engine/GameInstance.h"

IMPLEMENT_UCLASS(UGameInstanceSubsystem, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}
