/*
 * Defines the stock actors: mesh actors, volumes and the player start. Each constructor creates
 * the default component its actor is built around and makes it the root, except the blocking
 * volume, which only adjusts the brush made by AVolume. The post process volume adds a test of
 * whether a point lies in or near it.
 */
#include "Animation/SkeletalMeshActor.h"
#include "Components/BrushComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Engine/PostProcessVolume.h"
#include "Engine/StaticMeshActor.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/Volume.h"

IMPLEMENT_UCLASS(AStaticMeshActor, "/Script/Engine")
{
	Builder.Property(TEXT("StaticMeshComponent"), &AStaticMeshActor::StaticMeshComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

AStaticMeshActor::AStaticMeshActor()
{
	static const FName NAME_StaticMeshComponent0(TEXT("StaticMeshComponent0"));
	StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(NAME_StaticMeshComponent0);
	RootComponent = StaticMeshComponent;
}

IMPLEMENT_UCLASS(ASkeletalMeshActor, "/Script/Engine")
{
	Builder.Property(TEXT("SkeletalMeshComponent"), &ASkeletalMeshActor::SkeletalMeshComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

ASkeletalMeshActor::ASkeletalMeshActor()
{
	static const FName NAME_SkeletalMeshComponent0(TEXT("SkeletalMeshComponent0"));
	SkeletalMeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(NAME_SkeletalMeshComponent0);
	RootComponent = SkeletalMeshComponent;
}

IMPLEMENT_UCLASS(AVolume, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("BrushColor"), &AVolume::BrushColor, CPF_Edit);
	Builder.Property(TEXT("bColored"), &AVolume::bColored, CPF_Edit);
	Builder.Property(TEXT("BrushComponent"), &AVolume::BrushComponent);
}

AVolume::AVolume()
{
	static const FName NAME_BrushComponent0(TEXT("BrushComponent0"));
	BrushComponent = CreateDefaultSubobject<UBrushComponent>(NAME_BrushComponent0);
	RootComponent = BrushComponent;
	// Volumes start out hidden.
	bHidden = true;
}

IMPLEMENT_UCLASS(APostProcessVolume, "/Script/Engine")
{
	Builder.Property(TEXT("BlendRadius"), &APostProcessVolume::BlendRadius, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BlendWeight"), &APostProcessVolume::BlendWeight, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bEnabled"), &APostProcessVolume::bEnabled, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bUnbound"), &APostProcessVolume::bUnbound, CPF_Edit | CPF_BlueprintVisible);
}

// Tells whether a sphere around the point touches the volume, and optionally how far away the
// volume is. Neither bEnabled nor BlendRadius is read, so a caller that cares for them must check
// the one and pass the other as SphereRadius.
bool APostProcessVolume::EncompassesPoint(FVector Point, float SphereRadius, float* OutDistanceToPoint) const
{
	// An unbound volume contains every point, so the distance is 0 and the brush is not needed.
	if (bUnbound)
	{
		if (OutDistanceToPoint != nullptr)
		{
			*OutDistanceToPoint = 0.0f;
		}
		return true;
	}
	const UBrushComponent* const Brush = GetBrushComponent();
	// Without a brush there is no extent to measure; a distance of -1 marks this, as a real one is
	// never negative.
	if (Brush == nullptr || !Brush->HasBrush())
	{
		if (OutDistanceToPoint != nullptr)
		{
			*OutDistanceToPoint = -1.0f;
		}
		return false;
	}
	// Measured to the bounding box, not to the brush's exact shape, and 0 inside it. A point 30
	// units outside a face gives 900, then 30: a radius of 30 reaches it, one of 20 does not.
	const float Distance = FMath::Sqrt(Brush->Bounds.GetBox().ComputeSquaredDistanceToPoint(Point));
	if (OutDistanceToPoint != nullptr)
	{
		*OutDistanceToPoint = Distance;
	}
	return Distance <= SphereRadius;
}

IMPLEMENT_UCLASS(ABlockingVolume, "/Script/Engine") {}

ABlockingVolume::ABlockingVolume()
{
	// The AVolume constructor has already run, so the brush component exists by now.
	GetBrushComponent()->SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
}

IMPLEMENT_UCLASS(APlayerStart, "/Script/Engine")
{
	Builder.Property(TEXT("PlayerStartTag"), &APlayerStart::PlayerStartTag, CPF_Edit | CPF_BlueprintVisible);
}

APlayerStart::APlayerStart()
{
	static const FName NAME_SceneComponent(TEXT("SceneComponent"));
	// A bare scene component gives the player start a transform without a shape.
	RootComponent = CreateDefaultSubobject<USceneComponent>(NAME_SceneComponent);
}
