/*
 * Keeps a primitive's collision body in the world's physics scene in step with its settings, and
 * tracks which other primitives it overlaps. Setters store a value and then either rebuild the
 * body or push new responses into it, and both paths finish in UpdateOverlaps. That method queries
 * the scene, compares the result with OverlappingComponents and passes the differences to the
 * begin and end methods. Those keep the lists of both primitives in step and notify the owning
 * actors. CollisionBodyId and CollisionWorld are set and cleared together, and INDEX_NONE means
 * there is no body.
 */
#include "Components/PrimitiveComponent.h"

#include "Containers/ScratchArray.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Physics/PhysScene.h"
#include "WorldCollision.h"

namespace
{
bool HasQueryCollision(ECollisionEnabled::Type Enabled)
{
	return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}
} // namespace

// Rebuilds the body instead of editing it, because this setting decides whether a body exists at
// all. An unchanged value returns without that cost.
void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	if (CollisionEnabled != NewType)
	{
		CollisionEnabled = NewType;
		RecreatePhysicsState();
	}
}

// The value is stored even when there is no body; CreatePhysicsState copies it into the next one.
void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	ObjectType = Channel;
	UpdateBodyResponses();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	CollisionResponses.SetResponse(Channel, NewResponse);
	UpdateBodyResponses();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	CollisionResponses.SetAllChannels(NewResponse);
	UpdateBodyResponses();
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	bGenerateOverlapEvents = bInGenerateOverlapEvents;
	UpdateOverlaps();
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors,
											   TSubclassOf<AActor> ClassFilter) const
{
	// Entries from an earlier call are dropped, so the caller gets only the current overlaps.
	OverlappingActors.Reset();
	for (const TWeakObjectPtr<UPrimitiveComponent>& Other : OverlappingComponents)
	{
		AActor* const Owner = Other.IsValid() ? Other->GetOwner() : nullptr;
		if (Owner != nullptr && (ClassFilter == nullptr || Owner->IsA(ClassFilter)))
		{
			// An actor with several overlapping components appears in the list once for each of
			// them, hence the unique add.
			OverlappingActors.AddUnique(Owner);
		}
	}
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	// Each entry is resolved once: a crowd of overlapping primitives asks this for every pair that changes.
	return Other != nullptr && OverlappingComponents.ContainsByPredicate(
								   [Other](const TWeakObjectPtr<UPrimitiveComponent>& Entry)
								   {
									   const UPrimitiveComponent* const Component = Entry.Get();
									   return Component != nullptr && Component->GetOwner() == Other;
								   });
}

// Before registration this does nothing. The old body has to go first, since CreatePhysicsState
// returns early while CollisionBodyId is set. Overlaps come last because they are queried with the
// new body's state.
void UPrimitiveComponent::RecreatePhysicsState()
{
	if (!IsRegistered())
	{
		return;
	}
	DestroyPhysicsState();
	CreatePhysicsState();
	UpdateOverlaps();
}

void UPrimitiveComponent::CreatePhysicsState()
{
	UWorld* const World = GetWorld();
	FCollisionBodySetup Setup;
	// Without a world, with a body already present, with query collision off or with no geometry
	// to offer, the component simply stays without a body.
	if (World == nullptr || CollisionBodyId != INDEX_NONE || !HasQueryCollision(CollisionEnabled) ||
		!GetCollisionGeometry(Setup))
	{
		return;
	}
	Setup.ObjectType = ObjectType;
	Setup.Responses = CollisionResponses;
	Setup.Actor = GetOwner();
	Setup.Component = this;
	Setup.ActorId = GetOwner() != nullptr ? uint32(GetOwner()->GetUniqueID()) : 0u;
	Setup.ComponentId = uint32(GetUniqueID());
	CollisionBodyId = World->GetPhysicsScene()->AddBody(Setup);
	// The world is remembered so that later calls reach the scene that holds this body id,
	// whatever GetWorld returns by then.
	CollisionWorld = World;
}

void UPrimitiveComponent::DestroyPhysicsState()
{
	if (CollisionBodyId != INDEX_NONE && CollisionWorld.IsValid())
	{
		CollisionWorld->GetPhysicsScene()->RemoveBody(CollisionBodyId);
	}
	// The id is forgotten even when the world has already gone, so a later CreatePhysicsState can
	// start afresh.
	CollisionBodyId = INDEX_NONE;
	CollisionWorld.Reset();
}

// Changes the existing body in place, which keeps its id. New responses can turn an overlap into a
// block or the reverse, so the overlaps are worked out again.
void UPrimitiveComponent::UpdateBodyResponses()
{
	if (CollisionBodyId != INDEX_NONE && CollisionWorld.IsValid())
	{
		CollisionWorld->GetPhysicsScene()->SetBodyResponses(CollisionBodyId, ObjectType, CollisionResponses);
		UpdateOverlaps();
	}
}

void UPrimitiveComponent::UpdateOverlaps()
{
	// Begin and end overlap events run game code that may move primitives and so
	// update overlaps again; scratch arrays keep each call's lists its own.
	TScratchArray<UPrimitiveComponent*> Current;
	FCollisionBodySetup Setup;
	// If one of these conditions fails, Current stays empty and the code below ends all recorded
	// overlaps. Turning off bGenerateOverlapEvents therefore also sends the end events.
	if (bGenerateOverlapEvents && CollisionBodyId != INDEX_NONE && CollisionWorld.IsValid() &&
		GetCollisionGeometry(Setup) && !Setup.TriMesh.IsValid())
	{
		static const FName NAME_UpdateOverlaps(TEXT("UpdateOverlaps"));
		// Queried on this primitive's object type with its own responses, a body answers
		// with the weaker of the two primitives' responses to each other.
		// The query itself runs no game code, so one set of parameters per thread serves every update.
		thread_local FCollisionQueryParams Params(NAME_UpdateOverlaps, false);
		// The parameters still hold the component ignored by the previous update on this thread.
		Params.ClearIgnoredComponents();
		Params.AddIgnoredComponent(this);
		const FCollisionResponseParams Responses(CollisionResponses);
		TScratchArray<FOverlapResult> Overlaps;
		CollisionWorld->GetPhysicsScene()->Overlap(
			Setup.Transform.GetLocation(), Setup.Transform.GetRotation(), Setup.Shape,
			FCollisionQueryFilter::ByChannel(ObjectType, Params, Responses), *Overlaps);
		for (const FOverlapResult& Overlap : *Overlaps)
		{
			UPrimitiveComponent* const Other = Overlap.GetComponent();
			// Blocking results are not overlaps, and both primitives must want overlap events for
			// the pair to count.
			if (!Overlap.bBlockingHit && Other != nullptr && Other->bGenerateOverlapEvents)
			{
				Current->Add(Other);
			}
		}
	}
	if (OverlappingComponents.Num() > 0)
	{
		TScratchArray<TWeakObjectPtr<UPrimitiveComponent>> Previous;
		// EndComponentOverlap removes entries from OverlappingComponents, so the loop walks a
		// copy.
		Previous->Append(OverlappingComponents);
		for (const TWeakObjectPtr<UPrimitiveComponent>& Component : *Previous)
		{
			if (!Current->Contains(Component.Get()))
			{
				// A component that has died resolves to null here, and the call then just prunes
				// stale entries.
				EndComponentOverlap(Component.Get());
			}
		}
	}
	for (UPrimitiveComponent* const Other : *Current)
	{
		BeginComponentOverlap(Other);
	}
}

void UPrimitiveComponent::ClearOverlaps()
{
	TScratchArray<TWeakObjectPtr<UPrimitiveComponent>> Overlapping;
	Overlapping->Append(OverlappingComponents);
	for (const TWeakObjectPtr<UPrimitiveComponent>& Previous : *Overlapping)
	{
		EndComponentOverlap(Previous.Get());
	}
	// Drops whatever the end events may have added while the loop ran.
	OverlappingComponents.Reset();
}

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* Other)
{
	if (OverlappingComponents.Contains(Other))
	{
		return;
	}
	AActor* const MyOwner = GetOwner();
	AActor* const OtherOwner = Other->GetOwner();
	// Must be read before the lists change, or this new pair would itself count as an earlier
	// overlap. If a second component of one actor touches the same primitive, that primitive's
	// list already names the actor and no second begin event is sent.
	const bool bActorsWereOverlapping = MyOwner != nullptr && OtherOwner != nullptr &&
										(IsOverlappingActor(OtherOwner) || Other->IsOverlappingActor(MyOwner));
	OverlappingComponents.Add(Other);
	Other->OverlappingComponents.AddUnique(this);
	// Two components of one actor are recorded as overlapping but notify nobody.
	if (!bActorsWereOverlapping && MyOwner != nullptr && OtherOwner != nullptr && MyOwner != OtherOwner)
	{
		MyOwner->NotifyActorBeginOverlap(OtherOwner);
		OtherOwner->NotifyActorBeginOverlap(MyOwner);
	}
}

void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* Other)
{
	OverlappingComponents.RemoveAll([Other](const TWeakObjectPtr<UPrimitiveComponent>& Entry)
									{ return !Entry.IsValid() || Entry.Get() == Other; });
	if (Other == nullptr)
	{
		return;
	}
	// Both lists are updated before the check below, so it sees only remaining overlaps. If
	// components A1 and A2 of one actor both touch B1 and A1 leaves, B1 still lists A2 and no end
	// event is sent.
	Other->OverlappingComponents.Remove(this);
	AActor* const MyOwner = GetOwner();
	AActor* const OtherOwner = Other->GetOwner();
	if (MyOwner != nullptr && OtherOwner != nullptr && MyOwner != OtherOwner && !IsOverlappingActor(OtherOwner) &&
		!Other->IsOverlappingActor(MyOwner))
	{
		MyOwner->NotifyActorEndOverlap(OtherOwner);
		OtherOwner->NotifyActorEndOverlap(MyOwner);
	}
}
