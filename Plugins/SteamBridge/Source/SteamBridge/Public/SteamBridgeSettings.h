#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

/** The bridge's configuration, read from the "Engine" configuration file. Nothing reads bTest. */
UCLASS(Config = Engine)
class STEAMBRIDGE_API USteamBridgeSettings : public UObject
{
	DECLARE_UCLASS(USteamBridgeSettings, UObject)
public:
	UPROPERTY(EditAnywhere, Config)
	bool bTest = false;
};
