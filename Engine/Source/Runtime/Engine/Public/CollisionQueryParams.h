// The parameters of a collision query: what it ignores and what it reports
// (FCollisionQueryParams), the object types an object query looks for
// (FCollisionObjectQueryParams) and the query's own response to each object
// type (FCollisionResponseParams). Left out: mobility filters, the physical
// material itself (the request flag is kept), stats.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;

struct ENGINE_API FCollisionQueryParams
{
	FCollisionQueryParams() = default;
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
								   const AActor* InIgnoreActor = nullptr);

	/** Ignores Actor's primitives; none is ignored. */
	void AddIgnoredActor(const AActor* InIgnoreActor);
	/** Ignores the primitives of the actor with this object id. */
	void AddIgnoredActor(uint32 InIgnoreActorId);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	/** Ignores no component any more, keeping the list's room for the next ones. */
	void ClearIgnoredComponents() { IgnoreComponents.Reset(); }

	const TArray<uint32>& GetIgnoredActors() const { return IgnoreActors; }
	const TArray<uint32>& GetIgnoredComponents() const { return IgnoreComponents; }

	/** Names the query (for debugging and profiling). */
	FName TraceTag;
	/** Trace against triangle meshes rather than simple shapes; meshes are always traced here. */
	bool bTraceComplex = false;
	/** Sweeps report shapes that already overlap at the start (time 0, bStartPenetrating). */
	bool bFindInitialOverlaps = true;
	bool bReturnFaceIndex = false;
	bool bReturnPhysicalMaterial = false;
	/** Blocking hits are dropped (a multi query then reports overlaps only). */
	bool bIgnoreBlocks = false;
	/** Overlap hits are dropped. */
	bool bIgnoreTouches = false;

	static const FCollisionQueryParams DefaultQueryParam;

private:
	TArray<uint32> IgnoreActors;
	TArray<uint32> IgnoreComponents;
};

/** The object types an object query finds, as a channel bit mask. */
struct ENGINE_API FCollisionObjectQueryParams
{
	enum InitType
	{
		AllObjects,
		AllStaticObjects,
		AllDynamicObjects
	};

	FCollisionObjectQueryParams() = default;
	explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel) { AddObjectTypesToQuery(QueryChannel); }
	explicit FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes);
	explicit FCollisionObjectQueryParams(InitType QueryType);

	void AddObjectTypesToQuery(ECollisionChannel QueryChannel)
	{
		if (QueryChannel >= 0 && QueryChannel < 32)
		{
			ObjectTypesToQuery |= 1u << QueryChannel;
		}
	}
	void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel)
	{
		if (QueryChannel >= 0 && QueryChannel < 32)
		{
			ObjectTypesToQuery &= ~(1u << QueryChannel);
		}
	}
	bool IsValid() const { return ObjectTypesToQuery != 0; }
	bool HasObjectType(ECollisionChannel Channel) const
	{
		return Channel >= 0 && Channel < 32 && (ObjectTypesToQuery & (1u << Channel)) != 0;
	}

	uint32 ObjectTypesToQuery = 0;

	static const FCollisionObjectQueryParams DefaultObjectQueryParam;
};

/** The query's own response to each object type; the weaker of it and the primitive's response wins. */
struct ENGINE_API FCollisionResponseParams
{
	FCollisionResponseParams() = default;
	explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}
	explicit FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
		: CollisionResponse(ResponseContainer)
	{
	}

	FCollisionResponseContainer CollisionResponse;

	static const FCollisionResponseParams DefaultResponseParam;
};
