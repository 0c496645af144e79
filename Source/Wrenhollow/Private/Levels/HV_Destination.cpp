/*
 * Lets C++ call events that Blueprints implement on an interface for teleport destinations and
 * their thumbnail renderers. The class registration declares each event with its signature, and
 * the matching Execute function sends the call through ProcessImplementableEvent by name. Each
 * Execute function accepts a null object: it then does nothing or returns an empty value.
 */
#include "Levels/HV_Destination.h"

#include "GameFramework/Actor.h"
#include "Levels/HV_LocationData.h"

namespace
{
using FRenderer = TScriptInterface<IHV_Destination>;
// The names are built once and reused for each call. Each must match the text of an event
// registered below, because the event is found by name and the compiler cannot check the pair.
const FName NAME_GetAltThumbnailRenderer(TEXT("GetAltThumbnailRenderer"));
const FName NAME_GetLocationData(TEXT("GetLocationData"));
const FName NAME_GetThumbnailRenderer(TEXT("GetThumbnailRenderer"));
const FName NAME_IsRenderer(TEXT("IsRenderer"));
const FName NAME_ReceiveTeleport(TEXT("ReceiveTeleport"));
const FName NAME_SetAltThumbnailRenderer(TEXT("SetAltThumbnailRenderer"));
const FName NAME_SetThumbnailRenderer(TEXT("SetThumbnailRenderer"));
const FName NAME_UpdateTeleportTransform(TEXT("UpdateTeleportTransform"));
} // namespace

IMPLEMENT_UCLASS(UHV_Destination, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
	Builder.Event<FRenderer()>(TEXT("GetAltThumbnailRenderer"),
							   FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent);
	Builder.Event<UHV_LocationData*()>(TEXT("GetLocationData"),
									   FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent);
	Builder.Event<FRenderer()>(TEXT("GetThumbnailRenderer"), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent);
	Builder.Event<bool()>(TEXT("IsRenderer"), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent);
	// The parameter names are listed in the order of the signature: Actor for the AActor*, Mode
	// for the FName.
	Builder.Event<void(AActor*, FName)>(TEXT("ReceiveTeleport"),
										FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent,
										{TEXT("Actor"), TEXT("Mode")});
	Builder.Event<void(const FRenderer&)>(
		TEXT("SetAltThumbnailRenderer"), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent, {TEXT("Renderer")});
	Builder.Event<void(const FRenderer&)>(
		TEXT("SetThumbnailRenderer"), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent, {TEXT("Renderer")});
	Builder.Event<void()>(TEXT("UpdateTeleportTransform"), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent);
}

FRenderer IHV_Destination::Execute_GetAltThumbnailRenderer(UObject* Object)
{
	// A null object and the default handed to the event call give the same empty interface, so a
	// caller needs just one check on the result.
	return Object != nullptr ? ProcessImplementableEvent<FRenderer>(Object, NAME_GetAltThumbnailRenderer, FRenderer())
							 : FRenderer();
}

UHV_LocationData* IHV_Destination::Execute_GetLocationData(UObject* Object)
{
	return Object != nullptr ? ProcessImplementableEvent<UHV_LocationData*>(Object, NAME_GetLocationData, nullptr)
							 : nullptr;
}

FRenderer IHV_Destination::Execute_GetThumbnailRenderer(UObject* Object)
{
	return Object != nullptr ? ProcessImplementableEvent<FRenderer>(Object, NAME_GetThumbnailRenderer, FRenderer())
							 : FRenderer();
}

bool IHV_Destination::Execute_IsRenderer(UObject* Object)
{
	// The null test comes first and short-circuits, so a null object reads as not being a
	// renderer.
	return Object != nullptr && ProcessImplementableEvent<bool>(Object, NAME_IsRenderer, false);
}

void IHV_Destination::Execute_ReceiveTeleport(UObject* Object, AActor* Actor, FName Mode)
{
	if (Object != nullptr)
	{
		// The template arguments are spelled out, return type first, and must agree with the
		// signature registered for this event; Actor is passed on without a null check.
		ProcessImplementableEvent<void, AActor*, FName>(Object, NAME_ReceiveTeleport, Actor, Mode);
	}
}

void IHV_Destination::Execute_SetAltThumbnailRenderer(UObject* Object, const FRenderer& Renderer)
{
	if (Object != nullptr)
	{
		ProcessImplementableEvent<void, const FRenderer&>(Object, NAME_SetAltThumbnailRenderer, Renderer);
	}
}

void IHV_Destination::Execute_SetThumbnailRenderer(UObject* Object, const FRenderer& Renderer)
{
	if (Object != nullptr)
	{
		ProcessImplementableEvent<void, const FRenderer&>(Object, NAME_SetThumbnailRenderer, Renderer);
	}
}

void IHV_Destination::Execute_UpdateTeleportTransform(UObject* Object)
{
	if (Object != nullptr)
	{
		ProcessImplementableEvent<void>(Object, NAME_UpdateTeleportTransform);
	}
}
