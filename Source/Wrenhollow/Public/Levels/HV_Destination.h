#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "UObject/ScriptInterface.h"

class AActor;
class UHV_LocationData;

/**
 * An actor that can be travelled to: menus and teleport code ask it for its
 * location data and its thumbnail renderers and have it perform the
 * teleport. Implemented by the actors' scripts; every event is a script
 * event without a native default and no native code raises them.
 */
UINTERFACE(BlueprintType)
class WRENHOLLOW_API UHV_Destination : public UInterface
{
	DECLARE_UINTERFACE(UHV_Destination, UInterface)
};

class WRENHOLLOW_API IHV_Destination
{
	DECLARE_IINTERFACE(IHV_Destination, UHV_Destination)
public:
	/** Script event: the destination that renders the alternative thumbnail. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	TScriptInterface<IHV_Destination> GetAltThumbnailRenderer();

	/** Script event: the destination's location data. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	UHV_LocationData* GetLocationData();

	/** Script event: the destination that renders the thumbnail. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	TScriptInterface<IHV_Destination> GetThumbnailRenderer();

	/** Script event: whether this destination renders thumbnails. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	bool IsRenderer();

	/** Script event: Actor arrives here by teleport in Mode. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	void ReceiveTeleport(AActor* Actor, FName Mode);

	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	void SetAltThumbnailRenderer(const TScriptInterface<IHV_Destination>& Renderer);

	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	void SetThumbnailRenderer(const TScriptInterface<IHV_Destination>& Renderer);

	/** Script event: recompute where a teleport here lands. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	void UpdateTeleportTransform();

	/** The callers of the script events: the script's answer, or none, false or nothing without one. */
	static TScriptInterface<IHV_Destination> Execute_GetAltThumbnailRenderer(UObject* Object);
	static UHV_LocationData* Execute_GetLocationData(UObject* Object);
	static TScriptInterface<IHV_Destination> Execute_GetThumbnailRenderer(UObject* Object);
	static bool Execute_IsRenderer(UObject* Object);
	static void Execute_ReceiveTeleport(UObject* Object, AActor* Actor, FName Mode);
	static void Execute_SetAltThumbnailRenderer(UObject* Object, const TScriptInterface<IHV_Destination>& Renderer);
	static void Execute_SetThumbnailRenderer(UObject* Object, const TScriptInterface<IHV_Destination>& Renderer);
	static void Execute_UpdateTeleportTransform(UObject* Object);
};
