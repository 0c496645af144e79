#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The settings of one configured random pool. */
USTRUCT(BlueprintType)
struct KW_UTILS_API FKW_RandomPoolInitSettings
{
	DECLARE_USTRUCT(FKW_RandomPoolInitSettings)

	/** Kept for the settings' form: every reset reseeds every pool whatever its value. */
	UPROPERTY(EditAnywhere)
	bool bAutoRandomizeOnGameStart = true;
};
