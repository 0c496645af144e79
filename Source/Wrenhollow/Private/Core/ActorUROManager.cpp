/*
 * Lowers an actor's tick rate as the player gets further away, and optionally takes part in the
 * game mode's budgeted updates. BeginPlay gives each manager one of 20 frame slots, and
 * TickComponent re-evaluates distance only when its own counter reaches that slot, which spreads
 * the work over frames. ChooseLayer turns distance and visibility into an index into UROLayers,
 * and ApplyTickRate pushes that layer's interval to the owner, its character parts and the centre
 * mesh. Budgeted managers register in a game mode pool, which fires BudgetedUpdate unless the
 * manager is marked critical and fires it itself.
 */
#include "Core/ActorUROManager.h"

#include "Components/SceneComponent.h"
#include "ConvexVolume.h"
#include "Components/SkeletalMeshComponent.h"
#include "Core/HV_GameModeCore.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "SceneView.h"
#include "UnrealClient.h"

namespace
{
// Both the slot hand-out and the per-manager counter wrap at this value, so they must share it: a
// slot beyond the counter's range would never come up.
constexpr int32 UROFrameSlots = 20;
const TCHAR* const UROCenterTag = TEXT("UROCenter");
} // namespace

int32 UActorUROManager::NextUROIndex = 0;

IMPLEMENT_USTRUCT(FUROLayer, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Distance"), &FUROLayer::Distance, CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("TickRate"), &FUROLayer::TickRate, CPF_Edit | CPF_DisableEditOnInstance);
}

IMPLEMENT_UCLASS(UActorUROManager, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("DisableURO"), &UActorUROManager::DisableURO, FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("EnableURO"), &UActorUROManager::EnableURO, FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("GetCurrentUROIndex"), &UActorUROManager::GetCurrentUROIndex,
					 FUNC_BlueprintCallable | FUNC_Final | FUNC_Const);
	Builder.Property(TEXT("UROLayers"), &UActorUROManager::UROLayers, CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("CurrentUROLOD"), &UActorUROManager::CurrentUROLOD,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MyUROIndex"), &UActorUROManager::MyUROIndex, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("bUROIsDisabled"), &UActorUROManager::bUROIsDisabled,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bEnableFrustumUROBias"), &UActorUROManager::bEnableFrustumUROBias,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("FrustumUROBias"), &UActorUROManager::FrustumUROBias,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("FrameCounter"), &UActorUROManager::FrameCounter,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("UpdateFrame"), &UActorUROManager::UpdateFrame,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bEnableUpdateBudgeting"), &UActorUROManager::bEnableUpdateBudgeting,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("UpdateBudgetingPool"), &UActorUROManager::UpdateBudgetingPool,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BudgetedUpdate"), &UActorUROManager::BudgetedUpdate, CPF_BlueprintAssignable);
	Builder.Property(TEXT("bBudgetingCurrentlyCritical"), &UActorUROManager::bBudgetingCurrentlyCritical,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("UROCenterComp"), &UActorUROManager::UROCenterComp);
}

UActorUROManager::UActorUROManager()
{
	PrimaryComponentTick.bCanEverTick = true;
	// ChooseLayer takes the first entry whose distance exceeds the player's, so entries must run
	// from near to far. At 3000 units the 2000 entry fails and the 5000 one matches, giving a 0.03
	// s interval; 0 means every frame.
	UROLayers = {{2000.0f, 0.0f}, {5000.0f, 0.03f}, {10000.0f, 0.07f}, {25000.0f, 0.2f}, {50000.0f, 0.5f}};
}

void UActorUROManager::DisableURO()
{
	bUROIsDisabled = true;
	if (AActor* const Owner = GetOwner())
	{
		Owner->SetActorTickInterval(0.0f);
	}
	SetCharacterPartsTickInterval(0.0f);
}

void UActorUROManager::EnableURO()
{
	bUROIsDisabled = false;
}

int32 UActorUROManager::GetCurrentUROIndex() const
{
	return CurrentUROLOD;
}

FVector UActorUROManager::GetUROCenterLocation() const
{
	// The tagged component wins; without it the owner's root is used, and without a root the world
	// origin.
	if (UROCenterComp != nullptr)
	{
		return UROCenterComp->GetComponentLocation();
	}
	const AActor* const Owner = GetOwner();
	const USceneComponent* const Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

bool UActorUROManager::IsInViewFrustum() const
{
	// The view is built as the engine builds it for drawing the first local
	// player's viewport; a headless game has none, so its actors count as out of view.
	const UWorld* const World = GetWorld();
	ULocalPlayer* const Player = World != nullptr ? World->GetFirstLocalPlayerFromController() : nullptr;
	const UGameViewportClient* const Client = Player != nullptr ? Player->ViewportClient : nullptr;
	FViewport* const Viewport = Client != nullptr ? Client->Viewport : nullptr;
	if (Viewport == nullptr)
	{
		return false;
	}
	FSceneViewFamilyContext ViewFamily(
		FSceneViewFamily::ConstructionValues(Viewport, World->Scene, Client->EngineShowFlags)
			.SetWorldTimes(World->GetTimeSeconds(), World->GetDeltaSeconds(), World->GetRealTimeSeconds())
			.SetRealtimeUpdate(Client->IsRealtime()));
	FVector ViewLocation;
	FRotator ViewRotation;
	const FSceneView* const View = Player->CalcSceneView(&ViewFamily, ViewLocation, ViewRotation, Viewport);
	if (View == nullptr)
	{
		return false;
	}
	FConvexVolume Frustum;
	GetViewFrustumBounds(Frustum, View->ViewMatrices.GetViewProjectionMatrix(), false);
	const AActor* const Owner = GetOwner();
	const FBox Bounds = Owner != nullptr ? Owner->GetComponentsBoundingBox(false) : FBox(ForceInit);
	const FVector Diagonal = Bounds.IsValid ? Bounds.Max - Bounds.Min : FVector::ZeroVector;
	// A quarter of the squared diagonal under the root is half the diagonal: a 60 by 80 by 0 box
	// has a diagonal of 100 and gives radius 50. The sphere sits on the URO centre, not the box
	// centre.
	return Frustum.IntersectSphere(GetUROCenterLocation(), FMath::Sqrt((Diagonal | Diagonal) * 0.25f));
}

AHV_GameModeCore* UActorUROManager::GetBudgetingGameMode() const
{
	const UWorld* const World = GetWorld();
	// The game mode exists only on the server, so on network clients this is null and budgeting is
	// skipped.
	return World != nullptr ? World->GetAuthGameMode<AHV_GameModeCore>() : nullptr;
}

void UActorUROManager::BeginPlay()
{
	Super::BeginPlay();
	// Slots are dealt round-robin from 0 to 19; the twenty-first manager shares slot 0 with the
	// first.
	MyUROIndex = NextUROIndex;
	NextUROIndex = (NextUROIndex + 1) % UROFrameSlots;
	if (const AActor* const Owner = GetOwner())
	{
		const TArray<UActorComponent*> Centres =
			Owner->GetComponentsByTag(USceneComponent::StaticClass(), UROCenterTag);
		if (Centres.Num() > 0)
		{
			UROCenterComp = Cast<USceneComponent>(Centres[0]);
		}
	}
	if (bEnableUpdateBudgeting)
	{
		if (AHV_GameModeCore* const GameMode = GetBudgetingGameMode())
		{
			GameMode->RegisterBudgetedComponent(this);
		}
	}
}

void UActorUROManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (bEnableUpdateBudgeting)
	{
		if (AHV_GameModeCore* const GameMode = GetBudgetingGameMode())
		{
			GameMode->UnregisterBudgetedComponent(this);
		}
	}
}

void UActorUROManager::TickComponent(float DeltaTime, ELevelTick TickType,
									 FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// A critical manager gets its update on every tick with the plain frame delta. The game mode's
	// pool pass skips such members, so the event does not fire twice.
	if (bEnableUpdateBudgeting && bBudgetingCurrentlyCritical)
	{
		BudgetedUpdate.Broadcast(DeltaTime);
	}
	// Counts this manager's own ticks: with MyUROIndex 3 the work below runs when the counter is
	// 3, once in 20 ticks.
	FrameCounter = (FrameCounter + 1) % UROFrameSlots;
	if (FrameCounter != MyUROIndex)
	{
		UpdateFrame = false;
		return;
	}
	if (bUROIsDisabled)
	{
		return;
	}
	UpdateFrame = true;
	const ACharacter* const Player = UGameplayStatics::GetPlayerCharacter(this, 0);
	if (Player == nullptr)
	{
		return;
	}
	const USceneComponent* const PlayerRoot = Player->GetRootComponent();
	const int32 OldLayer = CurrentUROLOD;
	CurrentUROLOD = ChooseLayer(PlayerRoot != nullptr ? PlayerRoot->GetComponentLocation() : FVector::ZeroVector);
	// Intervals are written only on a layer change. With no layers ChooseLayer returns the old
	// index, so the array is never indexed while empty.
	if (CurrentUROLOD != OldLayer)
	{
		ApplyTickRate(UROLayers[CurrentUROLOD].TickRate);
	}
}

int32 UActorUROManager::ChooseLayer(const FVector& PlayerLocation) const
{
	if (UROLayers.IsEmpty())
	{
		return CurrentUROLOD;
	}
	const float Distance = FVector::Dist(PlayerLocation, GetUROCenterLocation());
	int32 Layer = CurrentUROLOD;
	for (int32 Index = 0; Index < UROLayers.Num(); ++Index)
	{
		// The comparison is strict: a distance of exactly 2000 passes the 2000 entry and lands in
		// the next. Beyond the last entry nothing matches and the current layer stands.
		if (UROLayers[Index].Distance > Distance)
		{
			Layer = Index;
			break;
		}
	}
	if (bEnableFrustumUROBias && !IsInViewFrustum())
	{
		// A negative bias counts as 0, so leaving the view never picks a nearer layer. With five
		// layers, layer 3 and bias 2 give 5, which is cut to 4.
		Layer = FMath::Min(Layer + FMath::Max(FrustumUROBias, 0), UROLayers.Num() - 1);
	}
	// Guards the case where the unchanged CurrentUROLOD lies outside the list; the caller indexes
	// UROLayers with the result.
	return FMath::Clamp(Layer, 0, UROLayers.Num() - 1);
}

void UActorUROManager::ApplyTickRate(float Rate) const
{
	if (AActor* const Owner = GetOwner())
	{
		// Besides the interval, this resets the running cooldown, so a new rate takes hold at once
		// instead of after the old interval has run out.
		Owner->PrimaryActorTick.UpdateTickIntervalAndCoolDown(Rate);
	}
	SetCharacterPartsTickInterval(Rate);
	if (USkeletalMeshComponent* const Mesh = Cast<USkeletalMeshComponent>(UROCenterComp))
	{
		Mesh->SetComponentTickInterval(Rate);
	}
}

void UActorUROManager::SetCharacterPartsTickInterval(float Rate) const
{
	const ACharacter* const Character = Cast<ACharacter>(GetOwner());
	if (Character == nullptr)
	{
		return;
	}
	if (USkeletalMeshComponent* const Mesh = Character->GetMesh())
	{
		Mesh->SetComponentTickInterval(Rate);
	}
	if (UCharacterMovementComponent* const Movement = Character->GetCharacterMovement())
	{
		Movement->SetComponentTickInterval(Rate);
	}
}
