/*
 * Fills the parameter objects for collision queries. Ignored actors and components are stored as
 * unique object IDs, not pointers, so the lists do not keep objects alive. Object type queries are
 * held as a channel mask, built from a list of types or a preset.
 */
#include "CollisionQueryParams.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

namespace
{
uint32 ObjectIdOf(const UObject* Object)
{
	return static_cast<uint32>(Object->GetUniqueID());
}

// Avoids duplicates with a linear search, so adding the same object twice has no further effect.
void AddUnique(TArray<uint32>& Ids, uint32 Id)
{
	if (!Ids.Contains(Id))
	{
		Ids.Add(Id);
	}
}
} // namespace

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
	// A null actor is accepted and adds nothing.
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	if (InIgnoreActor != nullptr)
	{
		AddUnique(IgnoreActors, ObjectIdOf(InIgnoreActor));
	}
}

void FCollisionQueryParams::AddIgnoredActor(uint32 InIgnoreActorId)
{
	AddUnique(IgnoreActors, InIgnoreActorId);
}

// Null entries are skipped by the single-actor overload.
void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	if (InIgnoreComponent != nullptr)
	{
		AddUnique(IgnoreComponents, ObjectIdOf(InIgnoreComponent));
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes)
{
	for (const TEnumAsByte<EObjectTypeQuery>& ObjectType : ObjectTypes)
	{
		// Object types are converted to collision channels first, since the mask is indexed by
		// channel.
		AddObjectTypesToQuery(UEngineTypes::ConvertToCollisionChannel(ObjectType.GetValue()));
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
	switch (QueryType)
	{
		case AllObjects:
			// Sets all 32 bits, so custom object channels are included too.
			ObjectTypesToQuery = ~0u;
			break;
		case AllStaticObjects:
			AddObjectTypesToQuery(ECC_WorldStatic);
			break;
		case AllDynamicObjects:
			AddObjectTypesToQuery(ECC_WorldDynamic);
			AddObjectTypesToQuery(ECC_Pawn);
			AddObjectTypesToQuery(ECC_PhysicsBody);
			AddObjectTypesToQuery(ECC_Vehicle);
			AddObjectTypesToQuery(ECC_Destructible);
			break;
	}
}
