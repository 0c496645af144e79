// UKW_BPHelpers: engine and component settings scripts cannot reach otherwise.
#include "KW_BPHelpers.h"

#include "AudioDevice.h"
#include "AudioDeviceManager.h"
#include "Components/ActorComponent.h"
#include "Components/LightComponent.h"
#include "Components/SceneComponent.h"
#include "ContentStreaming.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/App.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Sound/SoundSubmix.h"

namespace
{
/** Hands every audio device Submix's current output volume, wet and dry levels. */
void ApplySubmixLevels(USoundSubmix& Submix)
{
	// A submix's level fields and the levels its audio devices play with are separate, so a
	// changed field has to be pushed. Without a device manager the asset keeps the new value and
	// nothing is pushed.
	FAudioDeviceManager* const DeviceManager = FAudioDeviceManager::Get();
	if (DeviceManager == nullptr)
	{
		return;
	}
	// The device call takes all three levels at once, so a change to one resends the stored values
	// of the other two.
	DeviceManager->IterateOverAllDevices(
		[&Submix](Audio::FDeviceId, FAudioDevice* Device)
		{ Device->SetSubmixWetDryLevel(&Submix, Submix.OutputVolume, Submix.WetLevel, Submix.DryLevel); });
}
} // namespace

// Returns 0 when there is no engine, so 0 should not be taken for a gamma that was set.
float UKW_BPHelpers::GetEngineGlobalGamma()
{
	return GEngine != nullptr ? GEngine->DisplayGamma : 0.f;
}

void UKW_BPHelpers::SetEngineGlobalGamma(const float NewGamma)
{
	if (GEngine != nullptr)
	{
		GEngine->DisplayGamma = NewGamma;
	}
}

void UKW_BPHelpers::KW_SetUnfocusedVolumeMultiplier(float Vol)
{
	FApp::SetUnfocusedVolumeMultiplier(Vol);
}

// A null light gives 0, the same value as a light with no draw distance limit.
float UKW_BPHelpers::GetLightMaxDrawDistance(ULightComponent* Light)
{
	return Light != nullptr ? Light->MaxDrawDistance : 0.f;
}

void UKW_BPHelpers::SetLightMaxDrawDistance(ULightComponent* Light, float Distance)
{
	if (Light != nullptr)
	{
		Light->MaxDrawDistance = Distance;
	}
}

float UKW_BPHelpers::GetLightMaxDrawDistanceFade(ULightComponent* Light)
{
	return Light != nullptr ? Light->MaxDistanceFadeRange : 0.f;
}

void UKW_BPHelpers::SetLightMaxDrawDistanceFade(ULightComponent* Light, float Fade)
{
	if (Light != nullptr)
	{
		Light->MaxDistanceFadeRange = Fade;
	}
}

bool UKW_BPHelpers::GetIsNavigationRelevant(UActorComponent* Component)
{
	return Component != nullptr && Component->CanEverAffectNavigation();
}

void UKW_BPHelpers::SetIsNavigationRelevant(UActorComponent* Component, bool bRelevant)
{
	if (Component != nullptr)
	{
		Component->SetCanEverAffectNavigation(bRelevant);
	}
}

// A null component gives 0; otherwise the id is cast to the signed type this function returns.
int32 UKW_BPHelpers::GetCustomLinkID(UNavLinkCustomComponent* Comp)
{
	return Comp != nullptr ? static_cast<int32>(Comp->GetLinkId()) : 0;
}

void UKW_BPHelpers::SetBlockDetectionParams(UPathFollowingComponent* Comp, float DistanceThreshold, float Interval,
											int32 NumSamples)
{
	if (Comp != nullptr)
	{
		Comp->SetBlockDetection(DistanceThreshold, Interval, NumSamples);
	}
}

// Writes the velocity field alone; no component is moved by it. Children keep their own value
// unless bSetOnAllChildren is set.
void UKW_BPHelpers::SetComponentVelocity(USceneComponent* Component, FVector Velocity, bool bSetOnAllChildren)
{
	if (Component == nullptr)
	{
		return;
	}
	Component->ComponentVelocity = Velocity;
	if (!bSetOnAllChildren)
	{
		return;
	}
	TArray<USceneComponent*> Descendants;
	// The true argument asks for descendants at every depth, so grandchildren receive the velocity
	// as well as direct children.
	Component->GetChildrenComponents(true, Descendants);
	for (USceneComponent* const Descendant : Descendants)
	{
		if (Descendant != nullptr)
		{
			Descendant->ComponentVelocity = Velocity;
		}
	}
}

// The flag marks the object as not to be saved. It is added to the flags already set, and there is
// no counterpart here that clears it.
void UKW_BPHelpers::SetObjectTransient(UObject* Object)
{
	if (Object != nullptr)
	{
		Object->SetFlags(RF_Transient);
	}
}

void UKW_BPHelpers::RefreshTextureProps(UTexture2D* Texture)
{
	if (Texture != nullptr)
	{
		// Rebuilds the render resource so that properties changed on the texture take effect, then
		// marks the package as having unsaved changes.
		Texture->UpdateResource();
		Texture->MarkPackageDirty();
	}
}

void UKW_BPHelpers::SetAspectRatioAxisConstraint(UObject* WorldContextObject,
												 TEnumAsByte<EAspectRatioAxisConstraint> Constraint)
{
	// The engine pointer is tested before the lookup through it, and ReturnNull makes a context
	// object without a world a quiet no-op. The constraint then goes to the first local player
	// alone, so other split-screen players keep theirs.
	const UWorld* const World =
		WorldContextObject != nullptr && GEngine != nullptr
			? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
			: nullptr;
	if (ULocalPlayer* const LocalPlayer = World != nullptr ? World->GetFirstLocalPlayerFromController() : nullptr)
	{
		LocalPlayer->AspectRatioAxisConstraint = Constraint;
	}
}

// Derives the screen size streaming expects from the width and field of view. A width of 1920 at
// 90 degrees gives 1920 / tan(45) = 1920; at 60 degrees it gives 1920 / tan(30), about 3326. FOV
// has to lie above 0 and below 180, because the tangent is 0 at the lower end.
void UKW_BPHelpers::AddViewOriginToStreaming(const FVector& ViewOrigin, float ScreenWidth, float FOV, float BoostFactor,
											 bool bOverrideLocation, float Duration, AActor* ActorToBoost)
{
	// FOV is the full angle in degrees: the screen size divides by the tangent of its half.
	const float FOVScreenSize = ScreenWidth / FMath::Tan(FOV * PI / 360.f);
	IStreamingManager::Get().AddViewInformation(ViewOrigin, ScreenWidth, FOVScreenSize, BoostFactor, bOverrideLocation,
												Duration, ActorToBoost);
}

// Sets the spring's previous target and leaves its velocity untouched; a caller that wants the
// spring at rest must also set the velocity to 0.
void UKW_BPHelpers::SetFFloatSpringValue(FFloatSpringState& Cur, float State)
{
	Cur.PrevTarget = State;
}

void UKW_BPHelpers::SetFFloatSpringVelocity(FFloatSpringState& Cur, float Velocity)
{
	Cur.Velocity = Velocity;
}

void UKW_BPHelpers::SetSubmixDry(USoundSubmix* Submix, float Dry)
{
	if (Submix != nullptr)
	{
		// The field must be written first, because ApplySubmixLevels reads the levels back from
		// the submix.
		Submix->DryLevel = Dry;
		ApplySubmixLevels(*Submix);
	}
}

void UKW_BPHelpers::SetSubmixWet(USoundSubmix* Submix, float Wet)
{
	if (Submix != nullptr)
	{
		Submix->WetLevel = Wet;
		ApplySubmixLevels(*Submix);
	}
}

void UKW_BPHelpers::MarkObjectDirty(UObject* Object) {}

void UKW_BPHelpers::SetComponentTickInEditor(UActorComponent* Target, bool bTickInEditor) {}
