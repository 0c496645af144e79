// A static mesh drawn many times, once per instance transform (relative to
// the component). Its bounds are the union of the mesh's bounds over the
// instances. Left out: per-instance custom data and culling.
#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

/** One instance: its transform relative to the component. */
USTRUCT()
struct ENGINE_API FInstancedStaticMeshInstanceData
{
	DECLARE_USTRUCT(FInstancedStaticMeshInstanceData)

	friend bool operator==(const FInstancedStaticMeshInstanceData& A, const FInstancedStaticMeshInstanceData& B)
	{
		return A.Transform.Equals(B.Transform, 0.0f);
	}

	UPROPERTY()
	FTransform Transform;
};

UCLASS(BlueprintType)
class ENGINE_API UInstancedStaticMeshComponent : public UStaticMeshComponent
{
	DECLARE_UCLASS(UInstancedStaticMeshComponent, UStaticMeshComponent)
public:
	/** Adds an instance; returns its index. */
	UFUNCTION(BlueprintCallable)
	int32 AddInstance(const FTransform& InstanceTransform);

	UFUNCTION(BlueprintCallable)
	bool RemoveInstance(int32 InstanceIndex);

	UFUNCTION(BlueprintCallable)
	void ClearInstances();

	UFUNCTION(BlueprintCallable)
	int32 GetInstanceCount() const { return PerInstanceSMData.Num(); }

	/** The instance's transform, relative or in world space; false for a bad index. */
	UFUNCTION(BlueprintCallable)
	bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace = false) const;

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

	UPROPERTY()
	TArray<FInstancedStaticMeshInstanceData> PerInstanceSMData;
};
