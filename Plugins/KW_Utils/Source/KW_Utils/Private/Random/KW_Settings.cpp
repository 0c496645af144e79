/*
 * Keeps the random pool list in the Game config, starting with one NAME_None pool that has default
 * settings.
 */
#include "KW_Settings.h"

IMPLEMENT_UCLASS(UKW_Settings, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Game"));
	Builder.Property(TEXT("RandomPools"), &UKW_Settings::RandomPools, CPF_Edit | CPF_Config);
}

UKW_Settings::UKW_Settings()
{
	RandomPools.Add(NAME_None, FKW_RandomPoolInitSettings());
}
