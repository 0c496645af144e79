// A world's collision scene: the primitives' bodies in a broadphase, and the
// line traces, shape sweeps and overlap queries the world's query functions
// run against them, with the engine's rules on top of the collision library:
// per-channel responses, object types, ignore lists and multi-hit ordering.
//
// A body is a sphere, box or Z capsule (world-sized) or a triangle mesh in its
// local space (the "complex" shape; scaled by the transform), placed by a
// rotation and a translation. Queries by channel take, per body, the weaker of
// the body's response to the channel and the query's response to the body's
// object type. A Single query reports the nearest blocking hit; a Multi query
// the overlaps no farther than the first blocking hit, then that hit, in distance
// order. Queries by object type find the bodies whose type is asked for: the
// nearest as a blocking hit (Single), or all of them as overlaps (Multi).
// Sweeps report bodies that overlap the shape at the start at time 0 with
// bStartPenetrating; so do line traces for the solid bodies they start inside
// (a triangle mesh is a surface and has no inside). Left out: simulation (no dynamics), physical materials,
// per-triangle face remapping beyond the triangle index.
#pragma once

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

struct FOverlapResult;

/** The triangles of a mesh body, in its local space: three corner indices per triangle. */
struct FTriMeshCollisionData
{
	TArray<FVector> Vertices;
	TArray<int32> Indices;
};

/** What a primitive registers with the scene. */
struct FCollisionBodySetup
{
	/** Used when TriMesh is null. */
	FCollisionShape Shape = FCollisionShape::MakeSphere(1.f);
	/** The complex shape; shared by every body of one mesh. */
	TSharedPtr<const FTriMeshCollisionData> TriMesh;
	FTransform Transform;
	ECollisionChannel ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer Responses;
	TWeakObjectPtr<AActor> Actor;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	/** Object ids that FCollisionQueryParams ignore lists name; 0 when none. */
	uint32 ActorId = 0;
	uint32 ComponentId = 0;
};

/** How many hits a query reports. */
enum class ECollisionQueryMode : uint8
{
	Single,
	Multi
};

/** Which bodies a query finds and how they answer it. */
struct ENGINE_API FCollisionQueryFilter
{
	static FCollisionQueryFilter ByChannel(ECollisionChannel Channel, const FCollisionQueryParams& Params,
										   const FCollisionResponseParams& ResponseParams);
	static FCollisionQueryFilter ByObjectType(const FCollisionObjectQueryParams& ObjectParams,
											  const FCollisionQueryParams& Params);

	const FCollisionQueryParams* Params = &FCollisionQueryParams::DefaultQueryParam;
	const FCollisionResponseContainer* QueryResponses = nullptr;
	ECollisionChannel Channel = ECC_MAX;
	/** Object types asked for, as channel bits; used when bObjectQuery. */
	uint32 ObjectTypes = 0;
	bool bObjectQuery = false;
};

class ENGINE_API FPhysScene
{
public:
	FPhysScene();
	~FPhysScene();
	FPhysScene(const FPhysScene&) = delete;
	FPhysScene& operator=(const FPhysScene&) = delete;

	/** Adds a body; returns its id (ids of removed bodies are reused). */
	int32 AddBody(const FCollisionBodySetup& Setup);
	/** Removes a body; an unknown id does nothing. */
	void RemoveBody(int32 BodyId);
	/** Places a body; returns whether its transform changed (false for an unknown id). */
	bool SetBodyTransform(int32 BodyId, const FTransform& Transform);
	void SetBodyResponses(int32 BodyId, ECollisionChannel ObjectType, const FCollisionResponseContainer& Responses);
	/**
	 * Once a frame, before its queries: the broadphase's own upkeep of its
	 * dynamic trees (bodies settled since they were added move to the tree of
	 * the still ones, and a few leaves of each tree are reinserted to keep it
	 * balanced). Bodies are inserted into the trees as they are added, so a
	 * query never rebuilds them and finds every body added before it.
	 */
	void StartFrame();
	bool IsValidBody(int32 BodyId) const;
	int32 GetNumBodies() const;

	/**
	 * A line trace; true when the hits hold a blocking hit (object Multi: when there are hits).
	 * A line no longer than KINDA_SMALL_NUMBER hits nothing.
	 */
	bool LineTrace(const FVector& Start, const FVector& End, const FCollisionQueryFilter& Filter,
				   ECollisionQueryMode Mode, TArray<FHitResult>& OutHits);

	/** A sweep of Shape rotated by Rot; a shape of no size sweeps as a line trace. Returns as LineTrace. */
	bool Sweep(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape,
			   const FCollisionQueryFilter& Filter, ECollisionQueryMode Mode, TArray<FHitResult>& OutHits);

	/** The bodies Shape overlaps at Pos, one record each; true when any blocks (object query: when any). */
	bool Overlap(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape,
				 const FCollisionQueryFilter& Filter, TArray<FOverlapResult>& OutOverlaps);

private:
	struct FImpl;
	TUniquePtr<FImpl> Impl;
};
