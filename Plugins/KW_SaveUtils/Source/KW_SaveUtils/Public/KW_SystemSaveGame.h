#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "KW_SavableActionBinding.h"
#include "KW_SavableAxisBinding.h"

/**
 * The one system save ("SystemSave_0"): settings that belong to no
 * play-through. The input-binding overrides live here: an override replaces
 * the defaults of its action or axis slot by slot; a name without one uses its
 * defaults.
 */
UCLASS()
class KW_SAVEUTILS_API UKW_SystemSaveGame : public USaveGame
{
	DECLARE_UCLASS(UKW_SystemSaveGame, USaveGame)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FKW_SavableActionBinding> ActionBindingOverrides;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FKW_SavableAxisBinding> AxisBindingOverrides;
};
