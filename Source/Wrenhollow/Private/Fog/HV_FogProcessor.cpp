/*
 * Chooses which fog lights are drawn and passes their data to materials through a parameter
 * collection and a render target. Each tick takes the first local player's camera and frustum,
 * lets each listed light update its fade, and hands a limited number of slots to the nearest ones.
 * FogLightComps holds the enrolled lights and VisibleLights those with a slot. Selection must come
 * before the parameters are written, because it removes dead lights that the writer would
 * otherwise dereference.
 */
#include "Fog/HV_FogProcessor.h"

#include "Algo/IntroSort.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Fog/HV_FogLightComponent.h"
#include "HV_ConsoleVariables.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "SceneView.h"

IMPLEMENT_USTRUCT(FHV_FrustumContainer, "/Script/Wrenhollow") {}

IMPLEMENT_UCLASS(AHV_FogProcessor, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("LightTarget"), &AHV_FogProcessor::LightTarget,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("RTDataMaterialBase"), &AHV_FogProcessor::RTDataMaterialBase,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("Params"), &AHV_FogProcessor::Params,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("FogLightComps"), &AHV_FogProcessor::FogLightComps, CPF_Edit | CPF_EditConst | CPF_Transient);
	Builder.Property(TEXT("VisibleLights"), &AHV_FogProcessor::VisibleLights, CPF_Edit | CPF_EditConst | CPF_Transient);
}

namespace
{
const FName DrawCountName(TEXT("DrawCount"));

/** Position written to a slot without a light: far below anything the materials light. */
const FLinearColor EmptySlotPosition(0.f, 0.f, -1000.f, 0.f);
const FLinearColor EmptySlotParameters(0.f, 0.f, 0.f, 0.f);

UMaterialParameterCollectionInstance* FindCollectionInstance(const AActor& Actor,
															 UMaterialParameterCollection* Collection)
{
	UWorld* const World = Actor.GetWorld();
	return World != nullptr && Collection != nullptr ? World->GetParameterCollectionInstance(Collection) : nullptr;
}
} // namespace

AHV_FogProcessor::AHV_FogProcessor()
{
	PrimaryActorTick.bCanEverTick = true;
	// The names Vector0, Vector1 and so on are built once here to avoid formatting strings each
	// frame. The first MaxSlots names carry positions, the second MaxSlots carry the other
	// parameters.
	VectorParameterNames.Reserve(2 * MaxSlots);
	for (int32 Index = 0; Index < 2 * MaxSlots; ++Index)
	{
		VectorParameterNames.Add(FName(*FString::Printf(TEXT("Vector%d"), Index)));
	}
}

// The clamp keeps slot numbers inside VectorParameterNames: a console value of 0 gives 1, and one
// above MaxSlots gives MaxSlots.
int32 AHV_FogProcessor::GetLightBudget()
{
	return FMath::Clamp(CVarMaxFogLights.GetValueOnGameThread(), 1, MaxSlots);
}

void AHV_FogProcessor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);

	APlayerCameraManager* const CameraManager = UGameplayStatics::GetPlayerCameraManager(this, 0);
	UWorld* const World = GetWorld();
	ULocalPlayer* const LocalPlayer = World != nullptr ? World->GetFirstLocalPlayerFromController() : nullptr;
	// Fog lights are not updated at all without a local player, a viewport and a camera manager,
	// so the last written parameters stay.
	if (LocalPlayer == nullptr || LocalPlayer->ViewportClient == nullptr ||
		LocalPlayer->ViewportClient->Viewport == nullptr || CameraManager == nullptr)
	{
		return;
	}

	FHV_FrustumContainer Container;
	FSceneViewProjectionData ProjectionData;
	// The false leaves out the near plane. If no projection is available the container keeps its
	// default frustum and the update still runs.
	if (LocalPlayer->GetProjectionData(LocalPlayer->ViewportClient->Viewport, eSSP_FULL, ProjectionData))
	{
		GetViewFrustumBounds(Container.Frustum, ProjectionData.ComputeViewProjectionMatrix(), false);
	}
	UpdateFogLights(DeltaSeconds, CameraManager->GetCameraLocation(), Container);
}

void AHV_FogProcessor::UpdateFogLights(float DeltaSeconds, const FVector& CameraLocation,
									   const FHV_FrustumContainer& Frustum)
{
	if (UMaterialParameterCollectionInstance* const Instance = FindCollectionInstance(*this, Params))
	{
		Instance->SetScalarParameterValue(DrawCountName, float(GetLightBudget()));
	}

	// The lights are judged against a copy: a light's handlers may change the container meanwhile.
	FrustumCopy = Frustum.Frustum;
	SelectFogLights(DeltaSeconds, CameraLocation, FrustumCopy);

	UCanvas* Canvas = nullptr;
	FVector2D Size = FVector2D::ZeroVector;
	FDrawToRenderTargetContext Context;
	UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget(this, LightTarget, Canvas, Size, Context);
	// Without a target (or its resource) there is no canvas: the parameters are still written.
	if (Canvas != nullptr)
	{
		// A box outline this thick covers the target in opaque black, so nothing from the last
		// frame shows through.
		Canvas->K2_DrawBox(FVector2D::ZeroVector, Size, 10000.f, FLinearColor(0.f, 0.f, 0.f, 1.f));
	}
	WriteFogParameters();
	if (Canvas != nullptr)
	{
		Canvas->K2_DrawMaterial(RTDataMaterialBase, FVector2D::ZeroVector, Size, FVector2D::ZeroVector,
								FVector2D(1.f, 1.f), 0.f, FVector2D(0.5f, 0.5f));
	}
	// Begin and end must stay paired, so this call also runs when no canvas was obtained.
	UKismetRenderingLibrary::EndDrawCanvasToRenderTarget(this, Context);
}

// Walking backwards means a removal shifts only entries that were already checked.
void AHV_FogProcessor::PurgeDeadLights(TArray<UHV_FogLightComponent*>& Lights)
{
	for (int32 Index = Lights.Num() - 1; Index >= 0; --Index)
	{
		if (Lights[Index] == nullptr || Lights[Index]->IsPendingKill())
		{
			Lights.RemoveAt(Index);
		}
	}
}

// Updates all lights, sorts those that want drawing by distance, nearest first, and then shares
// out the slots. A light that loses its rank keeps its slot until it has faded out, so a nearer
// newcomer may have to wait. This avoids lights popping in and out.
void AHV_FogProcessor::SelectFogLights(float DeltaSeconds, const FVector& CameraLocation, const FConvexVolume& Frustum)
{
	PurgeDeadLights(FogLightComps);
	Candidates.Reset();
	// By index: a light may leave FogLightComps while it is updated.
	for (int32 Index = 0; Index < FogLightComps.Num(); ++Index)
	{
		UHV_FogLightComponent* const Light = FogLightComps[Index];
		if (Light == nullptr)
		{
			continue;
		}
		Light->UpdateFogVisibility(DeltaSeconds, Frustum, CameraLocation);
		if (Light->bWantsDraw)
		{
			Candidates.Add(Light);
		}
	}

	// Squared distances give the same order as true ones and need no square root.
	Algo::IntroSort(Candidates,
					[&CameraLocation](const UHV_FogLightComponent* A, const UHV_FogLightComponent* B)
					{
						return FVector::DistSquared(CameraLocation, A->GetComponentLocation()) <
							   FVector::DistSquared(CameraLocation, B->GetComponentLocation());
					});

	// Dead lights must go before the count is compared with the budget, or they would hold slots.
	PurgeDeadLights(VisibleLights);
	const int32 Budget = GetLightBudget();
	for (int32 Rank = 0; Rank < Candidates.Num(); ++Rank)
	{
		UHV_FogLightComponent* const Light = Candidates[Rank];
		// Read by the light's next update as its fade target. With a budget of 4, ranks 0 to 3
		// pass.
		Light->bWithinLightBudget = Rank < Budget && Light->IsVisible();
		if (Light->bFadedOut || Light->bCulled)
		{
			VisibleLights.Remove(Light);
			Light->bInVisibleLights = false;
		}
		else if (VisibleLights.Num() < Budget)
		{
			// A light that already has a slot is not added twice. When all slots are taken, this
			// branch is skipped and existing holders keep their flag.
			VisibleLights.AddUnique(Light);
			Light->bInVisibleLights = true;
		}
	}
}

// Fills each slot within the budget, using the empty values where there is no light. Slots past
// the budget are not touched, and DrawCount carries the number that were written.
void AHV_FogProcessor::WriteFogParameters()
{
	UMaterialParameterCollectionInstance* const Instance = FindCollectionInstance(*this, Params);
	if (Instance == nullptr)
	{
		return;
	}
	const int32 Budget = GetLightBudget();
	Instance->SetScalarParameterValue(DrawCountName, float(Budget));
	for (int32 Slot = 0; Slot < Budget; ++Slot)
	{
		FLinearColor Position = EmptySlotPosition;
		FLinearColor Parameters = EmptySlotParameters;
		if (Slot < VisibleLights.Num())
		{
			// Slots follow the order of VisibleLights, which is the order of admission rather than
			// of distance.
			const UHV_FogLightComponent& Light = *VisibleLights[Slot];
			const FVector Location = Light.GetComponentLocation();
			Position = FLinearColor(Location.X, Location.Y, Location.Z, 1.f);
			const float Sign = Light.InvertFogMask ? -1.f : 1.f;
			// Strength is a product of all fades, and its sign carries the inversion: opacity 0.8,
			// Fade 0.5 and DistanceFade 1 give -0.4 for an inverted light.
			Parameters = FLinearColor(Light.Opacity * Light.Fade * Sign * Light.DistanceFade, Light.GetLightRadius(),
									  Light.LightExponent, 1.f);
		}
		Instance->SetVectorParameterValue(VectorParameterNames[Slot], Position);
		Instance->SetVectorParameterValue(VectorParameterNames[Slot + MaxSlots], Parameters);
	}
}

// Called by a light when it becomes culled. Clearing the flag as well as the entry turns the
// light's fade target to 0.
void AHV_FogProcessor::RemoveVisibleLight(UHV_FogLightComponent* Light)
{
	VisibleLights.Remove(Light);
	if (Light != nullptr)
	{
		Light->bInVisibleLights = false;
	}
}
