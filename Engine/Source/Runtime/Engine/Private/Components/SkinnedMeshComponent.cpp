/*
 * Holds the mesh and the component-space transforms of its bones, and answers bone and socket
 * lookups from them. SetSkeletalMesh rebuilds ComponentSpaceTransforms from the mesh's reference
 * pose, one entry per bone in the same order, so a bone index works for both. Through
 * GetSocketTransform, children attached by socket name follow a socket or a bone.
 */
#include "Components/SkinnedMeshComponent.h"

#include "Engine/SkeletalMesh.h"
#include "Engine/SkeletalMeshSocket.h"

IMPLEMENT_UENUM(EVisibilityBasedAnimTickOption, "/Script/Engine")
{
	Builder.Entry(TEXT("AlwaysTickPoseAndRefreshBones"), EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);
	Builder.Entry(TEXT("AlwaysTickPose"), EVisibilityBasedAnimTickOption::AlwaysTickPose);
	Builder.Entry(TEXT("OnlyTickPoseWhenRendered"), EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered);
	Builder.Entry(TEXT("OnlyTickMontagesWhenNotRendered"),
				  EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered);
}

IMPLEMENT_UCLASS(USkinnedMeshComponent, "/Script/Engine")
{
	using ThisClass = USkinnedMeshComponent;
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("SetSkeletalMesh"), &ThisClass::SetSkeletalMesh, FUNC_BlueprintCallable, {TEXT("NewMesh")});
	Builder.Function(TEXT("GetBoneIndex"), &ThisClass::GetBoneIndex, FUNC_BlueprintCallable, {TEXT("BoneName")});
	Builder.Function(TEXT("GetBoneName"), &ThisClass::GetBoneName, FUNC_BlueprintCallable, {TEXT("BoneIndex")});
	Builder.Function(TEXT("GetNumBones"), &ThisClass::GetNumBones, FUNC_BlueprintCallable);
	Builder.Property(TEXT("SkeletalMesh"), &ThisClass::SkeletalMesh, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bNoSkeletonUpdate"), &ThisClass::bNoSkeletonUpdate, CPF_Edit);
	Builder.Property(TEXT("bPerBoneMotionBlur"), &ThisClass::bPerBoneMotionBlur, CPF_Edit);
	Builder.Property(TEXT("VisibilityBasedAnimTickOption"), &ThisClass::VisibilityBasedAnimTickOption, CPF_Edit);
}

void USkinnedMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh)
{
	SkeletalMesh = NewMesh;
	RefreshComponentSpaceTransforms();
}

void USkinnedMeshComponent::RefreshComponentSpaceTransforms()
{
	// Emptied first, so without a mesh no transforms of the old one remain and bone lookups fall
	// back to the component.
	ComponentSpaceTransforms.Reset();
	if (SkeletalMesh == nullptr)
	{
		return;
	}
	// Bones come parent first, so each parent's transform is ready before its children's.
	for (int32 Index = 0; Index < SkeletalMesh->RefBoneInfo.Num(); ++Index)
	{
		const FTransform& Local = SkeletalMesh->RefBonePose[Index];
		const int32 Parent = SkeletalMesh->RefBoneInfo[Index].ParentIndex;
		// A root bone's local transform is already in component space. Others are combined with
		// their parent: local Z 20 under an unrotated, unscaled parent at Z 100 gives Z 120.
		ComponentSpaceTransforms.Add(Parent == INDEX_NONE ? Local : Local * ComponentSpaceTransforms[Parent]);
	}
}

int32 USkinnedMeshComponent::GetBoneIndex(FName BoneName) const
{
	return SkeletalMesh != nullptr ? SkeletalMesh->FindBoneIndex(BoneName) : INDEX_NONE;
}

// An index out of range, or no mesh, gives the empty name.
FName USkinnedMeshComponent::GetBoneName(int32 BoneIndex) const
{
	const bool bValid = SkeletalMesh != nullptr && SkeletalMesh->RefBoneInfo.IsValidIndex(BoneIndex);
	return bValid ? SkeletalMesh->RefBoneInfo[BoneIndex].Name : FName();
}

// An invalid index, INDEX_NONE included, gives the component's own transform, so callers can pass
// a failed lookup straight in.
FTransform USkinnedMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return GetComponentTransform();
	}
	return ComponentSpaceTransforms[BoneIndex] * GetComponentTransform();
}

// Sockets are searched before bones, so a socket hides a bone of the same name. A name that
// matches neither goes to the base class.
FTransform USkinnedMeshComponent::GetSocketTransform(FName InSocketName) const
{
	if (SkeletalMesh != nullptr)
	{
		if (const USkeletalMeshSocket* const Socket = SkeletalMesh->FindSocket(InSocketName))
		{
			// Goes from socket to bone to world. If the socket's bone is missing, the offset
			// applies to the component itself.
			return Socket->GetSocketLocalTransform() * GetBoneTransform(GetBoneIndex(Socket->BoneName));
		}
	}
	const int32 BoneIndex = GetBoneIndex(InSocketName);
	return BoneIndex != INDEX_NONE ? GetBoneTransform(BoneIndex) : Super::GetSocketTransform(InSocketName);
}

// Accepts bone names too, matching what GetSocketTransform can resolve on the mesh.
bool USkinnedMeshComponent::DoesSocketExist(FName InSocketName) const
{
	return SkeletalMesh != nullptr &&
		   (SkeletalMesh->FindSocket(InSocketName) != nullptr || SkeletalMesh->FindBoneIndex(InSocketName) != INDEX_NONE);
}
