/*
 * Registers the physics settings class so that bSuppressFaceRemapTable is editable and
 * config-backed under Engine, and returns the shared default object for changes in place.
 */
#include "PhysicsEngine/PhysicsSettings.h"

#include "UObject/UObjectGlobals.h"

IMPLEMENT_UCLASS(UPhysicsSettings, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("bSuppressFaceRemapTable"), &UPhysicsSettings::bSuppressFaceRemapTable,
					 CPF_Edit | CPF_Config);
}

UPhysicsSettings* UPhysicsSettings::Get()
{
	return GetMutableDefault<UPhysicsSettings>();
}
