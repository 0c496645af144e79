#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ULevelStreaming;

/** One streaming level the level manager switches; its object name is the level name notifications carry. */
UCLASS()
class WRENHOLLOW_API UHV_LevelManagerEntry : public UObject
{
	DECLARE_UCLASS(UHV_LevelManagerEntry, UObject)
public:
	UPROPERTY()
	ULevelStreaming* Level = nullptr;
};
