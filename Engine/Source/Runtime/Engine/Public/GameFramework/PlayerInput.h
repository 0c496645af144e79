// The player's input state object, made by the player controller, and the
// records that bind a named action or axis to a key. Leaves out: key state,
// axis values and the key maps built from the input settings.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

/** One key of a named action, with the modifier keys it needs. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputActionKeyMapping
{
	DECLARE_USTRUCT(FInputActionKeyMapping)

	FInputActionKeyMapping() : bShift(false), bCtrl(false), bAlt(false), bCmd(false) {}
	FInputActionKeyMapping(FName InActionName, FKey InKey, bool bInShift = false, bool bInCtrl = false,
						   bool bInAlt = false, bool bInCmd = false)
		: ActionName(InActionName), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd), Key(InKey)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName ActionName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bShift : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bCtrl : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bAlt : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bCmd : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FKey Key;
};

/** One key of a named axis, with the scale its value is multiplied by. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputAxisKeyMapping
{
	DECLARE_USTRUCT(FInputAxisKeyMapping)

	FInputAxisKeyMapping() = default;
	FInputAxisKeyMapping(FName InAxisName, FKey InKey, float InScale = 1.f)
		: AxisName(InAxisName), Scale(InScale), Key(InKey)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName AxisName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Scale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FKey Key;
};

UCLASS(Config = Input, Transient)
class ENGINE_API UPlayerInput : public UObject
{
	DECLARE_UCLASS(UPlayerInput, UObject)
};
