#pragma once

#include "CoreMinimal.h"
#include "Dialogue/HV_DialogueTypes.h"
#include "Engine/DataAsset.h"

/** A dialogue: its greetings and options; played by the content's dialogue script. */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_DialogueData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_DialogueData, UPrimaryDataAsset)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText OptionHeaderText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<S_DialogueOption> Greetings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<S_DialogueOption> DialogueOptions;
};
