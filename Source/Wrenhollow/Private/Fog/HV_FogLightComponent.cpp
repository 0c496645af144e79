/*
 * Keeps one fog light's fade and culling state and enrols it with the first fog processor in the
 * world. The processor calls UpdateFogVisibility, then ranks the lights and sets
 * bWithinLightBudget and bInVisibleLights. Those flags steer the fade on the following update, so
 * selection and fading trail each other by one update.
 */
#include "Fog/HV_FogLightComponent.h"

#include "ConvexVolume.h"
#include "Engine/World.h"
#include "Fog/HV_FogProcessor.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UHV_FogLightComponent, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Event<void()>(TEXT("SyncProperties"));
	Builder.Property(TEXT("OwningProcessor"), &UHV_FogLightComponent::OwningProcessor, CPF_Transient);
	Builder.Property(TEXT("MaxDrawDist"), &UHV_FogLightComponent::MaxDrawDist, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LightExponent"), &UHV_FogLightComponent::LightExponent, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Fade"), &UHV_FogLightComponent::Fade, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Opacity"), &UHV_FogLightComponent::Opacity, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("InvertFogMask"), &UHV_FogLightComponent::InvertFogMask, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
/** Below this the light is too faint to draw. */
constexpr float FaintLimit = 0.001f;
/** Fade per second: a full fade takes 0.5 s. */
constexpr float FadeSpeed = 2.f;
} // namespace

UHV_FogLightComponent::UHV_FogLightComponent()
{
	// The component needs no tick of its own, as the processor updates the lights on its list.
	PrimaryComponentTick.bCanEverTick = false;
	SetRenderInMainPass(false);
}

void UHV_FogLightComponent::SyncProperties()
{
	ProcessImplementableEvent<void>(this, TEXT("SyncProperties"));
}

// Only the X scale counts, so a non-uniform scale does not alter the radius through Y or Z.
float UHV_FogLightComponent::GetLightRadius() const
{
	return GetComponentScale().X * BaseRadius;
}

bool UHV_FogLightComponent::IsInFrustum(const FConvexVolume& Frustum) const
{
	return Frustum.IntersectSphere(GetComponentLocation(), Bounds.SphereRadius);
}

// Fades the light out over the last two radii before MaxDrawDist. With MaxDrawDist 1000 and radius
// 100 the fade starts at 800, so a distance of 900 gives 0.5.
void UHV_FogLightComponent::UpdateDistanceFade(float Distance)
{
	const float Radius = GetLightRadius();
	const float FadeStart = MaxDrawDist - 2.f * Radius;
	const float FadeEnd = MaxDrawDist;
	float Alpha = 0.f;
	// A zero radius leaves no fade range; the light then switches off at MaxDrawDist instead of
	// dividing by zero.
	if (FMath::Abs(FadeEnd - FadeStart) <= 1.e-8f)
	{
		Alpha = Distance >= FadeEnd ? 1.f : 0.f;
	}
	else
	{
		Alpha = (Distance - FadeStart) / (FadeEnd - FadeStart);
	}
	DistanceFade = 1.f - FMath::Clamp(Alpha, 0.f, 1.f);
}

bool UHV_FogLightComponent::ShouldCull(const FConvexVolume& Frustum, float Distance) const
{
	const AActor* const Owner = GetOwner();
	return !IsVisible() || Opacity <= FaintLimit || (Owner != nullptr && Owner->IsHidden()) || Distance > MaxDrawDist ||
		   !IsInFrustum(Frustum);
}

void UHV_FogLightComponent::UpdateFogVisibility(float DeltaSeconds, const FConvexVolume& Frustum,
												const FVector& CameraLocation)
{
	const float Distance = FVector::Dist(GetComponentLocation(), CameraLocation);
	UpdateDistanceFade(Distance);

	if (ShouldCull(Frustum, Distance))
	{
		Fade = 0.f;
		bFadedOut = true;
		bWantsDraw = false;
		bWithinLightBudget = false;
		// The processor is told only on the change to culled, not on each update spent culled.
		if (!bCulled)
		{
			bCulled = true;
			if (OwningProcessor != nullptr)
			{
				OwningProcessor->RemoveVisibleLight(this);
			}
		}
	}
	else if (bCulled)
	{
		bCulled = false;
		// Starting from 1 keeps the returning light from counting as faded out, so it can win a
		// slot in this same selection.
		Fade = 1.f;
	}

	// A light fades in only while it is both near enough in rank and holding a slot. At 0.1 s per
	// update, Fade moves by 0.2.
	const float FadeTarget = bWithinLightBudget && bInVisibleLights ? 1.f : 0.f;
	Fade = FMath::FInterpConstantTo(Fade, FadeTarget, DeltaSeconds, FadeSpeed);
	// A light within the budget counts as not faded out even at Fade 0. Without that it could
	// never gain a slot and begin to fade in.
	if (Fade * Opacity * DistanceFade >= FaintLimit || bWithinLightBudget)
	{
		bFadedOut = false;
	}
	else
	{
		Fade = 0.f;
		bFadedOut = true;
	}
	bWantsDraw = Opacity * DistanceFade > FaintLimit;
}

// Runs on creation and again at begin play, because a processor may not exist the first time.
// AddUnique makes the repeat harmless.
void UHV_FogLightComponent::RegisterWithProcessor()
{
	UWorld* const World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	TArray<AActor*> Processors;
	UGameplayStatics::GetAllActorsOfClass(World, AHV_FogProcessor::StaticClass(), Processors);
	if (Processors.Num() == 0)
	{
		return;
	}
	OwningProcessor = static_cast<AHV_FogProcessor*>(Processors[0]);
	OwningProcessor->FogLightComps.AddUnique(this);
}

// A hidden light leaves both processor lists at once, without fading. When shown again it rejoins
// FogLightComps only, and must win its slot through selection.
void UHV_FogLightComponent::HandleVisibilityChanged()
{
	if (OwningProcessor == nullptr)
	{
		return;
	}
	if (IsVisible())
	{
		OwningProcessor->FogLightComps.AddUnique(this);
		Fade = 1.f;
		return;
	}
	OwningProcessor->FogLightComps.Remove(this);
	OwningProcessor->VisibleLights.Remove(this);
}

void UHV_FogLightComponent::OnRegister()
{
	Super::OnRegister();
	SyncProperties();
}

void UHV_FogLightComponent::BeginPlay()
{
	Super::BeginPlay();
	RegisterWithProcessor();
}

void UHV_FogLightComponent::DestroyComponent(bool bPromoteChildren)
{
	// The light leaves both lists before destruction so that the processor does not keep a pointer
	// to it.
	if (OwningProcessor != nullptr)
	{
		OwningProcessor->FogLightComps.Remove(this);
		OwningProcessor->VisibleLights.Remove(this);
	}
	Super::DestroyComponent(bPromoteChildren);
}

void UHV_FogLightComponent::OnComponentCreated()
{
	RegisterWithProcessor();
	Super::OnComponentCreated();
}

void UHV_FogLightComponent::OnVisibilityChanged()
{
	Super::OnVisibilityChanged();
	HandleVisibilityChanged();
}

void UHV_FogLightComponent::OnHiddenInGameChanged()
{
	Super::OnHiddenInGameChanged();
	HandleVisibilityChanged();
}
