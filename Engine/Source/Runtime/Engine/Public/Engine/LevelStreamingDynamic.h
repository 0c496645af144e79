// A streaming level made at run time (or placed to be switched by game code):
// the class game code creates with NewObject and adds to a world. It adds
// nothing to the base beyond being the concrete kind the game manages.
#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelStreaming.h"

UCLASS()
class ENGINE_API ULevelStreamingDynamic : public ULevelStreaming
{
	DECLARE_UCLASS(ULevelStreamingDynamic, ULevelStreaming)
};
