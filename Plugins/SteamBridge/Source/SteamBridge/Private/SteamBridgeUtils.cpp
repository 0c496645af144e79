#include "SteamBridgeUtils.h"

#include "SteamworksFlat.h"
#include "UObject/ReflectionBuilder.h"

bool USteamBridgeUtils::IsSteamEnabled()
{
	return SteamUtils() != nullptr;
}

FString USteamBridgeUtils::GetSteamIDAsString(const FSteamID& SteamID)
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(SteamID.Value));
}

IMPLEMENT_UCLASS(USteamBridgeUtils, "/Script/SteamBridge")
{
	Builder.Function(TEXT("IsSteamEnabled"), &USteamBridgeUtils::IsSteamEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetSteamIDAsString"), &USteamBridgeUtils::GetSteamIDAsString, FUNC_BlueprintCallable,
					 {TEXT("SteamID")});
}
