#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class AHV_EnemyCharacterBase;

/**
 * The enemy's post-update tick: after the frame's animation update it caches
 * the animation's "RotationSpeedModifier" curve (plus 1, at least 0.001) in
 * the enemy's AnimCurveRotationModifier, which the turning code reads in the
 * next frame's updates.
 */
USTRUCT()
struct WRENHOLLOW_API FEnemySecondaryTickFunction : public FTickFunction
{
	DECLARE_USTRUCT(FEnemySecondaryTickFunction, FTickFunction)

	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;

	/** The enemy's full name followed by "[PostUpdateTick]". */
	FString DiagnosticMessage() override;

	/** The enemy ticked; set when the enemy registers its tick functions. */
	UPROPERTY()
	AHV_EnemyCharacterBase* Target = nullptr;
};
