#pragma once

#include "CoreMinimal.h"
#include "SteamBridgeTypes.generated.h"
#include "UObject/Object.h"

/** The two Steam questions the game asks directly: whether Steam runs, and a Steam ID as text. */
UCLASS()
class STEAMBRIDGE_API USteamBridgeUtils : public UObject
{
	DECLARE_UCLASS(USteamBridgeUtils, UObject)
public:
	/** True while the Steam utilities interface is available: Steam was initialised and runs. */
	UFUNCTION(BlueprintCallable)
	static bool IsSteamEnabled();

	/** The ID's 64-bit value as unsigned decimal text, without sign, separators or leading zeros. */
	UFUNCTION(BlueprintCallable)
	static FString GetSteamIDAsString(const FSteamID& SteamID);

	/** Appends GetSteamIDAsString(SteamID) to Out, without a temporary string. */
	static void AppendSteamIDAsString(const FSteamID& SteamID, FString& Out);
};
