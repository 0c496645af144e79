// A static mesh asset as the world layer sees it: its local bounds, its
// CPU-side render data with the flags that keep it readable and sampleable,
// and the complex collision triangles the collision world adds. Materials are
// added by the systems that need them.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "StaticMeshResources.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"

struct FTriMeshCollisionData;

UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject, public IInterface_AssetUserData
{
	DECLARE_UCLASS(UStaticMesh, UObject)
public:
	/** The local-space bounds of the mesh. */
	UFUNCTION(BlueprintCallable)
	FBoxSphereBounds GetBounds() const { return ExtendedBounds; }
	UFUNCTION(BlueprintCallable)
	FBox GetBoundingBox() const { return ExtendedBounds.GetBox(); }

	/** Sets the bounds from a local box. */
	void SetBounds(const FBox& LocalBox) { ExtendedBounds = FBoxSphereBounds(LocalBox); }

	/** The triangles queries test as the mesh's complex collision (local space); null: none. */
	const TSharedPtr<const FTriMeshCollisionData>& GetComplexCollisionData() const { return ComplexCollisionData; }
	void SetComplexCollisionData(TSharedPtr<const FTriMeshCollisionData> InData)
	{
		ComplexCollisionData = MoveTemp(InData);
	}

	// IInterface_AssetUserData
	void AddAssetUserData(UAssetUserData* InUserData) override;
	UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	const TArray<UAssetUserData*>* GetAssetUserDataArray() const override { return &AssetUserData; }

	UPROPERTY()
	FBoxSphereBounds ExtendedBounds;

	UPROPERTY(EditAnywhere, Instanced)
	TArray<UAssetUserData*> AssetUserData;

	/** Builds the render data's area-weighted samplers when bSupportUniformlyDistributedSampling is set. */
	void InitResources();

	/** Keeps the mesh data readable on the CPU after cooking. */
	UPROPERTY(EditAnywhere)
	bool bAllowCPUAccess = false;

	/** Builds area-weighted samplers for uniformly distributed surface points. */
	UPROPERTY(EditAnywhere)
	bool bSupportUniformlyDistributedSampling = false;

	/** The levels of detail; null for a mesh without render data. */
	TUniquePtr<FStaticMeshRenderData> RenderData;

private:
	TSharedPtr<const FTriMeshCollisionData> ComplexCollisionData;
};
