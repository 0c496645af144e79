#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"

class USplineComponent;

/**
 * Native base of the ambient crows. Perched crows caw on a one-shot timer
 * that re-arms itself for the crow's whole life; flying crows circle the
 * spline their script gives them with a noise wiggle and a 7-second flap
 * rhythm, or flee to SpookLaunchLoc at double speed while spooking. Scripts
 * decide when to fly, spook, land or die through the flags. Per-crow
 * variation draws from the C runtime's rand(); the caw chance from the
 * studio's default random pool. World time is the world's game time.
 */
UCLASS()
class WRENHOLLOW_API AHV_CrowBase : public AActor
{
	DECLARE_UCLASS(AHV_CrowBase, AActor)
public:
	AHV_CrowBase();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

protected:
	/** Plays one caw. */
	UFUNCTION(BlueprintImplementableEvent)
	void Caw();

	/** bFlapping has just changed. */
	UFUNCTION(BlueprintImplementableEvent)
	void ChangeFlapping();

	/** The spline to circle on; null keeps the crow still. */
	UFUNCTION(BlueprintImplementableEvent)
	USplineComponent* GetOwningCircleSplineBP();

	/** The spline to flee along; kept for scripts. */
	UFUNCTION(BlueprintImplementableEvent)
	USplineComponent* GetSpookPathBP();

	/** The caw timer's target: re-arms the timer and maybe caws. */
	UFUNCTION()
	void CawLoop();

	/**
	 * The flight target now: SpookLaunchLoc while spooking; otherwise the
	 * circle spline's point at CirclePos shifted by the noise wiggle and
	 * HeightOffset. Without a spline, the crow's own location; with a
	 * FlightSpeed of 0 the noise is 0.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetTargetPos() const;

	/** Snaps CirclePos to the crow's place on its circle spline (without moving it). */
	UFUNCTION(BlueprintCallable)
	void InitCirclePos();

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bDead = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bFlying = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bFlapping = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bSpooking = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bRespawns = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bCawingEnabled = false;

	/** Distance per second along the circle spline; randomised by +-20 % at start. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FlightSpeed = 0.0f;

	/** Eased signed speed along the spline. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CurrentSpeed = 0.0f;

	/** Distance along the circle spline. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CirclePos = 0.0f;

	/** Phase of the flap rhythm in seconds. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FlapOffset = 0.0f;

	/** Added to the target height. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HeightOffset = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RandomFlightWiggleAmount = 200.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MinTimeBetweenCalls = 12.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxTimeBetweenCalls = 30.0f;

	/** Circle the spline backwards (not while spooking). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bReverseDirection = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	FVector SpookLaunchLoc = FVector::ZeroVector;

	/** Eased flight target. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	FVector TargetLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InterpSpeed = 2.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InterpSpeedMult = 1.0f;

	UPROPERTY()
	USplineComponent* SpookSplinePath = nullptr;

	/** The circle spline, refreshed every tick. */
	UPROPERTY()
	USplineComponent* OwnerSplinePath = nullptr;

	FTimerHandle CawTimerHandle;

private:
	/** Arms the one-shot caw timer Delay seconds from now. */
	void ArmCawTimer(float Delay);
	/** Steps the speed, position, flap rhythm, target, facing and location along the spline. */
	void Fly(float DeltaSeconds);
	float GetWorldTime() const;
};
