#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"

/** The keys of one input action, in binding-slot order (slot 0 first). */
USTRUCT(BlueprintType)
struct KW_SAVEUTILS_API FKW_SavableActionBinding
{
	DECLARE_USTRUCT(FKW_SavableActionBinding)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FInputActionKeyMapping> Bindings;
};
