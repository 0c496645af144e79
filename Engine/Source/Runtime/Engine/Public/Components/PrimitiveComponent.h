// A scene component with geometry: bounds, custom primitive data for its
// materials and the render flags. Setters mark the render state dirty only
// when a value changes; this build counts the marks instead of rebuilding a
// render proxy. Left out: the renderer itself; collision responses and
// object types are the collision world's.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

/** Per-primitive float data the materials read. */
USTRUCT(BlueprintType)
struct ENGINE_API FCustomPrimitiveData
{
	DECLARE_USTRUCT(FCustomPrimitiveData)

	UPROPERTY(EditAnywhere)
	TArray<float> Data;
};

UCLASS(Abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	DECLARE_UCLASS(UPrimitiveComponent, USceneComponent)
public:
	/** Sets one float of the current data, growing it with zeros to reach DataIndex; a negative index does nothing. */
	UFUNCTION(BlueprintCallable)
	void SetCustomPrimitiveDataFloat(int32 DataIndex, float Value);
	/** Sets the default data (copied into the current data at registration), growing it with zeros. */
	UFUNCTION(BlueprintCallable)
	void SetDefaultCustomPrimitiveDataFloat(int32 DataIndex, float Value);
	UFUNCTION(BlueprintCallable)
	void SetDefaultCustomPrimitiveDataVector4(int32 DataIndex, FVector4 Value);
	const FCustomPrimitiveData& GetCustomPrimitiveData() const { return CustomPrimitiveDataInternal; }
	const FCustomPrimitiveData& GetDefaultCustomPrimitiveData() const { return CustomPrimitiveData; }

	UFUNCTION(BlueprintCallable)
	void SetRenderInMainPass(bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetRenderCustomDepth(bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetCustomDepthStencilWriteMask(ERendererStencilMask WriteMaskBit);
	UFUNCTION(BlueprintCallable)
	void SetCustomDepthStencilValue(int32 Value);
	UFUNCTION(BlueprintCallable)
	void SetCastShadow(bool NewCastShadow);

	/** The collision profile by name (the collision world gives it meaning). */
	UFUNCTION(BlueprintCallable)
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintCallable)
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	/** Flags the render state for a rebuild. */
	void MarkRenderStateDirty();
	int32 GetRenderStateDirtyMarks() const { return RenderStateDirtyMarks; }

	/** The bounds for a transform; a point at the transform's location here. */
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	/** Recomputes Bounds from the world transform. */
	void UpdateBounds();

	UPrimitiveComponent();

	void OnRegister() override;

	/** World-space bounds, kept with the transform. */
	UPROPERTY()
	FBoxSphereBounds Bounds;

	UPROPERTY(EditAnywhere)
	bool bRenderInMainPass = true;

	UPROPERTY(EditAnywhere)
	bool bRenderCustomDepth = false;

	UPROPERTY(EditAnywhere)
	ERendererStencilMask CustomDepthStencilWriteMask = ERendererStencilMask::ERSM_Default;

	UPROPERTY(EditAnywhere)
	int32 CustomDepthStencilValue = 0;

	UPROPERTY(EditAnywhere)
	bool CastShadow = true;

	UPROPERTY(EditAnywhere)
	bool bCastDynamicShadow = true;

	UPROPERTY(EditAnywhere)
	bool bUseAsOccluder = false;

protected:
	void OnUpdateTransform() override;

	/** The default data; copied into the current data at registration. */
	UPROPERTY(EditAnywhere)
	FCustomPrimitiveData CustomPrimitiveData;

	/** The data in use. */
	UPROPERTY(Transient)
	FCustomPrimitiveData CustomPrimitiveDataInternal;

	UPROPERTY(EditAnywhere)
	FName CollisionProfileName;

private:
	template <typename T>
	void SetRenderValue(T& Field, const T& Value)
	{
		if (!(Field == Value))
		{
			Field = Value;
			MarkRenderStateDirty();
		}
	}

	int32 RenderStateDirtyMarks = 0;
};
