/*
 * Registers the socket's name, its bone and its offset from that bone as editable properties;
 * USkeletalMesh::AddSocket fills them from a transform.
 */
#include "Engine/SkeletalMeshSocket.h"

IMPLEMENT_UCLASS(USkeletalMeshSocket, "/Script/Engine")
{
	Builder.Property(TEXT("SocketName"), &USkeletalMeshSocket::SocketName, CPF_Edit);
	Builder.Property(TEXT("BoneName"), &USkeletalMeshSocket::BoneName, CPF_Edit);
	Builder.Property(TEXT("RelativeLocation"), &USkeletalMeshSocket::RelativeLocation, CPF_Edit);
	Builder.Property(TEXT("RelativeRotation"), &USkeletalMeshSocket::RelativeRotation, CPF_Edit);
	Builder.Property(TEXT("RelativeScale"), &USkeletalMeshSocket::RelativeScale, CPF_Edit);
}
