// A component that shows a static mesh; its bounds are the mesh's bounds
// under the component's transform.
#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

class UStaticMesh;

UCLASS(BlueprintType)
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	DECLARE_UCLASS(UStaticMeshComponent, UMeshComponent)
public:
	/** Changes the mesh; false (nothing changes) for the same mesh or when changes are not allowed. */
	UFUNCTION(BlueprintCallable)
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);

	UFUNCTION(BlueprintCallable)
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	/** The mesh's complex collision triangles under the component's transform; none without them. */
	bool GetCollisionGeometry(FCollisionBodySetup& OutSetup) const override;

protected:
	UPROPERTY(EditAnywhere)
	UStaticMesh* StaticMesh = nullptr;
};
