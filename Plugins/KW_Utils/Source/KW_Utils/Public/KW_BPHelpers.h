#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/KismetSystemLibrary.h"

class AActor;

/** How the trace functions read their second point. */
UENUM(BlueprintType)
enum class EHV_TraceType : uint8
{
	/** B is the end of the trace. */
	ETT_StartAndEnd = 0,
	/** The trace ends at A + B. */
	ETT_StartAndOffset = 1
};

/** One hit of the interaction pick, with the sweep it came from. */
struct FKW_InteractCandidate
{
	FHitResult Hit;
	/** True for the interact sweep's hits, false for the visibility sweep's. */
	bool bFromInteractSweep = false;
};

/**
 * The studio's script library: trace functions that take the end as a point
 * or as an offset from the start, and the interaction pick along a view ray.
 */
UCLASS()
class KW_UTILS_API UKW_BPHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_BPHelpers, UBlueprintFunctionLibrary)
public:
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
								   const FVector B, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								   const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								   FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
								   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
								  const FVector B, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								  TArray<FHitResult>& OutHits, bool bIgnoreSelf,
								  FLinearColor TraceColor = FLinearColor::Red,
								  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											 const FVector A, const FVector B,
											 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
											 FLinearColor TraceColor = FLinearColor::Red,
											 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											const FVector A, const FVector B,
											const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
											bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
									 const FVector B, const float Radius, ETraceTypeQuery TraceChannel,
									 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
									 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
									 FLinearColor TraceColor = FLinearColor::Red,
									 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
									const FVector B, const float Radius, ETraceTypeQuery TraceChannel,
									bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
									EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits, bool bIgnoreSelf,
									FLinearColor TraceColor = FLinearColor::Red,
									FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											   const FVector A, const FVector B, const float Radius,
											   const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											   EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
											   bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											  const FVector A, const FVector B, const float Radius,
											  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											  bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											  EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
											  bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/**
	 * Sweeps a sphere on InteractChannel and on VisibilityChannel and picks the
	 * interact hit (PickInteractHit). False, with SelectedTarget untouched, when
	 * the interact sweep found nothing blocking or the pick chose nothing.
	 */
	UFUNCTION(BlueprintCallable)
	static bool InteractTrace(const UObject* WorldContextObject, const FVector Start, const FVector End,
							  float InteractThroughDistance, float Radius, ETraceTypeQuery InteractChannel,
							  ETraceTypeQuery VisibilityChannel, bool bTraceComplex,
							  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
							  FHitResult& SelectedTarget, bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
							  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/**
	 * Orders the interact hits and the visibility hits together (CompareInteractHits)
	 * and looks at the first interact hit only: chosen when no blocking visibility hit
	 * comes before it, or when it lies at most InteractThroughDistance behind the first
	 * such hit (a NaN difference also chooses it). OutTarget is written only when chosen.
	 */
	static bool PickInteractHit(const TArray<FHitResult>& InteractHits, const TArray<FHitResult>& VisibilityHits,
								float InteractThroughDistance, FHitResult& OutTarget);

	/**
	 * Whether A goes before B: hits of actors tagged "LowPri" before all others,
	 * then the nearer first (a NaN distance on either side answers true). Not a
	 * strict weak order with NaN distances; the array sort stays in bounds with it.
	 */
	static bool CompareInteractHits(const FKW_InteractCandidate& A, const FKW_InteractCandidate& B);
};
