// The script library's collision queries: line and sphere traces by channel
// and by object type, and box, capsule and sphere overlaps of actors and
// components, with the engine's parameter order. Traces ignore ActorsToIgnore
// and, with bIgnoreSelf, the context object when it is an actor, else the
// nearest actor among its outers. Debug drawing is a recorded no-op: the
// request is kept in a short list (GetDebugTraceRecords) and nothing is drawn.
// Left out: every other script utility of the engine's library.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
class UPrimitiveComponent;

UENUM(BlueprintType)
namespace EDrawDebugTrace
{
enum Type : int32
{
	None,
	ForOneFrame,
	ForDuration,
	Persistent
};
}

/** One trace whose debug drawing was asked for. */
struct FDebugTraceRecord
{
	FName TraceTag;
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	EDrawDebugTrace::Type DrawDebugType = EDrawDebugTrace::None;
	bool bHit = false;
	FLinearColor TraceColor;
	FLinearColor TraceHitColor;
	float DrawTime = 0.f;
};

UCLASS()
class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetSystemLibrary, UBlueprintFunctionLibrary)
public:
	/** The first blocking hit on TraceChannel between Start and End. */
	UFUNCTION(BlueprintCallable)
	static bool LineTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End,
								ETraceTypeQuery TraceChannel, bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
								EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
								FLinearColor TraceColor = FLinearColor::Red,
								FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/** The overlaps before the first blocking hit, then that hit; true only when something blocks. */
	UFUNCTION(BlueprintCallable)
	static bool LineTraceMulti(const UObject* WorldContextObject, const FVector Start, const FVector End,
							   ETraceTypeQuery TraceChannel, bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
							   EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits, bool bIgnoreSelf,
							   FLinearColor TraceColor = FLinearColor::Red,
							   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	UFUNCTION(BlueprintCallable)
	static bool SphereTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End,
								  float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								  FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
								  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	UFUNCTION(BlueprintCallable)
	static bool SphereTraceMulti(const UObject* WorldContextObject, const FVector Start, const FVector End,
								 float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								 const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								 TArray<FHitResult>& OutHits, bool bIgnoreSelf,
								 FLinearColor TraceColor = FLinearColor::Red,
								 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/** The nearest primitive of one of ObjectTypes, as a blocking hit. */
	UFUNCTION(BlueprintCallable)
	static bool LineTraceSingleForObjects(const UObject* WorldContextObject, const FVector Start, const FVector End,
										  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, bool bTraceComplex,
										  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										  FHitResult& OutHit, bool bIgnoreSelf,
										  FLinearColor TraceColor = FLinearColor::Red,
										  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/** Every primitive of one of ObjectTypes on the line, as overlaps; true when there is any. */
	UFUNCTION(BlueprintCallable)
	static bool LineTraceMultiForObjects(const UObject* WorldContextObject, const FVector Start, const FVector End,
										 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, bool bTraceComplex,
										 const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										 TArray<FHitResult>& OutHits, bool bIgnoreSelf,
										 FLinearColor TraceColor = FLinearColor::Red,
										 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	UFUNCTION(BlueprintCallable)
	static bool SphereTraceSingleForObjects(const UObject* WorldContextObject, const FVector Start, const FVector End,
											float Radius, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
											FLinearColor TraceColor = FLinearColor::Red,
											FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	UFUNCTION(BlueprintCallable)
	static bool SphereTraceMultiForObjects(const UObject* WorldContextObject, const FVector Start, const FVector End,
										   float Radius, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
										   EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
										   bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
										   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/** The actors (each once) of primitives of ObjectTypes the box overlaps; BoxExtent is a half size. */
	UFUNCTION(BlueprintCallable)
	static bool BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
								 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter,
								 const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable)
	static bool BoxOverlapComponents(const UObject* WorldContextObject, const FVector BoxPos, FVector Extent,
									 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
									 UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
									 TArray<UPrimitiveComponent*>& OutComponents);
	UFUNCTION(BlueprintCallable)
	static bool CapsuleOverlapActors(const UObject* WorldContextObject, const FVector CapsulePos, float Radius,
									 float HalfHeight, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
									 UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
									 TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable)
	static bool CapsuleOverlapComponents(const UObject* WorldContextObject, const FVector CapsulePos, float Radius,
										 float HalfHeight, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										 UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
										 TArray<UPrimitiveComponent*>& OutComponents);
	UFUNCTION(BlueprintCallable)
	static bool SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
									const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter,
									const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable)
	static bool SphereOverlapComponents(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
										const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
										UClass* ComponentClassFilter, const TArray<AActor*>& ActorsToIgnore,
										TArray<UPrimitiveComponent*>& OutComponents);

	/** The latest traces whose drawing was asked for (at most MaxDebugTraceRecords), oldest first. */
	static const TArray<FDebugTraceRecord>& GetDebugTraceRecords();
	static void ClearDebugTraceRecords();
	static constexpr int32 MaxDebugTraceRecords = 64;
};
