// A placed static mesh: an actor whose only component is its static mesh
// component, the root.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UStaticMeshComponent;

UCLASS()
class ENGINE_API AStaticMeshActor : public AActor
{
	DECLARE_UCLASS(AStaticMeshActor, AActor)
public:
	UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

	AStaticMeshActor();

private:
	UPROPERTY(BlueprintReadOnly)
	UStaticMeshComponent* StaticMeshComponent = nullptr;
};
