#pragma once

#include "Animation/AnimInstance.h"
#include "CoreMinimal.h"

class AHV_EnemyCharacterBase;

/**
 * The native base of the enemies' animation scripts. Each update copies the
 * enemy's movement and behaviour flags for the graph, computes the angle at
 * which the enemy looks up or down at the player, and animates a hit
 * jiggle: a random rotation kicked by HitImpulse that decays back to rest.
 * An instance whose pawn owner is not an enemy keeps its defaults. The
 * jiggle's draws use the C runtime's rand().
 */
UCLASS(Transient, Blueprintable)
class WRENHOLLOW_API UHV_EnemyAnimInstanceBase : public UAnimInstance
{
	DECLARE_UCLASS(UHV_EnemyAnimInstanceBase, UAnimInstance)
public:
	/**
	 * Kicks the jiggle: pitch and yaw get one signed angle between 1 and 1.5
	 * times MaxImpulseAngleX x IntensityPercent, roll another from
	 * MaxImpulseAngleY. HitLocation and the direction of Impulse are unused.
	 */
	UFUNCTION()
	void HitImpulse(FVector Impulse, FVector HitLocation, float IntensityPercent);

	/** Updates CurrentAimAngle: the player's elevation seen from the enemy, in degrees. */
	UFUNCTION(BlueprintNativeEvent)
	void UpdateAimAngle();

	UPROPERTY(BlueprintReadOnly)
	AHV_EnemyCharacterBase* CharacterReference = nullptr;

	/** Faster than 1 unit per second. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsMoving = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsChasing = false;

	/** Falling or jumping. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsFalling = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsAggro = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsWandering = false;

	/** Elevation of the player in degrees; positive when the player is above. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CurrentAimAngle = 0.0f;

	/** The current jiggle rotation, read by the animation graph. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FRotator HitJiggle = FRotator::ZeroRotator;

	/** Base jiggle angle for roll. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxImpulseAngleY = 5.0f;

	/** Base jiggle angle for pitch and yaw. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxImpulseAngleX = 5.0f;

	/** The rotation HitJiggle moves towards; it relaxes to zero. */
	FRotator HitJiggleTarget = FRotator::ZeroRotator;

	void NativeInitializeAnimation() override;
	void NativeUpdateAnimation(float DeltaSeconds) override;
	virtual void UpdateAimAngle_Implementation();

private:
	void CacheCharacterReference();
};
