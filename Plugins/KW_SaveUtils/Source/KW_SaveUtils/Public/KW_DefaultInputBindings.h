#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "KW_SavableActionBinding.h"
#include "KW_SavableAxisBinding.h"

/**
 * The project's default input bindings: the keys of each named action and
 * axis in binding-slot order. The player's rebindings are kept as overrides
 * of these in the system save (UKW_SaveSystem_FunctionLibrary).
 */
UCLASS()
class KW_SAVEUTILS_API UKW_DefaultInputBindings : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UKW_DefaultInputBindings, UPrimaryDataAsset)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FKW_SavableActionBinding> Actions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FKW_SavableAxisBinding> Axes;
};
