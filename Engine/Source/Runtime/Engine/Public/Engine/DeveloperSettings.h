// Base of project settings classes: a config class whose class default object
// carries the values read from its section of the configuration, and which
// gameplay code reads through GetDefault<T>(). Left out: the editor's settings
// panels.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract, Config = Engine)
class ENGINE_API UDeveloperSettings : public UObject
{
	DECLARE_UCLASS(UDeveloperSettings, UObject)
public:
	/** The settings container name; "Project" for every settings class here. */
	virtual FName GetContainerName() const { return FName(TEXT("Project")); }

	/** The category the settings are listed under; "Game" by default. */
	virtual FName GetCategoryName() const { return FName(TEXT("Game")); }
};
