// The base of every object written to a save slot.
//
// Models the engine's USaveGame: a plain object whose reflected properties
// are the save's content; UGameplayStatics writes it to a slot and recreates
// it, with its recorded class, when the slot is loaded. Leaves out: the
// engine's save-game versions and custom-version table.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API USaveGame : public UObject
{
	DECLARE_UCLASS(USaveGame, UObject)
};
