#pragma once

#include "Animation/AnimInstance.h"
#include "CoreMinimal.h"

/** The game's plain native base for animation scripts; adds nothing to the engine's instance. */
UCLASS(Transient, Blueprintable)
class WRENHOLLOW_API UHV_AnimInstance : public UAnimInstance
{
	DECLARE_UCLASS(UHV_AnimInstance, UAnimInstance)
};
