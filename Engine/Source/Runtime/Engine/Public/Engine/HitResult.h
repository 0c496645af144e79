// The result of a trace or sweep against one primitive. Copyable as a whole;
// the actor and component are weak, so a hit outlives what it hit. Left out:
// the physical material object, bone names of skeletal bodies.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UPrimitiveComponent;

USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	DECLARE_USTRUCT(FHitResult)

	FHitResult() = default;
	/** A hit record at Time 1 (nothing hit) for a trace from Start to End. */
	FHitResult(const FVector& Start, const FVector& End) : TraceStart(Start), TraceEnd(End) {}

	/** The hit actor, or null when it is gone or nothing was hit. */
	AActor* GetActor() const { return Actor.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }

	/** A blocking hit that did not start inside the primitive. */
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }

	/** Resets to the record of a trace that hit nothing. */
	void Init() { *this = FHitResult(); }

	bool operator==(const FHitResult& Other) const = default;

	/** Face of a triangle mesh that was hit; INDEX_NONE otherwise or when not asked for. */
	UPROPERTY()
	int32 FaceIndex = INDEX_NONE;
	/** Fraction of the way from TraceStart to TraceEnd at the hit, 0 .. 1. */
	UPROPERTY()
	float Time = 1.f;
	/** World distance from TraceStart to Location. */
	UPROPERTY()
	float Distance = 0.f;
	/** Where the moving shape's centre was at the hit. */
	UPROPERTY()
	FVector Location = FVector::ZeroVector;
	/** Where the shapes touched. */
	UPROPERTY()
	FVector ImpactPoint = FVector::ZeroVector;
	/** Normal of the moving shape at the hit (a trace: the surface normal). */
	UPROPERTY()
	FVector Normal = FVector::ZeroVector;
	/** Normal of the hit surface. */
	UPROPERTY()
	FVector ImpactNormal = FVector::ZeroVector;
	UPROPERTY()
	FVector TraceStart = FVector::ZeroVector;
	UPROPERTY()
	FVector TraceEnd = FVector::ZeroVector;
	/** For a hit that started inside the primitive: how deep (0 when unknown). */
	UPROPERTY()
	float PenetrationDepth = 0.f;
	UPROPERTY()
	int32 Item = INDEX_NONE;
	/** The primitive blocks the query (false: it only overlaps it). */
	UPROPERTY()
	bool bBlockingHit = false;
	/** The query's shape overlapped the primitive at the start. */
	UPROPERTY()
	bool bStartPenetrating = false;
	UPROPERTY()
	TWeakObjectPtr<AActor> Actor;
	UPROPERTY()
	TWeakObjectPtr<UPrimitiveComponent> Component;
	UPROPERTY()
	FName BoneName;
	UPROPERTY()
	FName MyBoneName;
};
