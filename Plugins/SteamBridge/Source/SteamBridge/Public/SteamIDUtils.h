#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

/** A reflected class of the bridge's package with no functions and no properties of its own. */
UCLASS()
class STEAMBRIDGE_API USteamIDUtils : public UObject
{
	DECLARE_UCLASS(USteamIDUtils, UObject)
};
