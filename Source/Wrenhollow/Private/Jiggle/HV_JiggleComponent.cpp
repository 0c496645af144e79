/*
 * Swings a scene component around its rest pose by running a small simulation once per tick.
 * BeginPlay records the rest pose, and each tick gathers the parent and component transforms into
 * a frame, copies the editable properties into a tuning value and passes both to Simulation. Only
 * the rotation comes back, and it is applied in world space. The simulation keeps state between
 * ticks, so one instance belongs to one component.
 */
#include "Jiggle/HV_JiggleComponent.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(UHV_JiggleComponent, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("PhysicsSettings"), &UHV_JiggleComponent::PhysicsSettings, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DummyBoneLength"), &UHV_JiggleComponent::DummyBoneLength, CPF_Edit);
	Builder.Property(TEXT("TeleportDistanceThreshold"), &UHV_JiggleComponent::TeleportDistanceThreshold, CPF_Edit);
	Builder.Property(TEXT("Gravity"), &UHV_JiggleComponent::Gravity, CPF_Edit);
	Builder.Property(TEXT("bEnableWind"), &UHV_JiggleComponent::bEnableWind, CPF_Edit);
	Builder.Property(TEXT("WindScale"), &UHV_JiggleComponent::WindScale, CPF_Edit);
	Builder.Property(TEXT("TargetFramerate"), &UHV_JiggleComponent::TargetFramerate, CPF_Edit);
	Builder.Property(TEXT("bDisablePhysics"), &UHV_JiggleComponent::bDisablePhysics, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlanarConstraint"), &UHV_JiggleComponent::PlanarConstraint, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("StartingRelativeLocation"), &UHV_JiggleComponent::StartingRelativeLocation,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BoneForwardAxis"), &UHV_JiggleComponent::BoneForwardAxis, CPF_Edit | CPF_BlueprintVisible);
}

UHV_JiggleComponent::UHV_JiggleComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UHV_JiggleComponent::BeginPlay()
{
	Super::BeginPlay();
	// Replaces whatever value the property held with the transform at the start of play; every
	// later rest pose is built from this one.
	StartingRelativeLocation = GetRelativeTransform();
}

FHV_JiggleTuning UHV_JiggleComponent::MakeTuning() const
{
	// The fields are filled by position, so this order must follow the declaration of
	// FHV_JiggleTuning; two neighbours of the same type would swap without a compile error.
	return FHV_JiggleTuning{PhysicsSettings, DummyBoneLength, TeleportDistanceThreshold, Gravity,		 bEnableWind,
							WindScale,		 TargetFramerate, PlanarConstraint,			 BoneForwardAxis};
}

void UHV_JiggleComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bDisablePhysics)
	{
		// With physics off the component is put back to rest on each tick and the simulation does
		// not advance.
		SetRelativeTransform(StartingRelativeLocation);
		return;
	}
	const USceneComponent* const Parent = GetAttachParent();
	if (Parent == nullptr)
	{
		return;
	}
	FHV_JiggleFrame Frame;
	Frame.ParentWorld = Parent->GetComponentTransform();
	Frame.StartingRelative = StartingRelativeLocation;
	Frame.ComponentWorld = GetComponentTransform();
	Frame.DeltaSeconds = DeltaTime;
	const UWorld* const World = GetWorld();
	Frame.Scene = World != nullptr ? World->Scene : nullptr;
	// An empty result, as for a zero time step, leaves the current rotation alone.
	if (const TOptional<FQuat> Rotation = Simulation.Step(Frame, MakeTuning()))
	{
		SetWorldRotation(Rotation.GetValue().Rotator());
	}
}
