/*
 * Keeps a primitive's bounds, physics body, overlaps and render settings in step with its
 * transform and properties. Registering computes the bounds, creates the body and then looks for
 * overlaps; unregistering undoes this in reverse. Later moves refresh the bounds each time but the
 * overlaps only when the body really moved. Render setters go through SetRenderValue, while
 * collision profiles rebuild the physics state. Custom data exists twice: the defaults, which can
 * be edited, and the running copy, which is replaced by the defaults on every registration.
 */
#include "Components/PrimitiveComponent.h"

#include "Engine/CollisionProfile.h"
#include "Engine/World.h"

IMPLEMENT_USTRUCT(FCustomPrimitiveData, "/Script/Engine")
{
	Builder.Property(TEXT("Data"), &FCustomPrimitiveData::Data, CPF_Edit);
}

IMPLEMENT_UCLASS(UPrimitiveComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("SetCustomPrimitiveDataFloat"), &UPrimitiveComponent::SetCustomPrimitiveDataFloat,
					 FUNC_BlueprintCallable, {TEXT("DataIndex"), TEXT("Value")});
	Builder.Function(TEXT("SetDefaultCustomPrimitiveDataFloat"),
					 &UPrimitiveComponent::SetDefaultCustomPrimitiveDataFloat, FUNC_BlueprintCallable,
					 {TEXT("DataIndex"), TEXT("Value")});
	Builder.Function(TEXT("SetDefaultCustomPrimitiveDataVector4"),
					 &UPrimitiveComponent::SetDefaultCustomPrimitiveDataVector4, FUNC_BlueprintCallable,
					 {TEXT("DataIndex"), TEXT("Value")});
	Builder.Function(TEXT("SetRenderInMainPass"), &UPrimitiveComponent::SetRenderInMainPass, FUNC_BlueprintCallable,
					 {TEXT("bValue")});
	Builder.Function(TEXT("SetRenderCustomDepth"), &UPrimitiveComponent::SetRenderCustomDepth, FUNC_BlueprintCallable,
					 {TEXT("bValue")});
	Builder.Function(TEXT("SetCustomDepthStencilWriteMask"), &UPrimitiveComponent::SetCustomDepthStencilWriteMask,
					 FUNC_BlueprintCallable, {TEXT("WriteMaskBit")});
	Builder.Function(TEXT("SetCustomDepthStencilValue"), &UPrimitiveComponent::SetCustomDepthStencilValue,
					 FUNC_BlueprintCallable, {TEXT("Value")});
	Builder.Function(TEXT("SetCastShadow"), &UPrimitiveComponent::SetCastShadow, FUNC_BlueprintCallable,
					 {TEXT("NewCastShadow")});
	Builder.Function(TEXT("SetCollisionProfileName"), &UPrimitiveComponent::SetCollisionProfileName,
					 FUNC_BlueprintCallable, {TEXT("InCollisionProfileName"), TEXT("bUpdateOverlaps")});
	Builder.Function(TEXT("GetCollisionProfileName"), &UPrimitiveComponent::GetCollisionProfileName,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCollisionEnabled"), &UPrimitiveComponent::SetCollisionEnabled, FUNC_BlueprintCallable,
					 {TEXT("NewType")});
	Builder.Function(TEXT("GetCollisionEnabled"), &UPrimitiveComponent::GetCollisionEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCollisionObjectType"), &UPrimitiveComponent::SetCollisionObjectType,
					 FUNC_BlueprintCallable, {TEXT("Channel")});
	Builder.Function(TEXT("GetCollisionObjectType"), &UPrimitiveComponent::GetCollisionObjectType,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCollisionResponseToChannel"), &UPrimitiveComponent::SetCollisionResponseToChannel,
					 FUNC_BlueprintCallable, {TEXT("Channel"), TEXT("NewResponse")});
	Builder.Function(TEXT("SetCollisionResponseToAllChannels"),
					 &UPrimitiveComponent::SetCollisionResponseToAllChannels, FUNC_BlueprintCallable,
					 {TEXT("NewResponse")});
	Builder.Function(TEXT("GetCollisionResponseToChannel"), &UPrimitiveComponent::GetCollisionResponseToChannel,
					 FUNC_BlueprintCallable, {TEXT("Channel")});
	Builder.Function(TEXT("SetGenerateOverlapEvents"), &UPrimitiveComponent::SetGenerateOverlapEvents,
					 FUNC_BlueprintCallable, {TEXT("bInGenerateOverlapEvents")});
	Builder.Function(TEXT("GetGenerateOverlapEvents"), &UPrimitiveComponent::GetGenerateOverlapEvents,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetOverlappingActors"), &UPrimitiveComponent::GetOverlappingActors,
					 FUNC_BlueprintCallable, {TEXT("OverlappingActors"), TEXT("ClassFilter")});
	Builder.Function(TEXT("IsOverlappingActor"), &UPrimitiveComponent::IsOverlappingActor, FUNC_BlueprintCallable,
					 {TEXT("Other")});
	Builder.Property(TEXT("Bounds"), &UPrimitiveComponent::Bounds);
	Builder.Property(TEXT("bRenderInMainPass"), &UPrimitiveComponent::bRenderInMainPass, CPF_Edit);
	Builder.Property(TEXT("bRenderCustomDepth"), &UPrimitiveComponent::bRenderCustomDepth, CPF_Edit);
	Builder.Property(TEXT("CustomDepthStencilWriteMask"), &UPrimitiveComponent::CustomDepthStencilWriteMask, CPF_Edit);
	Builder.Property(TEXT("CustomDepthStencilValue"), &UPrimitiveComponent::CustomDepthStencilValue, CPF_Edit);
	Builder.Property(TEXT("CastShadow"), &UPrimitiveComponent::CastShadow, CPF_Edit);
	Builder.Property(TEXT("bCastDynamicShadow"), &UPrimitiveComponent::bCastDynamicShadow, CPF_Edit);
	Builder.Property(TEXT("bUseAsOccluder"), &UPrimitiveComponent::bUseAsOccluder, CPF_Edit);
	Builder.Property(TEXT("CustomPrimitiveData"), &UPrimitiveComponent::CustomPrimitiveData, CPF_Edit);
	// Transient, because OnRegister fills it again from CustomPrimitiveData and a saved value
	// would be overwritten anyway.
	Builder.Property(TEXT("CustomPrimitiveDataInternal"), &UPrimitiveComponent::CustomPrimitiveDataInternal,
					 CPF_Transient);
	Builder.Property(TEXT("CollisionProfileName"), &UPrimitiveComponent::CollisionProfileName, CPF_Edit);
	Builder.Property(TEXT("CollisionEnabled"), &UPrimitiveComponent::CollisionEnabled, CPF_Edit);
	Builder.Property(TEXT("ObjectType"), &UPrimitiveComponent::ObjectType, CPF_Edit);
	Builder.Property(TEXT("bGenerateOverlapEvents"), &UPrimitiveComponent::bGenerateOverlapEvents, CPF_Edit);
}

namespace
{
/** Grows Data with zeros so that Index is inside; false for a negative index. */
bool GrowTo(TArray<float>& Data, int32 Index)
{
	if (Index < 0)
	{
		return false;
	}
	if (Data.Num() <= Index)
	{
		// With two values stored, index 5 grows the array to six and slots 2 to 5 read as zero.
		// The array never shrinks here.
		Data.SetNumZeroed(Index + 1);
	}
	return true;
}
} // namespace

// The responses begin as the project's defaults, so a component whose profile is not found still
// has a full set.
UPrimitiveComponent::UPrimitiveComponent() : CollisionResponses(UCollisionProfile::Get()->GetDefaultResponses()) {}

void UPrimitiveComponent::PostLoad()
{
	Super::PostLoad();
	// This has to wait for the base call, since the profile name and the settings it replaces come
	// from the loaded properties. Loaded values give way to the profile's when the name is known.
	ApplyCollisionProfile();
}

void UPrimitiveComponent::OnRegister()
{
	// Values set at run time with SetCustomPrimitiveDataFloat are lost here, so they must be set
	// again after the component is registered anew.
	CustomPrimitiveDataInternal = CustomPrimitiveData;
	Super::OnRegister();
	UpdateBounds();
	CreatePhysicsState();
	// Comes last, as it depends on the body made just above and on its current place.
	UpdateOverlaps();
}

void UPrimitiveComponent::OnUnregister()
{
	// Overlaps are cleared while the body and the world are still there, before the base class
	// finishes unregistering.
	ClearOverlaps();
	DestroyPhysicsState();
	Super::OnUnregister();
}

void UPrimitiveComponent::OnUpdateTransform()
{
	Super::OnUpdateTransform();
	// Bounds follow every transform update, also for a component that has no body and so skips the
	// overlap step below.
	UpdateBounds();
	// A primitive left where it was keeps its overlaps: what the others' moves change, their own updates change.
	if (CollisionBodyId != INDEX_NONE && CollisionWorld.IsValid() &&
		CollisionWorld->GetPhysicsScene()->SetBodyTransform(CollisionBodyId, GetComponentTransform()))
	{
		UpdateOverlaps();
	}
}

void UPrimitiveComponent::SetCustomPrimitiveDataFloat(int32 DataIndex, float Value)
{
	// Writes the running copy only, leaving the defaults alone. A negative index is ignored, and a
	// high one grows the array first.
	if (GrowTo(CustomPrimitiveDataInternal.Data, DataIndex))
	{
		SetRenderValue(CustomPrimitiveDataInternal.Data[DataIndex], Value);
	}
}

void UPrimitiveComponent::SetDefaultCustomPrimitiveDataFloat(int32 DataIndex, float Value)
{
	if (GrowTo(CustomPrimitiveData.Data, DataIndex))
	{
		// Changes the default but not the running copy, which picks the value up at the next
		// OnRegister.
		SetRenderValue(CustomPrimitiveData.Data[DataIndex], Value);
	}
}

void UPrimitiveComponent::SetDefaultCustomPrimitiveDataVector4(int32 DataIndex, FVector4 Value)
{
	if (GrowTo(CustomPrimitiveData.Data, DataIndex + 3))
	{
		// X, Y, Z and W go into four slots in a row, so a vector set at index 4 fills slots 4 to
		// 7.
		const float Components[4] = {Value.X, Value.Y, Value.Z, Value.W};
		for (int32 Offset = 0; Offset < 4; ++Offset)
		{
			SetRenderValue(CustomPrimitiveData.Data[DataIndex + Offset], Components[Offset]);
		}
	}
}

void UPrimitiveComponent::SetRenderInMainPass(bool bValue)
{
	SetRenderValue(bRenderInMainPass, bValue);
}

void UPrimitiveComponent::SetRenderCustomDepth(bool bValue)
{
	SetRenderValue(bRenderCustomDepth, bValue);
}

void UPrimitiveComponent::SetCustomDepthStencilWriteMask(ERendererStencilMask WriteMaskBit)
{
	SetRenderValue(CustomDepthStencilWriteMask, WriteMaskBit);
}

void UPrimitiveComponent::SetCustomDepthStencilValue(int32 Value)
{
	// The value is held to the range of one byte: 300 is stored as 255 and -5 as 0.
	SetRenderValue(CustomDepthStencilValue, FMath::Clamp(Value, 0, 255));
}

void UPrimitiveComponent::SetCastShadow(bool NewCastShadow)
{
	SetRenderValue(CastShadow, NewCastShadow);
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	// The name is kept even when no profile goes by it; the collision settings then stay as they
	// were.
	CollisionProfileName = InCollisionProfileName;
	ApplyCollisionProfile();
}

void UPrimitiveComponent::ApplyCollisionProfile()
{
	// The lookup works on copies of the current settings, so a failed one cannot leave the
	// component with half of a profile. The members change together once it has succeeded.
	ECollisionEnabled::Type Enabled = CollisionEnabled;
	ECollisionChannel Type = ObjectType;
	FCollisionResponseContainer Responses = CollisionResponses;
	if (!UCollisionProfile::Get()->GetProfileSettings(CollisionProfileName, Enabled, Type, Responses))
	{
		return;
	}
	CollisionEnabled = Enabled;
	ObjectType = Type;
	CollisionResponses = Responses;
	// The existing body was made with the old settings, so the physics state is rebuilt after all
	// three have changed.
	RecreatePhysicsState();
}

void UPrimitiveComponent::MarkRenderStateDirty()
{
	// A count rather than a flag: two changes in a row raise it by two.
	++RenderStateDirtyMarks;
}

FBoxSphereBounds UPrimitiveComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// The base class has no shape, so its bounds are a single point at the component's location.
	// Mesh components use this when they have nothing to show.
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0f);
}

void UPrimitiveComponent::UpdateBounds()
{
	// CalcBounds is virtual, so the derived class supplies the shape. Callers must store their new
	// mesh, instances or transform before calling this, or the old extent is computed again.
	Bounds = CalcBounds(GetComponentTransform());
}
