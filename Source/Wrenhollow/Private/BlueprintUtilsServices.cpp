// UBlueprintUtils: the services scripts need beside the spatial queries, the
// camera update and the save names.
#include "BlueprintUtils.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Components/PrimitiveComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Items/HV_DaggerStats.h"
#include "Items/HV_Item.h"
#include "Items/HV_WeaponStats.h"
#include "KW_BPHelpers.h"
#include "KW_TimerHelpers.h"
#include "LatentActions.h"
#include "Math/RandomStream.h"
#include "NiagaraComponent.h"
#include "NiagaraWorldManager.h"
#include "StaticMeshResources.h"

namespace
{
// ItemReference shows this on screen when it had to load an item on the spot.
const TCHAR* const EmergencyLoadMessage = TEXT("Item Ref emergency loaded, this is a severe error.");

// Finds the world an object belongs to. ReturnNull makes a context without a world give null
// instead of raising an error, and the GEngine test covers calls made while no engine object
// exists, so callers have to handle null.
UWorld* WorldOf(const UObject* Object)
{
	return Object != nullptr && GEngine != nullptr
			   ? GEngine->GetWorldFromContextObject(Object, EGetWorldErrorMode::ReturnNull)
			   : nullptr;
}

/** Draws one index from Sampler with two fractions of Stream; 0 when the sampler has no entries. */
int32 DrawEntry(const FWeightedRandomSampler& Sampler, FRandomStream& Stream)
{
	// The two draws are separate statements because C++ leaves the order of argument evaluation
	// open. Drawn inside the call, they could swap between compilers and the same seed would give
	// other points.
	const float First = Stream.GetFraction();
	const float Second = Stream.GetFraction();
	return Sampler.GetEntryIndex(First, Second);
}

/** The three vertex indices of triangle Triangle of Lod, wrapped into the buffer's whole triangles; false without one.
 */
bool ReadTriangle(const FStaticMeshLODResources& Lod, uint32 Triangle, uint32 (&OutIndices)[3])
{
	const FRawStaticIndexBuffer& Indices = Lod.IndexBuffer;
	// Integer division drops leftover indices: 8 indices make 2 triangles, so the highest index
	// position read below is 5.
	const uint32 NumTriangles = uint32(Indices.GetNumIndices()) / 3;
	const uint32 NumVertices = Lod.VertexBuffers.PositionVertexBuffer.GetNumVertices();
	const uint32 NumNormals = Lod.VertexBuffers.StaticMeshVertexBuffer.GetNumVertices();
	// No whole triangle to wrap into: skipped before the wrap rather than divided by zero.
	if (NumTriangles == 0 || Lod.VertexBuffers.PositionVertexBuffer.GetVertexData() == nullptr)
	{
		return false;
	}
	// With 10 triangles, triangle 12 wraps to 2 and starts at index position 6.
	const uint32 First = (Triangle % NumTriangles) * 3;
	for (uint32 Corner = 0; Corner < 3; ++Corner)
	{
		OutIndices[Corner] = Indices.GetIndex(First + Corner);
		// Indices past the vertex data come from a damaged mesh: the triangle cannot be read.
		if (OutIndices[Corner] >= NumVertices || OutIndices[Corner] >= NumNormals)
		{
			return false;
		}
	}
	return true;
}
} // namespace

IMPLEMENT_UENUM(EPlatform, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("PCSteam"), EPlatform::PCSteam);
	Builder.Entry(TEXT("PCWinGDK"), EPlatform::PCWinGDK);
	Builder.Entry(TEXT("PS5"), EPlatform::PS5);
	Builder.Entry(TEXT("XSX"), EPlatform::XSX);
	Builder.Entry(TEXT("Switch"), EPlatform::Switch);
	Builder.Entry(TEXT("Switch2"), EPlatform::Switch2);
}

// Cancels just the pending actions of Target that IsCancellableDelay accepts; its other latent
// actions keep running. A target without a world is left alone.
void UBlueprintUtils::CancelAllCancellableLatentActions(UObject* Target)
{
	UWorld* const World = WorldOf(Target);
	if (World == nullptr)
	{
		return;
	}
	for (FPendingLatentAction* const Action : World->GetLatentActionManager().GetActionsForObject(Target))
	{
		if (UKW_TimerHelpers::IsCancellableDelay(*Action))
		{
			Action->Cancel();
		}
	}
}

// Applies no IsCancellableDelay test here, unlike CancelAllCancellableLatentActions.
void UBlueprintUtils::CancelAllLatentActions(UObject* Target)
{
	UKW_TimerHelpers::CancelAllLatentActions(Target);
}

// The array may hold null entries, since the single-texture call skips them.
void UBlueprintUtils::ForceMultipleTexturesStreamedForDuration(const TArray<UTexture2D*>& Textures, float Duration)
{
	for (UTexture2D* const Texture : Textures)
	{
		ForceTextureStreamedForDuration(Texture, Duration);
	}
}

void UBlueprintUtils::ForceTextureStreamedForDuration(UTexture2D* Texture, float Duration)
{
	if (Texture != nullptr)
	{
		// The 0 is the mask of texture groups that get extra cinematic mips, so none do.
		Texture->SetForceMipLevelsToBeResident(Duration, 0);
	}
}

TArray<UClass*> UBlueprintUtils::GetChildClasses(UClass* Parent)
{
	TArray<UClass*> Children;
	if (Parent != nullptr)
	{
		// The last argument makes the search recursive, so grandchildren are found too. Parent
		// itself is not in the list, and classes that are not loaded cannot appear.
		GetDerivedClasses(Parent, Children, true);
	}
	return Children;
}

int32 UBlueprintUtils::GetCustomLinkID(UNavLinkCustomComponent* Comp)
{
	return UKW_BPHelpers::GetCustomLinkID(Comp);
}

// Gives null for a missing weapon and also for one whose StatData is of another class, so the
// result doubles as a type test.
UHV_DaggerStats* UBlueprintUtils::GetDaggerStats(UHV_Item* Weapon)
{
	return Weapon != nullptr ? Cast<UHV_DaggerStats>(Weapon->StatData) : nullptr;
}

float UBlueprintUtils::GetEngineGamma()
{
	return UKW_BPHelpers::GetEngineGlobalGamma();
}

TArray<FInputActionKeyMapping> UBlueprintUtils::GetInputActionMapping(FName ActionName)
{
	return UKW_BPHelpers::GetInputActionMapping(ActionName);
}

FName UBlueprintUtils::GetLevelNameFromActor(AActor* Actor)
{
	const UWorld* const World = Actor != nullptr ? Actor->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return NAME_None;
	}
	FString MapName = World->GetMapName();
	// In a play-in-editor world the map name carries a prefix such as "UEDPIE_0_", so
	// "UEDPIE_0_Town" becomes "Town". A name that does not start with the prefix stays as it is.
	MapName.RemoveFromStart(*World->StreamingLevelsPrefix);
	return FName(*MapName);
}

// Reports the same fixed value through the out parameter and the return value.
EPlatform UBlueprintUtils::GetPlatform(EPlatform& OutputPins)
{
	OutputPins = EPlatform::PCSteam;
	return EPlatform::PCSteam;
}

// Draws a section by area, then a triangle of it by area, then a point inside that triangle, and
// moves the result to world space. Results are appended to whatever the arrays already hold. Count
// is an upper limit, because a draw that cannot be read is skipped and not repeated; zero or a
// negative count draws nothing.
bool UBlueprintUtils::GetRandomPointsOnStaticMesh(UStaticMeshComponent* Mesh, int32 Count,
												  TArray<FVector>& PositionResults, TArray<FVector>& NormalResults)
{
	const UStaticMesh* const StaticMesh = Mesh != nullptr ? Mesh->GetStaticMesh() : nullptr;
	// CPU access keeps the vertex and index data readable at run time, and the sampling flag has
	// the area-weighted samplers built. Without either, there is nothing to draw from.
	if (StaticMesh == nullptr || !StaticMesh->bAllowCPUAccess || !StaticMesh->bSupportUniformlyDistributedSampling ||
		StaticMesh->RenderData == nullptr)
	{
		return false;
	}
	const FStaticMeshRenderData& RenderData = *StaticMesh->RenderData;
	// Streaming may have dropped the finest LODs, so the search starts at the first one currently
	// resident and takes the first with usable data.
	const int32 LodIndex = RenderData.GetFirstValidLODIdx(RenderData.CurrentFirstLODIdx);
	if (LodIndex == INDEX_NONE)
	{
		return false;
	}
	const FStaticMeshLODResources& Lod = RenderData.GetLOD(LodIndex);
	const FTransform& ToWorld = Mesh->GetComponentTransform();
	// Seeded for every call: the same mesh and count give the same points.
	FRandomStream Stream(0);
	for (int32 Point = 0; Point < Count; ++Point)
	{
		const int32 SectionIndex = DrawEntry(Lod.AreaWeightedSampler, Stream);
		// A section that declares no triangles still samples its first one; only a missing section is skipped.
		if (!Lod.Sections.IsValidIndex(SectionIndex))
		{
			continue;
		}
		const FStaticMeshSection& Section = Lod.Sections[SectionIndex];
		// Triangles are numbered across the whole index buffer. A section starting at index 300
		// begins at triangle 100, and if its sampler then draws 7, triangle 107 is read.
		uint32 Triangle = Section.FirstIndex / 3;
		if (Lod.AreaWeightedSectionSamplers.IsValidIndex(SectionIndex) &&
			Lod.AreaWeightedSectionSamplers[SectionIndex].GetNumEntries() > 0)
		{
			Triangle += uint32(DrawEntry(Lod.AreaWeightedSectionSamplers[SectionIndex], Stream));
		}
		uint32 Corners[3];
		if (!ReadTriangle(Lod, Triangle, Corners))
		{
			continue;
		}
		// The square root spreads points evenly over the triangle; without it they would crowd
		// towards the first corner. Fractions 0.25 and 0.5 give SqrtR1 = 0.5 and weights 0.5, 0.25
		// and 0.25. The weights add up to 1, which keeps the point inside the triangle.
		const float SqrtR1 = FMath::Sqrt(Stream.GetFraction());
		const float R2 = Stream.GetFraction();
		const float Weights[3] = {1.f - SqrtR1, SqrtR1 * (1.f - R2), SqrtR1 * R2};
		FVector Position = FVector::ZeroVector;
		FVector Normal = FVector::ZeroVector;
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			Position += Lod.VertexBuffers.PositionVertexBuffer.VertexPosition(Corners[Corner]) * Weights[Corner];
			Normal += Lod.VertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(Corners[Corner]) * Weights[Corner];
		}
		PositionResults.Add(ToWorld.TransformPosition(Position));
		NormalResults.Add(ToWorld.TransformVector(Normal));
	}
	return PositionResults.Num() > 0;
}

// -1 stands for a missing instance and cannot be confused with a real mode, as those start at 0.
int32 UBlueprintUtils::GetRootMotionMode(UAnimInstance* AnimInstance)
{
	return AnimInstance != nullptr ? int32(AnimInstance->RootMotionMode.GetValue()) : -1;
}

// A null Parent leaves Children untouched; otherwise its old contents are replaced. Parent comes
// last, after its children.
void UBlueprintUtils::GetSelfAndChildrenComponents(USceneComponent* Parent, bool IncludeAllDescendants,
												   TArray<USceneComponent*>& Children)
{
	if (Parent == nullptr)
	{
		return;
	}
	Children.Reset();
	Parent->GetChildrenComponents(IncludeAllDescendants, Children);
	Children.Add(Parent);
}

// Direction from From to To in the horizontal plane, ignoring height. From (0, 0) to (3, 4) the
// squared size is 25, so the vector is scaled by 0.2 to (0.6, 0.8, 0).
FVector UBlueprintUtils::GetUnitDirection2D(FVector To, FVector From)
{
	const FVector Direction(To.X - From.X, To.Y - From.Y, 0.f);
	const float SizeSquared = Direction.SizeSquared2D();
	// A vector that is already of unit length is returned exactly, without the rounding of
	// InvSqrt.
	if (SizeSquared == 1.f)
	{
		return Direction;
	}
	// The limit is on the squared size, so points closer than 0.0001 units count as the same place
	// and give a zero vector instead of a huge scale.
	if (SizeSquared < 1e-8f)
	{
		return FVector::ZeroVector;
	}
	return Direction * FMath::InvSqrt(SizeSquared);
}

UHV_WeaponStats* UBlueprintUtils::GetWeaponStats(UHV_Item* Weapon)
{
	return Weapon != nullptr ? Cast<UHV_WeaponStats>(Weapon->StatData) : nullptr;
}

bool UBlueprintUtils::IsDemoBuild_HV()
{
	return false;
}

bool UBlueprintUtils::IsKeyEventRepeat(const FKeyEvent& Event)
{
	return Event.IsRepeat();
}

bool UBlueprintUtils::IsKeyUsedByAction(FName ActionName, FKey Key)
{
	return UKW_BPHelpers::IsKeyUsedByAction(ActionName, Key);
}

// Resolves a soft reference in order of cost: an unset one gives null, an item in memory is
// returned directly, and anything else is loaded while the caller waits. The on-screen message
// appears whether or not that load succeeds, so the result can still be null.
UHV_Item* UBlueprintUtils::ItemReference(TSoftObjectPtr<UHV_Item> Item)
{
	if (Item.IsNull())
	{
		return nullptr;
	}
	if (UHV_Item* const InMemory = Item.Get())
	{
		return InMemory;
	}
	UHV_Item* const Loaded = Item.LoadSynchronous();
	if (GEngine != nullptr)
	{
		// Key -1 adds a new line each time instead of replacing an earlier message; it stays for
		// 10 seconds.
		GEngine->AddOnScreenDebugMessage(-1, 10.f, FColor::Red, EmergencyLoadMessage);
	}
	return Loaded;
}

void UBlueprintUtils::MarkSplineEdited(USplineComponent* Comp, bool Edited)
{
	if (Comp != nullptr)
	{
		Comp->bSplineHasBeenEdited = Edited;
	}
}

void UBlueprintUtils::ResetPhysicsBodies(UPrimitiveComponent* Comp)
{
	if (Comp != nullptr)
	{
		Comp->RecreatePhysicsState();
	}
}

void UBlueprintUtils::SetEngineGamma(float NewGamma)
{
	UKW_BPHelpers::SetEngineGlobalGamma(NewGamma);
}

void UBlueprintUtils::SetIsNavigationRelevant(UActorComponent* Component, bool bRelevant)
{
	UKW_BPHelpers::SetIsNavigationRelevant(Component, bRelevant);
}

void UBlueprintUtils::SetNiagaraActive(UNiagaraComponent* Comp, bool bActive, bool bResetIfTrue)
{
	if (Comp == nullptr || Comp->IsPendingKill())
	{
		return;
	}
	Comp->SetActive(bActive, bResetIfTrue);
	// Auto-activation follows the requested state, so the component does not fall back to its old
	// setting when it is registered again.
	Comp->bAutoActivate = bActive;
}

void UBlueprintUtils::SetNiagaraTickWhenPaused(UObject* WorldContext, bool bTickWhenPaused)
{
	if (FNiagaraWorldManager* const Manager = FNiagaraWorldManager::Get(WorldOf(WorldContext)))
	{
		Manager->SetTickWhenPaused(bTickWhenPaused);
	}
}

void UBlueprintUtils::SetObjectDirty(UObject* Object) {}

void UBlueprintUtils::SetShapeColor(FColor Color, UShapeComponent* ComponentToSetColorOn)
{
	if (ComponentToSetColorOn != nullptr)
	{
		ComponentToSetColorOn->ShapeColor = Color;
		// The render thread draws from its own copy of the colour, so the render state has to be
		// rebuilt before the change shows.
		ComponentToSetColorOn->MarkRenderStateDirty();
	}
}

// Without a slot name, every active montage of the instance is stopped; with one, just those that
// use the slot.
void UBlueprintUtils::StopSlotAnimation(UAnimInstance* InstanceToStopOn, float InBlendOutTime, FName SlotNodeName)
{
	if (InstanceToStopOn == nullptr)
	{
		return;
	}
	if (SlotNodeName.IsNone())
	{
		InstanceToStopOn->Montage_Stop(InBlendOutTime);
		return;
	}
	for (FAnimMontageInstance* const Instance : InstanceToStopOn->MontageInstances)
	{
		// A desired weight of 0 means the montage is already blending out. It is left alone so
		// that its blend is not restarted.
		if (Instance != nullptr && Instance->Montage != nullptr && Instance->GetDesiredWeight() != 0.f &&
			Instance->IsPlaying() && Instance->Montage->IsValidSlot(SlotNodeName))
		{
			// The second argument marks the stop as an interruption, which is what montage end
			// events then report.
			Instance->Stop(FAlphaBlend(InBlendOutTime), true);
		}
	}
}

// Latent actions other than cancellable delays survive this call.
void UBlueprintUtils::StopTimelinesAndDelays(AActor* Target)
{
	if (Target != nullptr)
	{
		UKW_TimerHelpers::StopTimelines(*Target);
		CancelAllCancellableLatentActions(Target);
	}
}

void UBlueprintUtils::TickAllNiagara(UObject* WorldContext, float DeltaTime)
{
	if (FNiagaraWorldManager* const Manager = FNiagaraWorldManager::Get(WorldOf(WorldContext)))
	{
		// Runs the manager's TG_PrePhysics tick once on the game thread, with the caller's time
		// step in place of the frame's. The empty event reference means there is no completion
		// event to attach work to.
		Manager->Tick(TG_PrePhysics, DeltaTime, LEVELTICK_All, ENamedThreads::GameThread, FGraphEventRef());
	}
}

int32 UBlueprintUtils::WeightedRandomSmall(const TArray<float>& Weights)
{
	return UKW_BPHelpers::WeightedRandomSmall(Weights);
}
