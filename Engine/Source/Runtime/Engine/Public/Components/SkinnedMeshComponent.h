// The base of meshes deformed by bones: the mesh asset, its bone transforms
// in component space (the reference pose; nothing here animates bones) and
// sockets, and the update switches of skinned meshes.
//
// Models the engine's USkinnedMeshComponent. Leaves out skinning, LODs,
// master-pose components and the render data; VisibilityBasedAnimTickOption
// and the other switches are kept for the animation update to read.
#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

class USkeletalMesh;

/** How a mesh that is not rendered updates its animation. */
UENUM()
enum class EVisibilityBasedAnimTickOption : uint8
{
	/** Tick the pose and refresh the bones whether rendered or not. */
	AlwaysTickPoseAndRefreshBones,
	/** Tick the pose always; refresh the bones only when rendered. */
	AlwaysTickPose,
	/** Tick the pose only when rendered. */
	OnlyTickPoseWhenRendered,
	/** When not rendered, tick montages only. */
	OnlyTickMontagesWhenNotRendered,
};

UCLASS(Abstract)
class ENGINE_API USkinnedMeshComponent : public UMeshComponent
{
	DECLARE_UCLASS(USkinnedMeshComponent, UMeshComponent)
public:
	/** Uses NewMesh (may be null) and rebuilds the bone transforms from its reference pose. */
	UFUNCTION(BlueprintCallable)
	virtual void SetSkeletalMesh(USkeletalMesh* NewMesh);

	/** INDEX_NONE for a name that is not a bone of the mesh. */
	UFUNCTION(BlueprintCallable)
	int32 GetBoneIndex(FName BoneName) const;

	/** None for an index out of range. */
	UFUNCTION(BlueprintCallable)
	FName GetBoneName(int32 BoneIndex) const;

	UFUNCTION(BlueprintCallable)
	int32 GetNumBones() const { return ComponentSpaceTransforms.Num(); }

	/** World transform of a bone; the component's transform for an index out of range. */
	FTransform GetBoneTransform(int32 BoneIndex) const;

	/** Component-space transforms of the bones, in the mesh's bone order. */
	const TArray<FTransform>& GetComponentSpaceTransforms() const { return ComponentSpaceTransforms; }

	/** A socket's, then a bone's world transform by name; the component's own for another name. */
	FTransform GetSocketTransform(FName InSocketName) const override;
	bool DoesSocketExist(FName InSocketName) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USkeletalMesh* SkeletalMesh = nullptr;

	/** Skips the skeleton's update (the pose stays as it is). */
	UPROPERTY(EditAnywhere)
	bool bNoSkeletonUpdate = false;

	UPROPERTY(EditAnywhere)
	bool bPerBoneMotionBlur = true;

	UPROPERTY(EditAnywhere)
	EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;

	/** Whether the mesh was drawn lately; nothing draws here, so it stays false unless set. */
	bool bRecentlyRendered = false;

private:
	void RefreshComponentSpaceTransforms();

	TArray<FTransform> ComponentSpaceTransforms;
};
