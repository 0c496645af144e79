#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

IMPLEMENT_UENUM_NAMESPACED(EAttachLocation, "/Script/Engine")
{
	Builder.Entry(TEXT("KeepRelativeOffset"), EAttachLocation::KeepRelativeOffset);
	Builder.Entry(TEXT("KeepWorldPosition"), EAttachLocation::KeepWorldPosition);
	Builder.Entry(TEXT("SnapToTarget"), EAttachLocation::SnapToTarget);
	Builder.Entry(TEXT("SnapToTargetIncludingScale"), EAttachLocation::SnapToTargetIncludingScale);
}

namespace
{
UAudioComponent* StartSound(UObject* Outer, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier,
							float StartTime, bool bAutoDestroy)
{
	UAudioComponent* const Component = NewObject<UAudioComponent>(Outer);
	Component->Sound = Sound;
	Component->VolumeMultiplier = VolumeMultiplier;
	Component->PitchMultiplier = PitchMultiplier;
	Component->bAutoDestroy = bAutoDestroy;
	Component->Play(StartTime);
	return Component;
}
} // namespace

UAudioComponent* UGameplayStatics::SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
													  FName AttachPointName, FVector Location, FRotator Rotation,
													  EAttachLocation::Type LocationType,
													  bool bStopWhenAttachedToDestroyed, float VolumeMultiplier,
													  float PitchMultiplier, float StartTime, bool bAutoDestroy)
{
	if (Sound == nullptr || AttachToComponent == nullptr)
	{
		return nullptr;
	}
	AActor* const Owner = AttachToComponent->GetOwner();
	UObject* const Outer = Owner != nullptr ? static_cast<UObject*>(Owner) : AttachToComponent;
	UAudioComponent* const Component =
		StartSound(Outer, Sound, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
	Component->bStopWhenOwnerDestroyed = bStopWhenAttachedToDestroyed;
	if (LocationType == EAttachLocation::KeepWorldPosition)
	{
		Component->SetWorldLocationAndRotation(Location, Rotation);
		Component->AttachToComponent(AttachToComponent, FAttachmentTransformRules::KeepWorldTransform, AttachPointName);
	}
	else
	{
		Component->AttachToComponent(AttachToComponent, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
									 AttachPointName);
		Component->SetRelativeLocationAndRotation(Location, Rotation);
	}
	return Component;
}

UAudioComponent* UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
														FVector Location, FRotator Rotation, float VolumeMultiplier,
														float PitchMultiplier, float StartTime, bool bAutoDestroy)
{
	UWorld* const World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject,
																				  EGetWorldErrorMode::LogAndReturnNull)
											 : nullptr;
	if (Sound == nullptr || World == nullptr)
	{
		return nullptr;
	}
	UAudioComponent* const Component =
		StartSound(World->GetWorldSettings(), Sound, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
	Component->SetWorldLocationAndRotation(Location, Rotation);
	return Component;
}
