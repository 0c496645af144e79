/*
 * Holds a skeleton's reference bones and its sockets, both found by name with a linear search.
 * Bones are added parent first, so a parent's index is below its child's.
 */
#include "Engine/SkeletalMesh.h"

#include "Engine/SkeletalMeshSocket.h"

IMPLEMENT_USTRUCT(FMeshBoneInfo, "/Script/Engine")
{
	Builder.Property(TEXT("Name"), &FMeshBoneInfo::Name);
	Builder.Property(TEXT("ParentIndex"), &FMeshBoneInfo::ParentIndex);
}

IMPLEMENT_UCLASS(USkeletalMesh, "/Script/Engine")
{
	Builder.Property(TEXT("RefBoneInfo"), &USkeletalMesh::RefBoneInfo);
	Builder.Property(TEXT("Sockets"), &USkeletalMesh::Sockets);
}

int32 USkeletalMesh::AddBone(FName BoneName, FName ParentName, const FTransform& LocalTransform)
{
	const int32 ParentIndex = ParentName.IsNone() ? INDEX_NONE : FindBoneIndex(ParentName);
	// FindBoneIndex and a root bone both yield INDEX_NONE, so a parent that was named but not
	// found is told apart here. After "root" at 0, a "spine" under it gets index 1 and ParentIndex
	// 0.
	const bool bBadParent = !ParentName.IsNone() && ParentIndex == INDEX_NONE;
	if (BoneName.IsNone() || FindBoneIndex(BoneName) != INDEX_NONE || bBadParent)
	{
		return INDEX_NONE;
	}
	FMeshBoneInfo Info;
	Info.Name = BoneName;
	Info.ParentIndex = ParentIndex;
	// Names and poses are parallel arrays: one bone index serves both, so they must grow together.
	RefBoneInfo.Add(Info);
	RefBonePose.Add(LocalTransform);
	return RefBoneInfo.Num() - 1;
}

USkeletalMeshSocket* USkeletalMesh::AddSocket(FName SocketName, FName BoneName, const FTransform& LocalTransform)
{
	USkeletalMeshSocket* const Socket = NewObject<USkeletalMeshSocket>(this);
	Socket->SocketName = SocketName;
	Socket->BoneName = BoneName;
	Socket->RelativeLocation = LocalTransform.GetLocation();
	Socket->RelativeRotation = LocalTransform.Rotator();
	Socket->RelativeScale = LocalTransform.GetScale3D();
	Sockets.Add(Socket);
	return Socket;
}

int32 USkeletalMesh::FindBoneIndex(FName BoneName) const
{
	for (int32 Index = 0; Index < RefBoneInfo.Num(); ++Index)
	{
		if (RefBoneInfo[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

USkeletalMeshSocket* USkeletalMesh::FindSocket(FName SocketName) const
{
	for (USkeletalMeshSocket* Socket : Sockets)
	{
		// Null entries are skipped, and the first socket of a given name wins.
		if (Socket != nullptr && Socket->SocketName == SocketName)
		{
			return Socket;
		}
	}
	return nullptr;
}
