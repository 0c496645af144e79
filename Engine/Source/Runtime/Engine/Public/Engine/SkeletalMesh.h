// A skeletal mesh asset: its bone hierarchy with the reference pose, and its
// sockets.
//
// Models the bone and socket part of the engine's USkeletalMesh and its
// reference skeleton: bones in parent-first order, each with a parent index
// (INDEX_NONE for the root) and a local reference transform. Leaves out the
// render data, the skeleton asset, LODs, morph targets and physics assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class USkeletalMeshSocket;

/** One bone of the reference skeleton. */
USTRUCT()
struct ENGINE_API FMeshBoneInfo
{
	DECLARE_USTRUCT(FMeshBoneInfo)

	bool operator==(const FMeshBoneInfo& Other) const = default;

	UPROPERTY()
	FName Name;

	/** Index of the parent bone; INDEX_NONE for the root. */
	UPROPERTY()
	int32 ParentIndex = INDEX_NONE;
};

UCLASS(BlueprintType)
class ENGINE_API USkeletalMesh : public UObject
{
	DECLARE_UCLASS(USkeletalMesh, UObject)
public:
	/**
	 * Appends a bone under ParentName (none for the root) with its local
	 * reference transform. Returns the new index, or INDEX_NONE for a name
	 * already used or a parent that does not exist.
	 */
	int32 AddBone(FName BoneName, FName ParentName, const FTransform& LocalTransform);

	/** A new socket on BoneName at LocalTransform from the bone. */
	USkeletalMeshSocket* AddSocket(FName SocketName, FName BoneName, const FTransform& LocalTransform);

	/** INDEX_NONE when no bone has that name. */
	int32 FindBoneIndex(FName BoneName) const;

	/** The socket named SocketName, or null. */
	USkeletalMeshSocket* FindSocket(FName SocketName) const;

	int32 GetNumBones() const { return RefBoneInfo.Num(); }

	UPROPERTY()
	TArray<FMeshBoneInfo> RefBoneInfo;

	/** Local transform of each bone relative to its parent, in RefBoneInfo order; built by AddBone. */
	TArray<FTransform> RefBonePose;

	UPROPERTY()
	TArray<USkeletalMeshSocket*> Sockets;
};
