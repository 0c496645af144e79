/*
 * Keeps track of whether an enemy has a clear line to the first player's pawn. Each tick, unless a
 * sweep is still running, CheckLineOfSight applies cheap range tests and then starts an
 * asynchronous sphere sweep from the enemy's eye. OnLOSTraceDone receives the answer later and
 * publishes it. bTracePending links the two halves and allows one sweep at a time. BeginPlay must
 * run first, since it sets the owner, the trace parameters and the delegate.
 */
#include "Enemy/EnemyLineOfSightComponent.h"

#include "HV_WorldMath.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/LineOfSightTraceParams.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_UCLASS(UEnemyLineOfSightComponent, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("UpdateLOSParams"), &UEnemyLineOfSightComponent::UpdateLOSParams, FUNC_BlueprintCallable);
	Builder.Property(TEXT("CharacterRef"), &UEnemyLineOfSightComponent::CharacterRef);
	Builder.Property(TEXT("bEnabled"), &UEnemyLineOfSightComponent::bEnabled, CPF_BlueprintVisible);
	Builder.Property(TEXT("SeenRange"), &UEnemyLineOfSightComponent::SeenRange,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bHasLOS"), &UEnemyLineOfSightComponent::bHasLOS,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bTargetIsInRange"), &UEnemyLineOfSightComponent::bTargetIsInRange,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bCanSeeTarget"), &UEnemyLineOfSightComponent::bCanSeeTarget,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bNeedsOriginTraceCheck"), &UEnemyLineOfSightComponent::bNeedsOriginTraceCheck,
					 CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("LOSCheckRadius"), &UEnemyLineOfSightComponent::LOSCheckRadius,
					 CPF_Edit | CPF_DisableEditOnInstance);
}

UEnemyLineOfSightComponent::UEnemyLineOfSightComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UEnemyLineOfSightComponent::BeginPlay()
{
	Super::BeginPlay();
	// Stays null when the owner is of another class; checks then end in ResetLOS and no sweep
	// starts.
	CharacterRef = Cast<AHV_EnemyCharacterBase>(GetOwner());
	TraceParams = MakeLineOfSightTraceParams(this);
	// Bound once here and passed by address to each sweep, so it has to stay bound while the
	// component ticks.
	TraceDelegate.BindUObject(this, &UEnemyLineOfSightComponent::OnLOSTraceDone);
	UpdateLOSParams();
}

// Copies range, height and eye transform from the enemy. These are cached, so this must be called
// again when the enemy's values change.
void UEnemyLineOfSightComponent::UpdateLOSParams()
{
	if (CharacterRef == nullptr)
	{
		return;
	}
	// The current values go in as starting values, and whatever the locals hold after the call is
	// stored.
	float Range = LOSRange;
	float Height = LOSHeight;
	LOSEyeTransform = CharacterRef->GetLOSParams(Range, Height);
	LOSRange = Range;
	LOSHeight = Height;
}

void UEnemyLineOfSightComponent::TickComponent(float DeltaTime, ELevelTick TickType,
											   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The checks follow the owner's update rate.
	if (const AActor* const Owner = GetOwner())
	{
		// Set again on each tick, so a change to the owner's interval takes effect from the next
		// tick of this component.
		SetComponentTickInterval(Owner->GetActorTickInterval());
	}
	if (!bTracePending)
	{
		CheckLineOfSight();
	}
}

void UEnemyLineOfSightComponent::CheckLineOfSight()
{
	if (bTracePending)
	{
		return;
	}
	UWorld* const World = GetWorld();
	const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	const APawn* const Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	if (Controller == nullptr || Controller->PlayerCameraManager == nullptr || Pawn == nullptr ||
		CharacterRef == nullptr)
	{
		ResetLOS();
		return;
	}
	const USceneComponent* const EnemyRoot = CharacterRef->GetRootComponent();
	// The eye is stored relative to the enemy's root and follows its movement and rotation.
	// Without a root the stored location is used as a world position.
	const FVector Origin = EnemyRoot != nullptr
							   ? EnemyRoot->GetComponentTransform().TransformPosition(LOSEyeTransform.GetLocation())
							   : LOSEyeTransform.GetLocation();
	const FVector Target = HV::ActorLocationOf(Pawn);
	const float HorizontalDistance = FVector::Dist2D(Origin, Target);
	const float HeightDifference = FMath::Abs(Target.Z - Origin.Z);
	// Falls from 1 at the eye to 0 at the edge: 500 units with a LOSRange of 2000 gives 0.75.
	// ResetLOS also writes 1, so read this together with bCanSeeTarget.
	SeenRange = 1.f - FMath::Clamp(HorizontalDistance / LOSRange, 0.f, 1.f);
	// Range and height are tested apart, which makes the area a cylinder. With limits 2000 and
	// 300, a target 1500 away but 400 higher is out.
	if (HorizontalDistance > LOSRange || HeightDifference > LOSHeight)
	{
		ResetLOS();
		return;
	}
	if (bNeedsOriginTraceCheck)
	{
		FHitResult EyeHit;
		// Runs synchronously from the owner's location to the eye, because its answer decides
		// whether the sweep starts at all.
		if (World->LineTraceSingleByChannel(EyeHit, HV::ActorLocationOf(GetOwner()), Origin, ECC_Visibility,
											TraceParams, FCollisionResponseParams::DefaultResponseParam))
		{
			// The eye is inside geometry.
			ResetLOS();
			return;
		}
	}
	bTargetIsInRange = true;
	// Cleared only in OnLOSTraceDone. Until then the published flags keep their previous values,
	// apart from bTargetIsInRange and SeenRange, which are already updated.
	bTracePending = true;
	TraceHandle = World->AsyncSweepByChannel(EAsyncTraceType::Single, Origin, Target, FQuat::Identity, ECC_Visibility,
											 FCollisionShape::MakeSphere(LOSCheckRadius), TraceParams,
											 FCollisionResponseParams::DefaultResponseParam, &TraceDelegate, 0);
}

void UEnemyLineOfSightComponent::OnLOSTraceDone(const FTraceHandle& Handle, FTraceDatum& Data)
{
	bTracePending = false;
	// One hit of any kind blocks the view, so the sweep must come back empty for a clear line.
	bHasLOS = Data.OutHits.Num() == 0;
	bCanSeeTarget = bHasLOS && bTargetIsInRange;
	if (!bCanSeeTarget)
	{
		SeenRange = 1.f;
	}
}

// Leaves bHasLOS alone: it keeps the answer of the last finished sweep, while bCanSeeTarget turns
// false at once.
void UEnemyLineOfSightComponent::ResetLOS()
{
	bTargetIsInRange = false;
	bCanSeeTarget = false;
	SeenRange = 1.f;
}
