/*
 * Stateless world queries that report what a volume touches, in two forms per shape: one fills an
 * array of actors, the other an array of primitive components. A call carries everything it needs,
 * with the world found through its context object, so no call order matters. Results come back
 * through the reference array, with the bool as a summary.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/* Forward declarations suffice because the signatures use these classes only through pointers; the
   object-type enum is held by value in arrays, hence the EngineTypes.h include. */
class AActor;
class UPrimitiveComponent;

/**
 * Box, capsule and sphere overlap queries for scripts, forwarded to the
 * engine's script library. The debug parameters are accepted and draw nothing.
 */
UCLASS()
class KW_UTILS_API UKW_CollisionUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_CollisionUtils, UBlueprintFunctionLibrary)
public:
	/* BoxExtent is a half-size in the engine's convention: an extent of 50 on X around position 0
	   spans -50 to 50. With no rotation parameter, the box stays aligned to the world axes. */
	UFUNCTION(BlueprintCallable)
	static bool BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
								 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter,
								 const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors, bool bDrawDebug,
								 float DebugDuration, FLinearColor DebugColor);
	/* The class filter applies to components here, while exclusions are still given as whole
	   actors. */
	UFUNCTION(BlueprintCallable)
	static bool BoxOverlapComponents(const UObject* WorldContextObject, const FVector BoxPos, FVector Extent,
									 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
									 UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
									 TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug, float DebugDuration,
									 FLinearColor DebugColor);
	/* The engine's half-height includes the rounded caps: Radius 40 and HalfHeight 90 make an
	   upright capsule 180 tall with a straight middle of 100. */
	UFUNCTION(BlueprintCallable)
	static bool CapsuleOverlapActors(const UObject* WorldContextObject, const FVector CapsulePos, float Radius,
									 float HalfHeight, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
									 UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
									 TArray<AActor*>& OutActors, bool bDrawDebug, float DebugDuration,
									 FLinearColor DebugColor);
	UFUNCTION(BlueprintCallable)
	static bool CapsuleOverlapComponents(const UObject* WorldContextObject, const FVector CapsulePos, float Radius,
										 float HalfHeight, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										 UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
										 TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug,
										 float DebugDuration, FLinearColor DebugColor);
	UFUNCTION(BlueprintCallable)
	static bool SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
									const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter,
									const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors, bool bDrawDebug,
									float DebugDuration, FLinearColor DebugColor);
	/* One actor can contribute several entries here, one per overlapping component. */
	UFUNCTION(BlueprintCallable)
	static bool SphereOverlapComponents(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
										const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
										TArray<UPrimitiveComponent*>& OutComponents, bool bDrawDebug,
										float DebugDuration, FLinearColor DebugColor);
};
