/*
 * Tells scripts whether Steam's utilities interface can be reached and writes Steam IDs as decimal
 * text. The function that returns a string wraps the appending one, which native callers can use
 * to extend a string they already have.
 */
#include "SteamBridgeUtils.h"

#include "SteamworksFlat.h"
#include "UObject/ReflectionBuilder.h"

bool USteamBridgeUtils::IsSteamEnabled()
{
	return SteamUtils() != nullptr;
}

FString USteamBridgeUtils::GetSteamIDAsString(const FSteamID& SteamID)
{
	FString Text;
	AppendSteamIDAsString(SteamID, Text);
	return Text;
}

void USteamBridgeUtils::AppendSteamIDAsString(const FSteamID& SteamID, FString& Out)
{
	// Digits are made from the last, into room for the longest 64-bit value.
	TCHAR Digits[20];
	int32 First = UE_ARRAY_COUNT(Digits);
	uint64 Value = SteamID.Value;
	// The body runs once even for a zero ID, which therefore gives "0". For 120, First stops at 17
	// and three characters are appended.
	do
	{
		Digits[--First] = TCHAR('0' + Value % 10);
		Value /= 10;
	} while (Value != 0);
	Out.Append(Digits + First, int32(UE_ARRAY_COUNT(Digits)) - First);
}

IMPLEMENT_UCLASS(USteamBridgeUtils, "/Script/SteamBridge")
{
	Builder.Function(TEXT("IsSteamEnabled"), &USteamBridgeUtils::IsSteamEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetSteamIDAsString"), &USteamBridgeUtils::GetSteamIDAsString, FUNC_BlueprintCallable,
					 {TEXT("SteamID")});
}
