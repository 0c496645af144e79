#pragma once

#include "CollisionQueryParams.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "WorldCollision.h"

class AHV_EnemyCharacterBase;

/**
 * Sweeps, asynchronously and without end, from an enemy's eye towards the
 * player's pawn and publishes whether the player is in range, whether the
 * last sweep was clear and how close the player is. One sweep in flight at a
 * time; results arrive on the game thread a frame later.
 */
UCLASS(ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class WRENHOLLOW_API UEnemyLineOfSightComponent : public UActorComponent
{
	DECLARE_UCLASS(UEnemyLineOfSightComponent, UActorComponent)
public:
	/** Reads the enemy's line-of-sight parameters again (its GetLOSParams event). */
	UFUNCTION(BlueprintCallable)
	void UpdateLOSParams();

	UEnemyLineOfSightComponent();

	/** The owner as an enemy, set at begin play. */
	UPROPERTY()
	AHV_EnemyCharacterBase* CharacterRef = nullptr;

	/** For scripts; the component does not read it. */
	UPROPERTY(BlueprintReadWrite)
	bool bEnabled = true;

	/** 1 - horizontal distance / range while in range; 1 when not seen. */
	UPROPERTY(BlueprintReadOnly)
	float SeenRange = 1.0f;

	/** The last completed sweep found no blocking hit. */
	UPROPERTY(BlueprintReadOnly)
	bool bHasLOS = false;

	/** The target passed the range and height test of the last check. */
	UPROPERTY(BlueprintReadOnly)
	bool bTargetIsInRange = false;

	/** bHasLOS and bTargetIsInRange. */
	UPROPERTY(BlueprintReadOnly)
	bool bCanSeeTarget = false;

	/** Also trace from the enemy's root to the eye before sweeping. */
	UPROPERTY(EditDefaultsOnly)
	bool bNeedsOriginTraceCheck = false;

	/** Radius of the sweep sphere. */
	UPROPERTY(EditDefaultsOnly)
	float LOSCheckRadius = 1.0f;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void CheckLineOfSight();
	void ResetLOS();
	void OnLOSTraceDone(const FTraceHandle& Handle, FTraceDatum& Data);

	bool bTracePending = false;
	FTraceHandle TraceHandle;
	FTraceDelegate TraceDelegate;
	FCollisionQueryParams TraceParams;
	float LOSRange = 0.f;
	float LOSHeight = 0.f;
	FTransform LOSEyeTransform;
};
