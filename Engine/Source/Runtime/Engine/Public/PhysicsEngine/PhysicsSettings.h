// The project's physics settings, of which only the switch the collision
// queries read is modelled: whether meshes drop the table that maps hit
// triangles back to their faces (then queries report no face index). Read
// from the engine configuration's section "/Script/Engine.PhysicsSettings".
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"

UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UPhysicsSettings : public UDeveloperSettings
{
	DECLARE_UCLASS(UPhysicsSettings, UDeveloperSettings)
public:
	/** The class default object, which carries the configuration. */
	static UPhysicsSettings* Get();

	/** True: no face remap table, so hits carry no face index. */
	UPROPERTY(Config, EditAnywhere)
	bool bSuppressFaceRemapTable = false;
};
