/*
 * Tracks whether anything blocks the straight line from the first player's camera to this
 * component. Begin play prepares the query and the delegate, each tick starts at most one
 * asynchronous trace, and the delegate stores the answer later. The flag bTracePending links the
 * last two steps.
 */
#include "Enemy/LineOfSightCheckerComp.h"

#include "Camera/PlayerCameraManager.h"
#include "Enemy/LineOfSightTraceParams.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_UCLASS(ULineOfSightCheckerComp, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("bEnabled"), &ULineOfSightCheckerComp::bEnabled, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsCurrentlyVisible"), &ULineOfSightCheckerComp::bIsCurrentlyVisible, CPF_BlueprintVisible);
}

ULineOfSightCheckerComp::ULineOfSightCheckerComp()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void ULineOfSightCheckerComp::BeginPlay()
{
	Super::BeginPlay();
	TraceParams = MakeLineOfSightTraceParams(this);
	TraceDelegate.BindUObject(this, &ULineOfSightCheckerComp::OnTraceDone);
}

void ULineOfSightCheckerComp::TickComponent(float DeltaTime, ELevelTick TickType,
											FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The owner's tick interval is copied on each tick, so a change to it takes effect here from
	// the next tick.
	if (const AActor* const Owner = GetOwner())
	{
		SetComponentTickInterval(Owner->GetActorTickInterval());
	}
	UWorld* const World = GetWorld();
	const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	// A second trace must wait for the first one's answer. A null world also gives a null
	// Controller, so World is valid past this test.
	if (bTracePending || Controller == nullptr || Controller->PlayerCameraManager == nullptr)
	{
		return;
	}
	TraceHandle = World->AsyncLineTraceByChannel(
		EAsyncTraceType::Single, Controller->PlayerCameraManager->GetCameraLocation(), GetComponentLocation(),
		ECC_Visibility, TraceParams, FCollisionResponseParams::DefaultResponseParam, &TraceDelegate);
	bTracePending = true;
}

void ULineOfSightCheckerComp::OnTraceDone(const FTraceHandle& Handle, FTraceDatum& Data)
{
	bTracePending = false;
	// No hits means a clear line. Camera direction plays no part, so a point behind the camera can
	// count as visible.
	bIsCurrentlyVisible = Data.OutHits.Num() == 0;
}
