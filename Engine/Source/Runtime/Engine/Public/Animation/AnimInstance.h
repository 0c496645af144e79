// The animation instance of a skeletal mesh component: the object animation
// scripts derive from, updated once per frame by its mesh.
//
// Models the engine's UAnimInstance without the animation graph: the native
// initialise and update hooks, the owning mesh and pawn, curve values set by
// content or tests through AddCurveValue (a missing curve reads 0), the
// root-motion mode and montages (play, stop, their instances and weight
// blends). Leaves out graph evaluation, slots' pose blending, sync groups,
// notifies dispatch and root motion extraction.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;
class APawn;
class UAnimMontage;
class USkeletalMeshComponent;
struct FAnimMontageInstance;

/** Where root motion is taken from; the values are the engine's. */
namespace ERootMotionMode
{
UENUM()
enum Type : uint8
{
	NoRootMotionExtraction,
	IgnoreRootMotion,
	RootMotionFromEverything,
	RootMotionFromMontagesOnly,
};
}

UCLASS(Transient, Blueprintable)
class ENGINE_API UAnimInstance : public UObject
{
	DECLARE_UCLASS(UAnimInstance, UObject)
public:
	/** The owning mesh's owner when it is a pawn, else null. */
	UFUNCTION(BlueprintCallable)
	APawn* TryGetPawnOwner() const;

	/** The mesh component the instance animates (its outer). */
	UFUNCTION(BlueprintCallable)
	USkeletalMeshComponent* GetOwningComponent() const;

	UFUNCTION(BlueprintCallable)
	AActor* GetOwningActor() const;

	/** The curve's value this frame; 0 for a curve that has none. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetCurveValue(FName CurveName) const;

	/** Sets a curve's value for this and later frames (what the graph would output). */
	void AddCurveValue(FName CurveName, float Value);

	/** Starts Montage from its beginning; returns its length, or 0 when it cannot play. */
	UFUNCTION(BlueprintCallable)
	float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.0f);

	/** Stops Montage (every playing montage for null), blending out over InBlendOutTime seconds. */
	UFUNCTION(BlueprintCallable)
	void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);

	/** True while Montage (any montage for null) plays. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool Montage_IsPlaying(const UAnimMontage* Montage) const;

	/** The instance of Montage that plays (or still has weight), or null. */
	FAnimMontageInstance* GetActiveInstanceForMontage(const UAnimMontage* Montage) const;

	/** Runs NativeInitializeAnimation; called by the mesh when it makes the instance. */
	void InitializeAnimation();

	/** One frame: NativeUpdateAnimation, then the montages. */
	void UpdateAnimation(float DeltaSeconds);

	/** Advances the montages only; instances blended out and stopped are removed. */
	void UpdateMontages(float DeltaSeconds);

	UAnimInstance() = default;
	~UAnimInstance() override;

	/** Montages' weights are kept alive by the instance. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ERootMotionMode::Type> RootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;

	/** Every active montage instance, oldest first; owned by the animation instance. */
	TArray<FAnimMontageInstance*> MontageInstances;

protected:
	/** Native hook run once when the instance is made. */
	virtual void NativeInitializeAnimation() {}

	/** Native hook run every animation update. */
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}

private:
	TMap<FName, float> AnimCurves;
};
