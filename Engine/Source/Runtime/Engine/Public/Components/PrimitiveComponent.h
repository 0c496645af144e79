// A scene component with geometry: bounds, custom primitive data for its
// materials and the render flags. Setters mark the render state dirty only
// when a value changes; this build counts the marks instead of rebuilding a
// render proxy. Collision: a registered primitive with geometry
// (GetCollisionGeometry) has a body in its world's collision scene with its
// object type and per-channel responses, moved with the component; while it
// generates overlap events, moving it re-tests its overlaps and raises the
// begin and end notifications of both actors for pairs whose mutual response
// is overlap. Left out: the renderer itself, hit events, physics simulation.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

struct FCollisionBodySetup;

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
	/** Names the profile; a configured profile (see Engine/CollisionProfile.h) also sets the collision settings. */
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintCallable)
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	UFUNCTION(BlueprintCallable)
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	UFUNCTION(BlueprintCallable)
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	/** The channel this primitive is seen as by queries and other primitives. */
	UFUNCTION(BlueprintCallable)
	void SetCollisionObjectType(ECollisionChannel Channel);
	UFUNCTION(BlueprintCallable)
	ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
	UFUNCTION(BlueprintCallable)
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	UFUNCTION(BlueprintCallable)
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	UFUNCTION(BlueprintCallable)
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const
	{
		return CollisionResponses.GetResponse(Channel);
	}
	const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return CollisionResponses; }
	UFUNCTION(BlueprintCallable)
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	UFUNCTION(BlueprintCallable)
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
	/** The owners of the primitives this one overlaps, each once, passing the class filter (none: all). */
	UFUNCTION(BlueprintCallable)
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const;
	UFUNCTION(BlueprintCallable)
	bool IsOverlappingActor(const AActor* Other) const;

	/** Re-tests this primitive's overlaps now and raises the begin and end notifications. */
	void UpdateOverlaps();
	/** Rebuilds the collision body, after the geometry or the collision settings changed. */
	void RecreatePhysicsState();
	/** The collision body this primitive registers; false when it has no collision geometry. */
	virtual bool GetCollisionGeometry(FCollisionBodySetup& OutSetup) const { return false; }

	/** Flags the render state for a rebuild. */
	void MarkRenderStateDirty();
	int32 GetRenderStateDirtyMarks() const { return RenderStateDirtyMarks; }

	/** The bounds for a transform; a point at the transform's location here. */
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	/** Recomputes Bounds from the world transform. */
	void UpdateBounds();

	UPrimitiveComponent();

	void OnRegister() override;
	/** A loaded primitive takes the settings of its profile. */
	void PostLoad() override;
	void OnUnregister() override;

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

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;

	UPROPERTY(EditAnywhere)
	bool bGenerateOverlapEvents = true;

	/** Responses to every channel; the collision profile's defaults at construction. */
	FCollisionResponseContainer CollisionResponses;

private:
	/** Takes the settings of the configured profile CollisionProfileName; nothing without one. */
	void ApplyCollisionProfile();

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

	void CreatePhysicsState();
	void DestroyPhysicsState();
	/** Pushes the responses and object type to the body. */
	void UpdateBodyResponses();
	/** Records a begin or end of overlap with Other on both sides, with the actors' notifications. */
	void BeginComponentOverlap(UPrimitiveComponent* Other);
	void EndComponentOverlap(UPrimitiveComponent* Other);
	void ClearOverlaps();

	/** The body in the world's collision scene, or INDEX_NONE. */
	int32 CollisionBodyId = INDEX_NONE;
	/** The world whose scene holds the body. */
	TWeakObjectPtr<UWorld> CollisionWorld;
	TArray<TWeakObjectPtr<UPrimitiveComponent>> OverlappingComponents;
};
