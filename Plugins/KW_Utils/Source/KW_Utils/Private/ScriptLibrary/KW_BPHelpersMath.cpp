// UKW_BPHelpers: null-tolerant transforms, small maths and the weighted pick.
#include "KW_BPHelpers.h"

#include "Components/SceneComponent.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "SceneView.h"

namespace
{
// Gives null both for a null actor and for an actor without a root component, so the ActorQuick
// functions need no checks of their own: the ComponentQuick functions turn that null into a
// neutral value.
USceneComponent* RootOf(const AActor* Actor)
{
	return Actor != nullptr ? Actor->GetRootComponent() : nullptr;
}
} // namespace

IMPLEMENT_UENUM(EFastValidReturn, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("Valid"), EFastValidReturn::Valid);
	Builder.Entry(TEXT("Invalid"), EFastValidReturn::Invalid);
}

FVector UKW_BPHelpers::ActorQuickLoc(AActor* Actor)
{
	return ComponentQuickLoc(RootOf(Actor));
}

FRotator UKW_BPHelpers::ActorQuickRot(AActor* Actor)
{
	return ComponentQuickRot(RootOf(Actor));
}

FTransform UKW_BPHelpers::ActorQuickTrans(AActor* Actor)
{
	return ComponentQuickTrans(RootOf(Actor));
}

// Null gives the world origin, which a caller cannot tell apart from a component that really sits
// there; the same holds for the zero rotation and the identity transform below.
FVector UKW_BPHelpers::ComponentQuickLoc(USceneComponent* Comp)
{
	return Comp != nullptr ? Comp->GetComponentLocation() : FVector::ZeroVector;
}

FRotator UKW_BPHelpers::ComponentQuickRot(USceneComponent* Comp)
{
	return Comp != nullptr ? Comp->GetComponentRotation() : FRotator::ZeroRotator;
}

FTransform UKW_BPHelpers::ComponentQuickTrans(USceneComponent* Comp)
{
	return Comp != nullptr ? Comp->GetComponentTransform() : FTransform::Identity;
}

FVector UKW_BPHelpers::OffsetVector(FVector Pos, FVector Offset, float OffsetMult)
{
	return Pos + Offset * OffsetMult;
}

FRotator UKW_BPHelpers::OnlyPitch(const FRotator& In)
{
	return FRotator(In.Pitch, 0.f, 0.f);
}

FRotator UKW_BPHelpers::OnlyYaw(const FRotator& In)
{
	return FRotator(0.f, In.Yaw, 0.f);
}

FRotator UKW_BPHelpers::OnlyRoll(const FRotator& In)
{
	return FRotator(0.f, 0.f, In.Roll);
}

// Reflects by the quaternion product n * q * n, with the plane's normal as a pure quaternion. With
// normal (1, 0, 0) a yaw of 90 becomes -90; with normal (0, 0, 1) it stays 90. Plane.W plays no
// part, since a rotation has no position, and the normal must have unit length for the product to
// stay a unit quaternion.
FRotator UKW_BPHelpers::MirrorRotationAcrossPlane(FRotator Rotation, FPlane Plane)
{
	const FQuat Normal(Plane.X, Plane.Y, Plane.Z, 0.f);
	return (Normal * Rotation.Quaternion() * Normal).Rotator();
}

// Walks from player 0's controller to its local player and viewport client. A gap in that chain,
// such as a controller without a local player, gives the identity matrix.
FMatrix UKW_BPHelpers::GetPlayerProjectionMatrix(UObject* WorldContextObject)
{
	const APlayerController* const Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	const ULocalPlayer* const LocalPlayer = Controller != nullptr ? Controller->GetLocalPlayer() : nullptr;
	const UGameViewportClient* const ViewportClient = LocalPlayer != nullptr ? LocalPlayer->ViewportClient : nullptr;
	if (ViewportClient == nullptr)
	{
		return FMatrix::Identity;
	}
	FSceneViewProjectionData ProjectionData;
	// Projection data can be refused even with a viewport client present, so its result is tested
	// before the matrix is read.
	if (!LocalPlayer->GetProjectionData(ViewportClient->Viewport, eSSP_FULL, ProjectionData))
	{
		return FMatrix::Identity;
	}
	return ProjectionData.ProjectionMatrix;
}

int32 UKW_BPHelpers::WeightedRandomSmall(TArray<float> Weights)
{
	// No weights draw nothing, so the C runtime's sequence is left as it was.
	if (Weights.IsEmpty())
	{
		return -1;
	}
	return WeightedRandomSmallFromRand(Weights, FMath::Rand());
}

// Scales the random value to a point between 0 and the sum, then subtracts weights in order until
// nothing is left. With weights {1, 3} and RandValue 16384 the draw is about 2.0: taking 1 leaves
// 1.0, taking 3 goes below zero, so index 1 is returned.
int32 UKW_BPHelpers::WeightedRandomSmallFromRand(const TArray<float>& Weights, int32 RandValue)
{
	float Sum = 0.f;
	for (const float Weight : Weights)
	{
		Sum += Weight;
	}
	// The mask keeps 15 bits, so the fraction lies in 0 to 1 inclusive whatever range the random
	// source has.
	float Draw = static_cast<float>(RandValue & 0x7FFF) / 32767.f * Sum;
	for (int32 Index = 0; Index < Weights.Num(); ++Index)
	{
		Draw -= Weights[Index];
		// Written as a negated test so that a NaN draw also stops here.
		if (!(Draw > 0.f))
		{
			return Index;
		}
	}
	// An empty array ends here, and so can a draw near the full sum when float rounding leaves a
	// small remainder after the last weight. Callers must handle -1 before indexing.
	return -1;
}

void UKW_BPHelpers::KW_FastIsValid(UObject* In, EFastValidReturn& Return)
{
	Return = In != nullptr && !In->IsPendingKill() ? EFastValidReturn::Valid : EFastValidReturn::Invalid;
}
