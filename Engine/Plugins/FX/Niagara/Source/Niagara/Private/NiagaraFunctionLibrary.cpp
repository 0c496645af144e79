/*
 * Creates effect components at run time, attached to another component or placed freely. Both
 * spawn functions resolve a world, build an unregistered component with MakeEffect, place it, and
 * only then call StartEffect to register and activate it. That order means the component is
 * already in position when it registers. Both return null when the system or the world cannot be
 * had.
 */
#include "NiagaraFunctionLibrary.h"

#include "Components/AttachLocation.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"

IMPLEMENT_UCLASS(UNiagaraFunctionLibrary, "/Script/Niagara")
{
	using ThisClass = UNiagaraFunctionLibrary;
	Builder.Function(TEXT("SpawnSystemAttached"), &ThisClass::SpawnSystemAttached, FUNC_BlueprintCallable,
					 {TEXT("SystemTemplate"), TEXT("AttachToComponent"), TEXT("AttachPointName"), TEXT("Location"),
					  TEXT("Rotation"), TEXT("LocationType"), TEXT("bAutoDestroy"), TEXT("bAutoActivate")});
	Builder.Function(TEXT("SpawnSystemAtLocation"), &ThisClass::SpawnSystemAtLocation, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("SystemTemplate"), TEXT("Location"), TEXT("Rotation"),
					  TEXT("Scale"), TEXT("bAutoDestroy"), TEXT("bAutoActivate")});
}

namespace
{
/** A component of System inside Outer, not yet registered. */
UNiagaraComponent* MakeEffect(UObject* Outer, UNiagaraSystem* System, bool bAutoDestroy, bool bAutoActivate)
{
	UNiagaraComponent* const Component = NewObject<UNiagaraComponent>(Outer);
	// The asset must be set before StartEffect, because Activate does nothing without one. The new
	// component is not active yet, so this does not start it.
	Component->SetAsset(System);
	Component->bAutoDestroy = bAutoDestroy;
	// Replaces the true set by the component's constructor, so a caller can spawn an effect and
	// activate it later.
	Component->bAutoActivate = bAutoActivate;
	return Component;
}

/** Registers the component with World and starts it when it should start on its own. */
void StartEffect(UNiagaraComponent* Component, UWorld* World)
{
	// Registration comes first: it runs OnRegister, which adds the component to the world's
	// Niagara manager.
	Component->RegisterComponentWithWorld(World);
	if (Component->bAutoActivate)
	{
		Component->Activate(true);
	}
}
} // namespace

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate,
																USceneComponent* AttachToComponent,
																FName AttachPointName, FVector Location,
																FRotator Rotation, EAttachLocation::Type LocationType,
																bool bAutoDestroy, bool bAutoActivate)
{
	UWorld* const World = AttachToComponent != nullptr ? AttachToComponent->GetWorld() : nullptr;
	if (SystemTemplate == nullptr || World == nullptr)
	{
		return nullptr;
	}
	AActor* const Owner = AttachToComponent->GetOwner();
	// The effect belongs to the actor that owns the target component; a component without an owner
	// falls back to the world as outer.
	UObject* const Outer = Owner != nullptr ? static_cast<UObject*>(Owner) : static_cast<UObject*>(World);
	UNiagaraComponent* const Component = MakeEffect(Outer, SystemTemplate, bAutoDestroy, bAutoActivate);
	AttachLocation::AttachWithLocation(Component, AttachToComponent, AttachPointName, Location, Rotation, LocationType);
	StartEffect(Component, World);
	return Component;
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(const UObject* WorldContextObject,
																  UNiagaraSystem* SystemTemplate, FVector Location,
																  FRotator Rotation, FVector Scale, bool bAutoDestroy,
																  bool bAutoActivate)
{
	// The engine and the template are checked first, so a missing template returns null without a
	// world lookup or its logged error.
	UWorld* const World =
		GEngine != nullptr && SystemTemplate != nullptr
			? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			: nullptr;
	AWorldSettings* const Settings = World != nullptr ? World->GetWorldSettings() : nullptr;
	if (Settings == nullptr)
	{
		return nullptr;
	}
	// A free effect has no actor of its own, so the world settings actor serves as its outer,
	// which is why missing settings end the spawn.
	UNiagaraComponent* const Component = MakeEffect(Settings, SystemTemplate, bAutoDestroy, bAutoActivate);
	// The component is not attached to anything, so this transform is its final world placement,
	// scale included.
	Component->SetWorldTransform(FTransform(Rotation, Location, Scale));
	StartEffect(Component, World);
	return Component;
}
