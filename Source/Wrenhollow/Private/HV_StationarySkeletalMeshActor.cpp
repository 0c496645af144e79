/*
 * Skeletal mesh actor for a still pose: its constructor turns off ticking, animation, skeleton
 * updates, dynamic shadows and occlusion for the mesh.
 */
#include "HV_StationarySkeletalMeshActor.h"

#include "Components/SkeletalMeshComponent.h"

IMPLEMENT_UCLASS(AHV_StationarySkeletalMeshActor, "/Script/Wrenhollow") {}

AHV_StationarySkeletalMeshActor::AHV_StationarySkeletalMeshActor()
{
	PrimaryActorTick.bCanEverTick = false;
	USkeletalMeshComponent* const Mesh = GetSkeletalMeshComponent();
	Mesh->bTickInEditor = false;
	Mesh->bPauseAnims = true;
	Mesh->PrimaryComponentTick.bStartWithTickEnabled = false;
	Mesh->bCastDynamicShadow = false;
	Mesh->bUseAsOccluder = false;
	Mesh->bNoSkeletonUpdate = true;
	Mesh->bPerBoneMotionBlur = false;
	Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
	Mesh->SetComponentTickEnabled(false);
}

void AHV_StationarySkeletalMeshActor::BeginPlay()
{
	Super::BeginPlay();
	// Repeated after Super::BeginPlay, so the component's tick is off here whatever happened to it
	// since the constructor ran.
	GetSkeletalMeshComponent()->SetComponentTickEnabled(false);
}
