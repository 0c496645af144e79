/*
 * Gives mesh components their bounds and collision shape, taken from a shared static mesh asset. A
 * static mesh component shows the mesh once at its own transform; the instanced one repeats it at
 * a list of transforms relative to the component. Changes to the mesh or the list come first and
 * are then followed by UpdateBounds, which calls back into the CalcBounds of the actual class, and
 * by a render dirty mark. A component without a mesh falls back to the bounds of the primitive
 * base class.
 */
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/MeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/AssetUserData.h"
#include "Engine/StaticMesh.h"
#include "Physics/PhysScene.h"

IMPLEMENT_UCLASS(UMeshComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_UCLASS(UStaticMesh, "/Script/Engine")
{
	Builder.Interface<IInterface_AssetUserData>();
	Builder.Function(TEXT("GetBounds"), &UStaticMesh::GetBounds, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetBoundingBox"), &UStaticMesh::GetBoundingBox, FUNC_BlueprintCallable);
	Builder.Property(TEXT("ExtendedBounds"), &UStaticMesh::ExtendedBounds);
	Builder.Property(TEXT("AssetUserData"), &UStaticMesh::AssetUserData, CPF_Edit | CPF_InstancedReference);
	Builder.Property(TEXT("bAllowCPUAccess"), &UStaticMesh::bAllowCPUAccess, CPF_Edit);
	Builder.Property(TEXT("bSupportUniformlyDistributedSampling"), &UStaticMesh::bSupportUniformlyDistributedSampling,
					 CPF_Edit);
}

void UStaticMesh::InitResources()
{
	// The samplers are needed only for picking points evenly over the surface, so meshes that did
	// not ask for that skip the work, as do meshes without render data.
	if (RenderData == nullptr || !bSupportUniformlyDistributedSampling)
	{
		return;
	}
	for (int32 LODIndex = 0; LODIndex < RenderData->GetNumLODs(); ++LODIndex)
	{
		RenderData->GetLOD(LODIndex).InitAreaWeightedSamplers();
	}
}

void UStaticMesh::AddAssetUserData(UAssetUserData* InUserData)
{
	AssetUserDataList::Add(AssetUserData, InUserData);
}

UAssetUserData* UStaticMesh::GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	return AssetUserDataList::FindOfClass(AssetUserData, InUserDataClass);
}

void UStaticMesh::RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	AssetUserDataList::RemoveOfClass(AssetUserData, InUserDataClass);
}

IMPLEMENT_UCLASS(UStaticMeshComponent, "/Script/Engine")
{
	Builder.Function(TEXT("SetStaticMesh"), &UStaticMeshComponent::SetStaticMesh, FUNC_BlueprintCallable,
					 {TEXT("NewMesh")});
	Builder.Function(TEXT("GetStaticMesh"), &UStaticMeshComponent::GetStaticMesh, FUNC_BlueprintCallable);
	Builder.Property(TEXT("StaticMesh"), &UStaticMeshComponent::StaticMesh, CPF_Edit);
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// Setting the same mesh again returns false and saves the physics rebuild, so false does not
	// always mean that the change was refused.
	if (NewMesh == StaticMesh || !AreDynamicDataChangesAllowed())
	{
		return false;
	}
	// The pointer must change first, because CalcBounds and GetCollisionGeometry both read it.
	StaticMesh = NewMesh;
	MarkRenderStateDirty();
	UpdateBounds();
	RecreatePhysicsState();
	return true;
}

bool UStaticMeshComponent::GetCollisionGeometry(FCollisionBodySetup& OutSetup) const
{
	// Without a mesh or its triangle data there is no shape to give; OutSetup is then left
	// untouched.
	if (StaticMesh == nullptr || !StaticMesh->GetComplexCollisionData().IsValid())
	{
		return false;
	}
	OutSetup.TriMesh = StaticMesh->GetComplexCollisionData();
	OutSetup.Transform = GetComponentTransform();
	return true;
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (StaticMesh == nullptr)
	{
		return Super::CalcBounds(LocalToWorld);
	}
	// The asset's bounds are in mesh space, so they have to be moved by the component's transform.
	return StaticMesh->GetBounds().TransformBy(LocalToWorld);
}

IMPLEMENT_USTRUCT(FInstancedStaticMeshInstanceData, "/Script/Engine")
{
	Builder.Property(TEXT("Transform"), &FInstancedStaticMeshInstanceData::Transform);
}

IMPLEMENT_UCLASS(UInstancedStaticMeshComponent, "/Script/Engine")
{
	Builder.Function(TEXT("AddInstance"), &UInstancedStaticMeshComponent::AddInstance, FUNC_BlueprintCallable,
					 {TEXT("InstanceTransform")});
	Builder.Function(TEXT("RemoveInstance"), &UInstancedStaticMeshComponent::RemoveInstance, FUNC_BlueprintCallable,
					 {TEXT("InstanceIndex")});
	Builder.Function(TEXT("ClearInstances"), &UInstancedStaticMeshComponent::ClearInstances, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetInstanceCount"), &UInstancedStaticMeshComponent::GetInstanceCount,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetInstanceTransform"), &UInstancedStaticMeshComponent::GetInstanceTransform,
					 FUNC_BlueprintCallable,
					 {TEXT("InstanceIndex"), TEXT("OutInstanceTransform"), TEXT("bWorldSpace")});
	Builder.Property(TEXT("PerInstanceSMData"), &UInstancedStaticMeshComponent::PerInstanceSMData);
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform)
{
	// The index is the instance's place in the array and holds only until an earlier instance is
	// removed.
	const int32 Index = PerInstanceSMData.Add(FInstancedStaticMeshInstanceData{InstanceTransform});
	UpdateBounds();
	MarkRenderStateDirty();
	return Index;
}

bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
	if (!PerInstanceSMData.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	// Later instances move down by one: after removing index 1 from A, B, C, instance C is found
	// at 1. Callers that keep indices must adjust them.
	PerInstanceSMData.RemoveAt(InstanceIndex);
	UpdateBounds();
	MarkRenderStateDirty();
	return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
	PerInstanceSMData.Empty();
	UpdateBounds();
	MarkRenderStateDirty();
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform,
														 bool bWorldSpace) const
{
	// On a bad index the output transform keeps its old value, so the return value has to be
	// checked.
	if (!PerInstanceSMData.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	OutInstanceTransform = PerInstanceSMData[InstanceIndex].Transform;
	if (bWorldSpace)
	{
		// The instance transform applies first and the component's second. With no rotation or
		// scale, an instance at X 10 in a component at X 100 comes out at X 110.
		OutInstanceTransform = OutInstanceTransform * GetComponentTransform();
	}
	return true;
}

FBoxSphereBounds UInstancedStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (StaticMesh == nullptr || PerInstanceSMData.Num() == 0)
	{
		// Calls the primitive base directly and passes over the static mesh version, which would
		// give the size of a whole mesh even when there are no instances.
		return UPrimitiveComponent::CalcBounds(LocalToWorld);
	}
	const FBox MeshBox = StaticMesh->GetBoundingBox();
	// ForceInit makes an empty box that takes on the first box added; starting from a box at zero
	// would pull the origin into the result.
	FBox Union(ForceInit);
	for (const FInstancedStaticMeshInstanceData& Instance : PerInstanceSMData)
	{
		Union += MeshBox.TransformBy(Instance.Transform * LocalToWorld);
	}
	// For a mesh from -1 to 1 and instances at X 0 and 10, with the component at the origin, the
	// union runs from -1 to 11 on X: centre 5, half size 6.
	return FBoxSphereBounds(Union);
}
