/*
 * Gives Blueprints line and sphere traces, plus box, capsule and sphere overlap tests. Trace entry
 * points pack their arguments into one FScriptTrace, which a shared runner turns into a collision
 * filter and shape, sweeps through the physics scene and notes in a bounded list of debug records.
 * Overlap entry points build a shape and share one component query, whose results the actor
 * variants reduce to owning actors. Output arrays are emptied before the world is looked up, so a
 * call without a world reports nothing found.
 */
#include "Kismet/KismetSystemLibrary.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KismetTraceUtils.h"
#include "PhysicsEngine/PhysicsSettings.h"

namespace
{
using FObjectTypes = TArray<TEnumAsByte<EObjectTypeQuery>>;

// The list is a function-local static, built on first use and shared by every world in the
// process. Access goes through this function, so recording, reading and clearing work on the same
// array.
TArray<FDebugTraceRecord>& DebugTraceRecords()
{
	static TArray<FDebugTraceRecord> Records;
	return Records;
}

/** One script trace: where, on what, and how it is drawn. */
struct FScriptTrace
{
	// Names the trace twice: as the trace tag in the query parameters and as the name in the debug
	// record.
	const TCHAR* Tag;
	// Serves both to find the world and, with bIgnoreSelf, to find the actor to leave out.
	const UObject* WorldContextObject;
	FVector Start;
	FVector End;
	/** 0 for a line. */
	float Radius;
	/** Null for a trace by channel. */
	const FObjectTypes* ObjectTypes;
	// Read only when ObjectTypes is null; the object-type variants pass TraceTypeQuery_MAX to fill
	// the slot.
	ETraceTypeQuery TraceChannel;
	bool bTraceComplex;
	// Held by reference, like the pointers above, so a trace description must not outlive the call
	// that built it. The entry points pass it as a temporary that lasts until the runner returns.
	const TArray<AActor*>& ActorsToIgnore;
	EDrawDebugTrace::Type DrawDebugType;
	bool bIgnoreSelf;
	FLinearColor TraceColor;
	FLinearColor TraceHitColor;
	float DrawTime;
};

// Keeps a trace for later inspection through GetDebugTraceRecords. Traces with drawing switched
// off leave no entry, which stops ordinary queries from pushing out those a script asked to see.
void RecordDebugTrace(const FScriptTrace& Trace, bool bHit)
{
	if (Trace.DrawDebugType == EDrawDebugTrace::None)
	{
		return;
	}
	TArray<FDebugTraceRecord>& Records = DebugTraceRecords();
	// At the limit the oldest entry goes before the new one is added, so the list stays in call
	// order and never exceeds MaxDebugTraceRecords.
	if (Records.Num() >= UKismetSystemLibrary::MaxDebugTraceRecords)
	{
		Records.RemoveAt(0);
	}
	// The braces fill FDebugTraceRecord by position, so the order of these values must match its
	// fields.
	Records.Add({FName(Trace.Tag), Trace.Start, Trace.End, Trace.DrawDebugType, bHit, Trace.TraceColor,
				 Trace.TraceHitColor, Trace.DrawTime});
}

/** Runs a trace in the context's world; without a world nothing is hit. */
bool RunTrace(const FScriptTrace& Trace, ECollisionQueryMode Mode, TArray<FHitResult>& OutHits)
{
	// Emptied before anything can fail, so the caller never sees hits from an earlier trace.
	OutHits.Reset();
	UWorld* const World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(Trace.WorldContextObject,
																				  EGetWorldErrorMode::LogAndReturnNull)
											 : nullptr;
	if (World == nullptr)
	{
		// Leaving here also skips the debug record: a trace that had no world to run in is not
		// listed.
		return false;
	}
	const FCollisionQueryParams Params = ConfigureCollisionParams(
		FName(Trace.Tag), Trace.bTraceComplex, Trace.ActorsToIgnore, Trace.bIgnoreSelf, Trace.WorldContextObject);
	// The empty value in the channel case merely gives the variable something to hold; the filter
	// below uses it only for object types.
	const FCollisionObjectQueryParams ObjectParams =
		Trace.ObjectTypes != nullptr ? FCollisionObjectQueryParams(*Trace.ObjectTypes) : FCollisionObjectQueryParams();
	// Object types take precedence over the channel. The conversion sits in the other branch, so
	// the TraceTypeQuery_MAX filler is never converted.
	const FCollisionQueryFilter Filter =
		Trace.ObjectTypes != nullptr
			? FCollisionQueryFilter::ByObjectType(ObjectParams, Params)
			: FCollisionQueryFilter::ByChannel(UEngineTypes::ConvertToCollisionChannel(Trace.TraceChannel), Params,
											   FCollisionResponseParams::DefaultResponseParam);
	// A radius of zero or less becomes a line, so a sphere trace with radius 0 behaves as a line
	// trace, while 25 sweeps a sphere of that radius.
	const FCollisionShape Shape =
		Trace.Radius > 0.f ? FCollisionShape::MakeSphere(Trace.Radius) : FCollisionShape::LineShape;
	// Lines and spheres share this sweep. Neither depends on orientation, so the identity rotation
	// is enough.
	const bool bHit =
		World->GetPhysicsScene()->Sweep(Trace.Start, Trace.End, FQuat::Identity, Shape, Filter, Mode, OutHits);
	RecordDebugTrace(Trace, bHit);
	return bHit;
}

// Adapts the array-based runner to callers that want one result, asking for a single hit and
// copying out the first.
bool RunSingleTrace(const FScriptTrace& Trace, FHitResult& OutHit)
{
	TArray<FHitResult> Hits;
	const bool bHit = RunTrace(Trace, ECollisionQueryMode::Single, Hits);
	// With no hit, including when there is no world, the caller gets a fresh result built from the
	// trace's ends instead of whatever OutHit held before. The test is on the array, so index 0 is
	// never read when it is empty.
	OutHit = Hits.Num() > 0 ? Hits[0] : FHitResult(Trace.Start, Trace.End);
	return bHit;
}

/** The components of ObjectTypes the shape overlaps, each once, passing the class filter. */
bool OverlapComponents(const UObject* WorldContextObject, const FVector& Pos, const FCollisionShape& Shape,
					   const FObjectTypes& ObjectTypes, UClass* ComponentClassFilter,
					   const TArray<AActor*>& ActorsToIgnore, TArray<UPrimitiveComponent*>& OutComponents)
{
	OutComponents.Reset();
	UWorld* const World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject,
																				  EGetWorldErrorMode::LogAndReturnNull)
											 : nullptr;
	if (World == nullptr)
	{
		// OutComponents is already empty here, so the return value and the array agree.
		return false;
	}
	// Static so that the name is built once and not on each query.
	static const FName NAME_OverlapComponents(TEXT("OverlapComponents"));
	// The false asks for simple collision; unlike the traces, overlaps give scripts no choice in
	// this.
	FCollisionQueryParams Params(NAME_OverlapComponents, false);
	Params.AddIgnoredActors(ActorsToIgnore);
	TArray<FOverlapResult> Overlaps;
	// The query's own result is not used, because the class filter below may still reject
	// everything it found.
	World->OverlapMultiByObjectType(Overlaps, Pos, FQuat::Identity, FCollisionObjectQueryParams(ObjectTypes), Shape,
									Params);
	for (const FOverlapResult& Overlap : Overlaps)
	{
		UPrimitiveComponent* const Component = Overlap.GetComponent();
		// A null filter accepts any class. The component is checked first because the filter test
		// calls a method on it.
		if (Component != nullptr && (ComponentClassFilter == nullptr || Component->IsA(ComponentClassFilter)))
		{
			// One component may be reported several times, for instance once per body. Overlaps on
			// A, A and B yield two entries, in the order first seen.
			OutComponents.AddUnique(Component);
		}
	}
	return OutComponents.Num() > 0;
}

// Finds actors by way of their components: the component query does the spatial work and the
// ignore list, then each component found is mapped to its owner and the class filter is applied to
// that owner.
bool OverlapActors(const UObject* WorldContextObject, const FVector& Pos, const FCollisionShape& Shape,
				   const FObjectTypes& ObjectTypes, UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
				   TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	TArray<UPrimitiveComponent*> Components;
	// The class filter is for actors, so null goes in its place here; passing it on would test
	// components against an actor class. The return value can be dropped, since an empty array
	// simply skips the loop.
	OverlapComponents(WorldContextObject, Pos, Shape, ObjectTypes, nullptr, ActorsToIgnore, Components);
	for (UPrimitiveComponent* const Component : Components)
	{
		AActor* const Owner = Component->GetOwner();
		// Components without an owner cannot be represented in the result and are skipped.
		if (Owner != nullptr && (ActorClassFilter == nullptr || Owner->IsA(ActorClassFilter)))
		{
			// An actor with three overlapping components is still listed once.
			OutActors.AddUnique(Owner);
		}
	}
	return OutActors.Num() > 0;
}
} // namespace

// Makes the drawing modes known to reflection by name. None is the mode that keeps a trace out of
// the debug records.
IMPLEMENT_UENUM_NAMESPACED(EDrawDebugTrace, "/Script/Engine")
{
	Builder.Entry(TEXT("None"), EDrawDebugTrace::None);
	Builder.Entry(TEXT("ForOneFrame"), EDrawDebugTrace::ForOneFrame);
	Builder.Entry(TEXT("ForDuration"), EDrawDebugTrace::ForDuration);
	Builder.Entry(TEXT("Persistent"), EDrawDebugTrace::Persistent);
}

// The parameter names every trace shares after its channel or object types.
#define WH_TRACE_PARAMS(Out)                                                                                           \
	TEXT("bTraceComplex"), TEXT("ActorsToIgnore"), TEXT("DrawDebugType"), TEXT(Out), TEXT("bIgnoreSelf"),              \
		TEXT("TraceColor"), TEXT("TraceHitColor"), TEXT("DrawTime")

// Publishes the traces and overlaps to Blueprints. The name lists follow the order of the C++
// parameters, so changing a signature means changing its list in step; the macro covers the run of
// names the traces have in common.
IMPLEMENT_UCLASS(UKismetSystemLibrary, "/Script/Engine")
{
	Builder.Function(
		TEXT("LineTraceSingle"), &UKismetSystemLibrary::LineTraceSingle, FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("TraceChannel"), WH_TRACE_PARAMS("OutHit")});
	Builder.Function(
		TEXT("LineTraceMulti"), &UKismetSystemLibrary::LineTraceMulti, FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("TraceChannel"), WH_TRACE_PARAMS("OutHits")});
	// Sphere variants put Radius between End and the channel or object types, matching their
	// signatures.
	Builder.Function(TEXT("SphereTraceSingle"), &UKismetSystemLibrary::SphereTraceSingle, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("Radius"), TEXT("TraceChannel"),
					  WH_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("SphereTraceMulti"), &UKismetSystemLibrary::SphereTraceMulti, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("Radius"), TEXT("TraceChannel"),
					  WH_TRACE_PARAMS("OutHits")});
	Builder.Function(
		TEXT("LineTraceSingleForObjects"), &UKismetSystemLibrary::LineTraceSingleForObjects, FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("ObjectTypes"), WH_TRACE_PARAMS("OutHit")});
	Builder.Function(
		TEXT("LineTraceMultiForObjects"), &UKismetSystemLibrary::LineTraceMultiForObjects, FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("ObjectTypes"), WH_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("SphereTraceSingleForObjects"), &UKismetSystemLibrary::SphereTraceSingleForObjects,
					 FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("Radius"), TEXT("ObjectTypes"),
					  WH_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("SphereTraceMultiForObjects"), &UKismetSystemLibrary::SphereTraceMultiForObjects,
					 FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("Radius"), TEXT("ObjectTypes"),
					  WH_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("BoxOverlapActors"), &UKismetSystemLibrary::BoxOverlapActors, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("BoxPos"), TEXT("BoxExtent"), TEXT("ObjectTypes"),
					  TEXT("ActorClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutActors")});
	Builder.Function(TEXT("BoxOverlapComponents"), &UKismetSystemLibrary::BoxOverlapComponents, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("BoxPos"), TEXT("Extent"), TEXT("ObjectTypes"),
					  TEXT("ComponentClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutComponents")});
	Builder.Function(TEXT("CapsuleOverlapActors"), &UKismetSystemLibrary::CapsuleOverlapActors, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("CapsulePos"), TEXT("Radius"), TEXT("HalfHeight"),
					  TEXT("ObjectTypes"), TEXT("ActorClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutActors")});
	Builder.Function(
		TEXT("CapsuleOverlapComponents"), &UKismetSystemLibrary::CapsuleOverlapComponents, FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("CapsulePos"), TEXT("Radius"), TEXT("HalfHeight"), TEXT("ObjectTypes"),
		 TEXT("ComponentClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutComponents")});
	Builder.Function(TEXT("SphereOverlapActors"), &UKismetSystemLibrary::SphereOverlapActors, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("SpherePos"), TEXT("SphereRadius"), TEXT("ObjectTypes"),
					  TEXT("ActorClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutActors")});
	Builder.Function(TEXT("SphereOverlapComponents"), &UKismetSystemLibrary::SphereOverlapComponents,
					 FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("SpherePos"), TEXT("SphereRadius"), TEXT("ObjectTypes"),
					  TEXT("ComponentClassFilter"), TEXT("ActorsToIgnore"), TEXT("OutComponents")});
}

#undef WH_TRACE_PARAMS

// The zero radius and the null object types in the braces are what make this a line trace by
// channel. FScriptTrace is filled by position, so its field order and these lists must change
// together.
bool UKismetSystemLibrary::LineTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End,
										   ETraceTypeQuery TraceChannel, bool bTraceComplex,
										   const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										   FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
										   FLinearColor TraceHitColor, float DrawTime)
{
	return RunSingleTrace({TEXT("LineTraceSingle"), WorldContextObject, Start, End, 0.f, nullptr, TraceChannel,
						   bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor, TraceHitColor,
						   DrawTime},
						  OutHit);
}

// Multi mode writes straight into the caller's array, which the runner empties first.
bool UKismetSystemLibrary::LineTraceMulti(const UObject* WorldContextObject, const FVector Start, const FVector End,
										  ETraceTypeQuery TraceChannel, bool bTraceComplex,
										  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										  TArray<FHitResult>& OutHits, bool bIgnoreSelf, FLinearColor TraceColor,
										  FLinearColor TraceHitColor, float DrawTime)
{
	return RunTrace({TEXT("LineTraceMulti"), WorldContextObject, Start, End, 0.f, nullptr, TraceChannel, bTraceComplex,
					 ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime},
					ECollisionQueryMode::Multi, OutHits);
}

// Differs from the line version only in its tag and in passing the radius on.
bool UKismetSystemLibrary::SphereTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End,
											 float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
											 const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
											 FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
											 FLinearColor TraceHitColor, float DrawTime)
{
	return RunSingleTrace({TEXT("SphereTraceSingle"), WorldContextObject, Start, End, Radius, nullptr, TraceChannel,
						   bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor, TraceHitColor,
						   DrawTime},
						  OutHit);
}

// Combines the caller's radius with multi mode, so the array receives what the sphere meets along
// the path, as the scene's multi query reports it.
bool UKismetSystemLibrary::SphereTraceMulti(const UObject* WorldContextObject, const FVector Start, const FVector End,
											float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
											const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
											TArray<FHitResult>& OutHits, bool bIgnoreSelf, FLinearColor TraceColor,
											FLinearColor TraceHitColor, float DrawTime)
{
	return RunTrace({TEXT("SphereTraceMulti"), WorldContextObject, Start, End, Radius, nullptr, TraceChannel,
					 bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime},
					ECollisionQueryMode::Multi, OutHits);
}

// Passing the address of ObjectTypes selects filtering by object type. The pointer is non-null
// even for an empty array, so an empty list does not fall back to the channel.
bool UKismetSystemLibrary::LineTraceSingleForObjects(const UObject* WorldContextObject, const FVector Start,
													 const FVector End, const FObjectTypes& ObjectTypes,
													 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
													 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
													 bool bIgnoreSelf, FLinearColor TraceColor,
													 FLinearColor TraceHitColor, float DrawTime)
{
	return RunSingleTrace({TEXT("LineTraceSingleForObjects"), WorldContextObject, Start, End, 0.f, &ObjectTypes,
						   TraceTypeQuery_MAX, bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor,
						   TraceHitColor, DrawTime},
						  OutHit);
}

// Same selection by object type, but the hits go directly to the caller's array without the
// single-hit adapter.
bool UKismetSystemLibrary::LineTraceMultiForObjects(const UObject* WorldContextObject, const FVector Start,
													const FVector End, const FObjectTypes& ObjectTypes,
													bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
													EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
													bool bIgnoreSelf, FLinearColor TraceColor,
													FLinearColor TraceHitColor, float DrawTime)
{
	return RunTrace({TEXT("LineTraceMultiForObjects"), WorldContextObject, Start, End, 0.f, &ObjectTypes,
					 TraceTypeQuery_MAX, bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor,
					 TraceHitColor, DrawTime},
					ECollisionQueryMode::Multi, OutHits);
}

// Both choices are made by the description: the radius gives the shape and the ObjectTypes pointer
// gives the filter.
bool UKismetSystemLibrary::SphereTraceSingleForObjects(const UObject* WorldContextObject, const FVector Start,
													   const FVector End, float Radius, const FObjectTypes& ObjectTypes,
													   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
													   EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
													   bool bIgnoreSelf, FLinearColor TraceColor,
													   FLinearColor TraceHitColor, float DrawTime)
{
	return RunSingleTrace({TEXT("SphereTraceSingleForObjects"), WorldContextObject, Start, End, Radius, &ObjectTypes,
						   TraceTypeQuery_MAX, bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor,
						   TraceHitColor, DrawTime},
						  OutHit);
}

// The tag is the entry point's own name, which is how its debug records can be told apart from
// those of the other traces.
bool UKismetSystemLibrary::SphereTraceMultiForObjects(const UObject* WorldContextObject, const FVector Start,
													  const FVector End, float Radius, const FObjectTypes& ObjectTypes,
													  bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
													  EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
													  bool bIgnoreSelf, FLinearColor TraceColor,
													  FLinearColor TraceHitColor, float DrawTime)
{
	return RunTrace({TEXT("SphereTraceMultiForObjects"), WorldContextObject, Start, End, Radius, &ObjectTypes,
					 TraceTypeQuery_MAX, bTraceComplex, ActorsToIgnore, DrawDebugType, bIgnoreSelf, TraceColor,
					 TraceHitColor, DrawTime},
					ECollisionQueryMode::Multi, OutHits);
}

// BoxExtent holds half sizes, so (50, 50, 50) tests a cube 100 units wide centred on BoxPos. The
// query runs with no rotation, so the box is aligned with the world axes.
bool UKismetSystemLibrary::BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
											const FObjectTypes& ObjectTypes, UClass* ActorClassFilter,
											const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors)
{
	return OverlapActors(WorldContextObject, BoxPos, FCollisionShape::MakeBox(BoxExtent), ObjectTypes, ActorClassFilter,
						 ActorsToIgnore, OutActors);
}

// The filter here applies to the component's own class, whereas the actor version tests the
// owner's class.
bool UKismetSystemLibrary::BoxOverlapComponents(const UObject* WorldContextObject, const FVector BoxPos, FVector Extent,
												const FObjectTypes& ObjectTypes, UClass* ComponentClassFilter,
												const TArray<AActor*>& ActorsToIgnore,
												TArray<UPrimitiveComponent*>& OutComponents)
{
	return OverlapComponents(WorldContextObject, BoxPos, FCollisionShape::MakeBox(Extent), ObjectTypes,
							 ComponentClassFilter, ActorsToIgnore, OutComponents);
}

// HalfHeight runs from the centre to the tip, rounded cap included: radius 30 with half height 90
// stands 180 units tall. With no rotation applied, the capsule is upright.
bool UKismetSystemLibrary::CapsuleOverlapActors(const UObject* WorldContextObject, const FVector CapsulePos,
												float Radius, float HalfHeight, const FObjectTypes& ObjectTypes,
												UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
												TArray<AActor*>& OutActors)
{
	return OverlapActors(WorldContextObject, CapsulePos, FCollisionShape::MakeCapsule(Radius, HalfHeight), ObjectTypes,
						 ActorClassFilter, ActorsToIgnore, OutActors);
}

// Returns the matching components themselves, so several from one actor can appear where the actor
// version lists that actor once.
bool UKismetSystemLibrary::CapsuleOverlapComponents(const UObject* WorldContextObject, const FVector CapsulePos,
													float Radius, float HalfHeight, const FObjectTypes& ObjectTypes,
													UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
													TArray<UPrimitiveComponent*>& OutComponents)
{
	return OverlapComponents(WorldContextObject, CapsulePos, FCollisionShape::MakeCapsule(Radius, HalfHeight),
							 ObjectTypes, ComponentClassFilter, ActorsToIgnore, OutComponents);
}

// The result is true only if an actor is left after the class filter, not merely because something
// overlapped.
bool UKismetSystemLibrary::SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos,
											   float SphereRadius, const FObjectTypes& ObjectTypes,
											   UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
											   TArray<AActor*>& OutActors)
{
	return OverlapActors(WorldContextObject, SpherePos, FCollisionShape::MakeSphere(SphereRadius), ObjectTypes,
						 ActorClassFilter, ActorsToIgnore, OutActors);
}

// Goes directly to the shared component query; a null ComponentClassFilter keeps components of any
// class.
bool UKismetSystemLibrary::SphereOverlapComponents(const UObject* WorldContextObject, const FVector SpherePos,
												   float SphereRadius, const FObjectTypes& ObjectTypes,
												   UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
												   TArray<UPrimitiveComponent*>& OutComponents)
{
	return OverlapComponents(WorldContextObject, SpherePos, FCollisionShape::MakeSphere(SphereRadius), ObjectTypes,
							 ComponentClassFilter, ActorsToIgnore, OutComponents);
}

// Hands out the live list, not a copy. Later traces and ClearDebugTraceRecords change what the
// reference shows, so copy the entries if they must be kept.
const TArray<FDebugTraceRecord>& UKismetSystemLibrary::GetDebugTraceRecords()
{
	return DebugTraceRecords();
}

// Empties the list for every world at once, since they share it.
void UKismetSystemLibrary::ClearDebugTraceRecords()
{
	DebugTraceRecords().Reset();
}

// Builds the query parameters for the script traces. It sits outside the unnamed namespace, so
// other code can call it as well, and it depends only on its arguments and the physics settings.
FCollisionQueryParams ConfigureCollisionParams(FName TraceTag, bool bTraceComplex,
											   const TArray<AActor*>& ActorsToIgnore, bool bIgnoreSelf,
											   const UObject* WorldContextObject)
{
	FCollisionQueryParams Params(TraceTag, bTraceComplex);
	// Asks for the physical material, so that hit results can tell a script what kind of surface
	// was struck.
	Params.bReturnPhysicalMaterial = true;
	// Face indices are requested only while the project keeps the face remap table, the data that
	// maps them back to the source mesh.
	Params.bReturnFaceIndex = !UPhysicsSettings::Get()->bSuppressFaceRemapTable;
	Params.AddIgnoredActors(ActorsToIgnore);
	if (bIgnoreSelf && WorldContextObject != nullptr)
	{
		const AActor* Self = Cast<AActor>(WorldContextObject);
		// The context may be an actor or something inside one. An actor is ignored directly; for a
		// component, say, the search goes up the outer chain to the nearest actor, so a trace
		// starting inside that actor does not hit it.
		Params.AddIgnoredActor(Self != nullptr ? Self : WorldContextObject->GetTypedOuter<AActor>());
	}
	return Params;
}
