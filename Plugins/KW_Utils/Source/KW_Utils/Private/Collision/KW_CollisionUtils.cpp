/*
 * Exposes overlap queries and navigation refresh requests to Blueprint. The box, capsule and
 * sphere queries come in pairs, one reporting actors and one reporting components, and pass their
 * shape and filters on to the matching UKismetSystemLibrary call. RequestNavUpdateAroundComponent
 * turns the bounds of a component into a box and goes through RequestNavUpdateInArea, which marks
 * that box dirty in the navigation system. The functions share no state of their own and need no
 * order of calls.
 */
#include "KW_CollisionUtils.h"

#include "Components/PrimitiveComponent.h"
#include "Kismet/KismetSystemLibrary.h"
#include "NavigationSystem.h"

// The parameter names every overlap shares after its shape.
#define WH_OVERLAP_PARAMS(Filter, Out)                                                                                 \
	TEXT("ObjectTypes"), TEXT(Filter), TEXT("ActorsToIgnore"), TEXT(Out), TEXT("bDrawDebug"), TEXT("DebugDuration"),   \
		TEXT("DebugColor")

// The name lists follow the C++ parameter order, so a signature and its list have to change
// together. WH_OVERLAP_PARAMS takes the two names that differ, the class filter and the output
// array, and fills in the rest.
IMPLEMENT_UCLASS(UKW_CollisionUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("BoxOverlapActors"), &UKW_CollisionUtils::BoxOverlapActors,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("BoxPos"), TEXT("BoxExtent"),
					  WH_OVERLAP_PARAMS("ActorClassFilter", "OutActors")});
	Builder.Function(TEXT("BoxOverlapComponents"), &UKW_CollisionUtils::BoxOverlapComponents,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("BoxPos"), TEXT("Extent"),
					  WH_OVERLAP_PARAMS("ComponentClassFilter", "OutComponents")});
	Builder.Function(TEXT("CapsuleOverlapActors"), &UKW_CollisionUtils::CapsuleOverlapActors,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("CapsulePos"), TEXT("Radius"), TEXT("HalfHeight"),
					  WH_OVERLAP_PARAMS("ActorClassFilter", "OutActors")});
	Builder.Function(TEXT("CapsuleOverlapComponents"), &UKW_CollisionUtils::CapsuleOverlapComponents,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("CapsulePos"), TEXT("Radius"), TEXT("HalfHeight"),
					  WH_OVERLAP_PARAMS("ComponentClassFilter", "OutComponents")});
	Builder.Function(TEXT("SphereOverlapActors"), &UKW_CollisionUtils::SphereOverlapActors,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("SpherePos"), TEXT("SphereRadius"),
					  WH_OVERLAP_PARAMS("ActorClassFilter", "OutActors")});
	Builder.Function(TEXT("SphereOverlapComponents"), &UKW_CollisionUtils::SphereOverlapComponents,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("SpherePos"), TEXT("SphereRadius"),
					  WH_OVERLAP_PARAMS("ComponentClassFilter", "OutComponents")});
	Builder.Function(TEXT("RequestNavUpdateAroundComponent"), &UKW_CollisionUtils::RequestNavUpdateAroundComponent,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Component"), TEXT("bDynamicModsOnly")});
	Builder.Function(TEXT("RequestNavUpdateInArea"), &UKW_CollisionUtils::RequestNavUpdateInArea,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Area"), TEXT("bDynamicModsOnly")});
}

#undef WH_OVERLAP_PARAMS

// BoxExtent is half the size on each axis: (50, 50, 50) tests a cube 100 units wide centred on
// BoxPos and aligned with the world axes. A null ActorClassFilter lets actors of any class
// through. An actor touched through several components is listed once, and the result is true when
// OutActors ends up with at least one entry.
bool UKW_CollisionUtils::BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
										  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										  UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
										  TArray<AActor*>& OutActors, bool bDrawDebug, float DebugDuration,
										  FLinearColor DebugColor)
{
	return UKismetSystemLibrary::BoxOverlapActors(WorldContextObject, BoxPos, BoxExtent, ObjectTypes, ActorClassFilter,
												  ActorsToIgnore, OutActors);
}

// Lists components, so an actor with three matching components in the box gives three entries
// instead of one. The class filter is applied to the component, not to its owner.
bool UKW_CollisionUtils::BoxOverlapComponents(const UObject* WorldContextObject, const FVector BoxPos, FVector Extent,
											  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											  UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
											  TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug,
											  float DebugDuration, FLinearColor DebugColor)
{
	return UKismetSystemLibrary::BoxOverlapComponents(WorldContextObject, BoxPos, Extent, ObjectTypes,
													  ComponentClassFilter, ActorsToIgnore, OutComponents);
}

// The capsule stands upright, and HalfHeight runs from the centre to the tip with the rounded end
// included: radius 40 and half height 90 make it 180 tall, of which the middle 100 is straight.
bool UKW_CollisionUtils::CapsuleOverlapActors(const UObject* WorldContextObject, const FVector CapsulePos, float Radius,
											  float HalfHeight,
											  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											  UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
											  TArray<AActor*>& OutActors, bool bDrawDebug, float DebugDuration,
											  FLinearColor DebugColor)
{
	return UKismetSystemLibrary::CapsuleOverlapActors(WorldContextObject, CapsulePos, Radius, HalfHeight, ObjectTypes,
													  ActorClassFilter, ActorsToIgnore, OutActors);
}

bool UKW_CollisionUtils::CapsuleOverlapComponents(const UObject* WorldContextObject, const FVector CapsulePos,
												  float Radius, float HalfHeight,
												  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												  UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
												  TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug,
												  float DebugDuration, FLinearColor DebugColor)
{
	return UKismetSystemLibrary::CapsuleOverlapComponents(WorldContextObject, CapsulePos, Radius, HalfHeight,
														  ObjectTypes, ComponentClassFilter, ActorsToIgnore,
														  OutComponents);
}

// Touching part of the collision of an actor is enough for a match; the origin of the actor may
// lie outside the sphere.
bool UKW_CollisionUtils::SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos,
											 float SphereRadius,
											 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											 UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
											 TArray<AActor*>& OutActors, bool bDrawDebug, float DebugDuration,
											 FLinearColor DebugColor)
{
	return UKismetSystemLibrary::SphereOverlapActors(WorldContextObject, SpherePos, SphereRadius, ObjectTypes,
													 ActorClassFilter, ActorsToIgnore, OutActors);
}

bool UKW_CollisionUtils::SphereOverlapComponents(const UObject* WorldContextObject, const FVector SpherePos,
												 float SphereRadius,
												 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												 UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
												 TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug,
												 float DebugDuration, FLinearColor DebugColor)
{
	return UKismetSystemLibrary::SphereOverlapComponents(WorldContextObject, SpherePos, SphereRadius, ObjectTypes,
														 ComponentClassFilter, ActorsToIgnore, OutComponents);
}

// A null component is ignored. Bounds are in world space and axis-aligned, so a rotated component
// can yield a box larger than its shape.
void UKW_CollisionUtils::RequestNavUpdateAroundComponent(UObject* WorldContextObject, UPrimitiveComponent* Component,
														 bool bDynamicModsOnly)
{
	if (Component == nullptr)
	{
		return;
	}
	const FBoxSphereBounds& Bounds = Component->Bounds;
	// Origin (100, 0, 50) with extent (20, 20, 50) gives a box from (80, -20, 0) to (120, 20,
	// 100).
	RequestNavUpdateInArea(WorldContextObject, FBox(Bounds.Origin - Bounds.BoxExtent, Bounds.Origin + Bounds.BoxExtent),
						   bDynamicModsOnly);
}

void UKW_CollisionUtils::RequestNavUpdateInArea(UObject* WorldContextObject, FBox Area, bool bDynamicModsOnly)
{
	// Without a navigation system there is nothing to refresh and the call does nothing.
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetNavigationSystem(WorldContextObject))
	{
		// Marks the area only; the rebuild follows in later navigation updates, so paths queried
		// right after the call can still see the old data. DynamicModifier limits the work to nav
		// modifiers, so All is the choice when collision geometry has been added, moved or
		// removed.
		NavSys->AddDirtyArea(Area,
							 bDynamicModsOnly ? ENavigationDirtyFlag::DynamicModifier : ENavigationDirtyFlag::All);
	}
}
