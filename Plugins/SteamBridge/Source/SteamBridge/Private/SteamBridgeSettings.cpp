/*
 * Registers the settings class with reflection, its one property editable and stored in the Engine
 * config.
 */
#include "SteamBridgeSettings.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(USteamBridgeSettings, "/Script/SteamBridge")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("bTest"), &USteamBridgeSettings::bTest, CPF_Edit | CPF_Config);
}
