// A static mesh asset as the world layer sees it: its local bounds. Render
// data, materials and collision geometry are added by the systems that need
// them.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "UObject/Object.h"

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

	// IInterface_AssetUserData
	void AddAssetUserData(UAssetUserData* InUserData) override;
	UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	const TArray<UAssetUserData*>* GetAssetUserDataArray() const override { return &AssetUserData; }

	UPROPERTY()
	FBoxSphereBounds ExtendedBounds;

	UPROPERTY(EditAnywhere, Instanced)
	TArray<UAssetUserData*> AssetUserData;
};
