#pragma once

#include "CollisionQueryParams.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "WorldCollision.h"

/**
 * Tells whether its own location is visible from the player's camera: one
 * asynchronous line trace at a time from the camera to the component.
 */
UCLASS(ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class WRENHOLLOW_API ULineOfSightCheckerComp : public USceneComponent
{
	DECLARE_UCLASS(ULineOfSightCheckerComp, USceneComponent)
public:
	ULineOfSightCheckerComp();

	/** For scripts; the component does not read it. */
	UPROPERTY(BlueprintReadWrite)
	bool bEnabled = true;

	/** The last completed trace from the camera was clear. */
	UPROPERTY(BlueprintReadWrite)
	bool bIsCurrentlyVisible = true;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void OnTraceDone(const FTraceHandle& Handle, FTraceDatum& Data);

	bool bTracePending = false;
	FTraceHandle TraceHandle;
	FTraceDelegate TraceDelegate;
	FCollisionQueryParams TraceParams;
};
