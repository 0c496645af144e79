// A named attachment point on a bone of a skeletal mesh.
//
// Models the engine's USkeletalMeshSocket: the bone and the offset from it.
// Leaves out the editor preview data.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS()
class ENGINE_API USkeletalMeshSocket : public UObject
{
	DECLARE_UCLASS(USkeletalMeshSocket, UObject)
public:
	/** The socket's transform relative to its bone. */
	FTransform GetSocketLocalTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale); }

	UPROPERTY(EditAnywhere)
	FName SocketName;

	UPROPERTY(EditAnywhere)
	FName BoneName;

	UPROPERTY(EditAnywhere)
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere)
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere)
	FVector RelativeScale = FVector(1.0f);
};
