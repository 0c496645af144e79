// A placed skeletal mesh: an actor whose root is its skeletal mesh component.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class USkeletalMeshComponent;

UCLASS()
class ENGINE_API ASkeletalMeshActor : public AActor
{
	DECLARE_UCLASS(ASkeletalMeshActor, AActor)
public:
	USkeletalMeshComponent* GetSkeletalMeshComponent() const { return SkeletalMeshComponent; }

	ASkeletalMeshActor();

private:
	UPROPERTY(BlueprintReadOnly)
	USkeletalMeshComponent* SkeletalMeshComponent = nullptr;
};
