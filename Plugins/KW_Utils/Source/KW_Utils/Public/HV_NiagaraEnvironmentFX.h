#pragma once

#include "CoreMinimal.h"
#include "NiagaraActor.h"

/**
 * An environment effect that switches itself off while the player's pawn is
 * far away: deactivated beyond DeactivateDistance, activated again (without
 * a reset) only inside DeactivateDistance - Hysterisis, so that it does not
 * flicker at the edge. Judged every frame; without a player controller or
 * pawn the effect is left as it is.
 */
UCLASS(Config = Engine)
class KW_UTILS_API AHV_NiagaraEnvironmentFX : public ANiagaraActor
{
	DECLARE_UCLASS(AHV_NiagaraEnvironmentFX, ANiagaraActor)
public:
	AHV_NiagaraEnvironmentFX(const FObjectInitializer& ObjectInitializer);

	/** Centimetres from the pawn beyond which the effect is switched off. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DeactivateDistance = 5000.0f;

	/** Centimetres nearer than DeactivateDistance the pawn must come to switch it on again. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Hysterisis = 200.0f;

	~AHV_NiagaraEnvironmentFX() override = default;
	void Tick(float DeltaSeconds) override;
};
