#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"

/** The keys of one input axis with their scales, in binding-slot order (slot 0 first). */
USTRUCT(BlueprintType)
struct KW_SAVEUTILS_API FKW_SavableAxisBinding
{
	DECLARE_USTRUCT(FKW_SavableAxisBinding)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FInputAxisKeyMapping> Bindings;
};
