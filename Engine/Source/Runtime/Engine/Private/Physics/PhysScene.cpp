#include "Physics/PhysScene.h"

#include "Containers/ScratchArray.h"
#include "WorldCollision.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace
{
btVector3 ToBt(const FVector& V)
{
	return btVector3(V.X, V.Y, V.Z);
}

FVector FromBt(const btVector3& V)
{
	return FVector(V.x(), V.y(), V.z());
}

btTransform ToBt(const FQuat& Rot, const FVector& Location)
{
	return btTransform(btQuaternion(Rot.X, Rot.Y, Rot.Z, Rot.W), ToBt(Location));
}

/** The library's convex form of a query or body shape, held in place; null for a line. */
class FConvexShapeHolder
{
public:
	explicit FConvexShapeHolder(const FCollisionShape& Shape)
	{
		switch (Shape.ShapeType)
		{
			case ECollisionShape::Sphere:
				ConvexShape = &Storage.emplace<btSphereShape>(Shape.GetSphereRadius());
				break;
			case ECollisionShape::Box:
				ConvexShape = &Storage.emplace<btBoxShape>(ToBt(Shape.GetBox()));
				break;
			case ECollisionShape::Capsule:
				ConvexShape = &Storage.emplace<btCapsuleShapeZ>(
					Shape.GetCapsuleRadius(), 2.f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
				break;
			default:
				break;
		}
	}
	FConvexShapeHolder(const FConvexShapeHolder&) = delete;
	FConvexShapeHolder& operator=(const FConvexShapeHolder&) = delete;

	btConvexShape* Get() const { return ConvexShape; }

private:
	std::variant<std::monostate, btSphereShape, btBoxShape, btCapsuleShapeZ> Storage;
	btConvexShape* ConvexShape = nullptr;
};

/** A body's own convex shape; null for a line. */
std::unique_ptr<btConvexShape> MakeConvexShape(const FCollisionShape& Shape)
{
	switch (Shape.ShapeType)
	{
		case ECollisionShape::Sphere:
			return std::make_unique<btSphereShape>(Shape.GetSphereRadius());
		case ECollisionShape::Box:
			return std::make_unique<btBoxShape>(ToBt(Shape.GetBox()));
		case ECollisionShape::Capsule:
			return std::make_unique<btCapsuleShapeZ>(Shape.GetCapsuleRadius(),
													 2.f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
		default:
			return nullptr;
	}
}

/** A hit normal in world space, as a unit vector; the library gives some in the object's space. */
FVector WorldNormal(const btCollisionObject* Object, const btVector3& Normal, bool bNormalInWorldSpace)
{
	return FromBt(bNormalInWorldSpace ? Normal : Object->getWorldTransform().getBasis() * Normal).GetSafeNormal();
}

/** Reports whether two objects touch or interpenetrate, with the deepest contact. */
struct FPenetrationCallback final : btCollisionWorld::ContactResultCallback
{
	explicit FPenetrationCallback(const btCollisionObject* InQueryObject) : QueryObject(InQueryObject) {}

	btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrapper0, int, int,
							 const btCollisionObjectWrapper*, int, int) override
	{
		const btScalar Distance = Point.getDistance();
		bTouching = true;
		if (Distance <= 0.f && (!bFound || Distance < Deepest))
		{
			bFound = true;
			Deepest = Distance;
			// The library's normal lies on the second object and points towards the first; the
			// hit's normal points from the body towards the query shape.
			const bool bQueryFirst = Wrapper0->getCollisionObject() == QueryObject;
			Normal = FromBt(bQueryFirst ? Point.m_normalWorldOnB : -Point.m_normalWorldOnB);
			ImpactPoint = FromBt(bQueryFirst ? Point.getPositionWorldOnB() : Point.getPositionWorldOnA());
		}
		return 0.f;
	}

	const btCollisionObject* QueryObject;
	bool bFound = false;
	/** Whether the library reported a contact: within m_closestDistanceThreshold of each other, or deeper. */
	bool bTouching = false;
	btScalar Deepest = 0.f;
	FVector Normal = FVector::ZeroVector;
	FVector ImpactPoint = FVector::ZeroVector;
};
} // namespace

struct FPhysScene::FImpl
{
	struct FBody
	{
		btCollisionObject Object;
		std::unique_ptr<btCollisionShape> Shape;
		std::unique_ptr<btTriangleIndexVertexArray> MeshInterface;
		TSharedPtr<const FTriMeshCollisionData> TriMesh;
		/** As added; where the body is now is in FImpl::Transforms. */
		FCollisionBodySetup Setup;
	};

	/** What queries test of a body, kept apart from the body so that filtering touches little memory. */
	struct FBodyFilter
	{
		uint32 BlockChannels = 0;
		uint32 OverlapChannels = 0;
		uint32 ActorId = 0;
		uint32 ComponentId = 0;
		ECollisionChannel ObjectType = ECC_WorldStatic;

		static FBodyFilter From(const FCollisionBodySetup& Setup)
		{
			FBodyFilter Filter;
			for (int32 Channel = 0; Channel < FCollisionResponseContainer::NumChannels; ++Channel)
			{
				const ECollisionResponse Response = Setup.Responses.GetResponse(ECollisionChannel(Channel));
				Filter.BlockChannels |= Response == ECR_Block ? 1u << Channel : 0u;
				Filter.OverlapChannels |= Response == ECR_Overlap ? 1u << Channel : 0u;
			}
			Filter.ActorId = Setup.ActorId;
			Filter.ComponentId = Setup.ComponentId;
			Filter.ObjectType = Setup.ObjectType;
			return Filter;
		}

		ECollisionResponse ResponseTo(ECollisionChannel Channel) const
		{
			if (Channel < 0 || Channel >= FCollisionResponseContainer::NumChannels)
			{
				return ECR_Ignore;
			}
			const uint32 Bit = 1u << Channel;
			return (BlockChannels & Bit) != 0 ? ECR_Block : ((OverlapChannels & Bit) != 0 ? ECR_Overlap : ECR_Ignore);
		}
	};

	/** One body a query met, with its nearest hit so far. */
	struct FCandidate
	{
		int32 BodyId = INDEX_NONE;
		ECollisionResponse Response = ECR_Ignore;
		float Time = 1.f;
		FVector Normal = FVector::ZeroVector;
		FVector ImpactPoint = FVector::ZeroVector;
		float PenetrationDepth = 0.f;
		int32 FaceIndex = INDEX_NONE;
		bool bStartPenetrating = false;
	};

	/** The rules shared by every query: filtering, candidate keeping, and the final hit list. */
	struct FQueryRun
	{
		FQueryRun(FImpl& InScene, const FCollisionQueryFilter& InFilter, ECollisionQueryMode InMode)
			: Scene(InScene), Filter(InFilter), Mode(InMode)
		{
		}

		/** The body's response to this query; ignore for filtered-out bodies. */
		ECollisionResponse ResponseOf(const btCollisionObject* Object) const
		{
			const int32 BodyId = Object->getUserIndex();
			// The library reports a body's hits right after asking whether it is wanted.
			if (BodyId != LastBodyId)
			{
				LastBodyId = BodyId;
				LastResponse = ComputeResponse(Scene.Filters[BodyId]);
			}
			return LastResponse;
		}

		ECollisionResponse ComputeResponse(const FBodyFilter& Body) const
		{
			ECollisionResponse Response;
			if (Filter.bObjectQuery)
			{
				if ((Filter.ObjectTypes & (1u << Body.ObjectType)) == 0)
				{
					return ECR_Ignore;
				}
				Response = Mode == ECollisionQueryMode::Single ? ECR_Block : ECR_Overlap;
			}
			else
			{
				Response =
					FMath::Min(Body.ResponseTo(Filter.Channel), Filter.QueryResponses->GetResponse(Body.ObjectType));
				if (Response == ECR_Ignore || (Mode == ECollisionQueryMode::Single && Response != ECR_Block))
				{
					return ECR_Ignore;
				}
			}
			const FCollisionQueryParams& Params = *Filter.Params;
			if ((Response == ECR_Block && Params.bIgnoreBlocks) || (Response == ECR_Overlap && Params.bIgnoreTouches))
			{
				return ECR_Ignore;
			}
			if ((Body.ActorId != 0 && Params.GetIgnoredActors().Contains(Body.ActorId)) ||
				(Body.ComponentId != 0 && Params.GetIgnoredComponents().Contains(Body.ComponentId)))
			{
				return ECR_Ignore;
			}
			return Response;
		}

		/**
		 * Keeps the nearest hit per body and returns the fraction beyond which
		 * nothing matters any more: the nearest blocking hit so far.
		 */
		float Record(const FCandidate& Hit)
		{
			FCandidate* Existing = nullptr;
			for (FCandidate& Candidate : *Candidates)
			{
				if (Candidate.BodyId == Hit.BodyId)
				{
					Existing = &Candidate;
					break;
				}
			}
			if (Existing == nullptr)
			{
				Candidates->Add(Hit);
			}
			else if (Hit.Time < Existing->Time)
			{
				*Existing = Hit;
			}
			if (Hit.Response == ECR_Block && Hit.Time < ClosestBlock)
			{
				ClosestBlock = Hit.Time;
			}
			return ClosestBlock;
		}

		/** Writes the reported hits in distance order; returns the query's answer. */
		bool Finish(const FVector& Start, const FVector& End, TArray<FHitResult>& OutHits)
		{
			OutHits.Reset();
			// An overlap as near as the first blocking hit is reported before it, not dropped.
			Candidates->StableSort(
				[](const FCandidate& A, const FCandidate& B) {
					return A.Time < B.Time || (A.Time == B.Time && A.Response != ECR_Block && B.Response == ECR_Block);
				});
			const float Length = (End - Start).Size();
			bool bBlocked = false;
			for (const FCandidate& Candidate : *Candidates)
			{
				// Overlaps beyond the first blocking hit, and everything after it, are dropped.
				if (Candidate.Time > ClosestBlock)
				{
					break;
				}
				FHitResult& Hit = OutHits.Emplace_GetRef(Start, End);
				const FBody& Body = *Scene.Bodies[Candidate.BodyId];
				Hit.Time = Candidate.Time;
				Hit.Distance = Candidate.Time * Length;
				Hit.Location = Start + (End - Start) * Candidate.Time;
				Hit.ImpactPoint = Candidate.ImpactPoint;
				Hit.Normal = Candidate.Normal;
				Hit.ImpactNormal = Candidate.Normal;
				Hit.PenetrationDepth = Candidate.PenetrationDepth;
				Hit.bStartPenetrating = Candidate.bStartPenetrating;
				Hit.bBlockingHit = Candidate.Response == ECR_Block;
				Hit.FaceIndex = Filter.Params->bReturnFaceIndex ? Candidate.FaceIndex : INDEX_NONE;
				Hit.Actor = Body.Setup.Actor;
				Hit.Component = Body.Setup.Component;
				if (Hit.bBlockingHit)
				{
					bBlocked = true;
					break;
				}
			}
			return Filter.bObjectQuery ? OutHits.Num() > 0 : bBlocked;
		}

		FImpl& Scene;
		const FCollisionQueryFilter& Filter;
		ECollisionQueryMode Mode;
		/** Each body met once, with its nearest hit; scratch kept from one query to the next. */
		TScratchArray<FCandidate> Candidates;
		float ClosestBlock = 1.f;
		mutable int32 LastBodyId = INDEX_NONE;
		mutable ECollisionResponse LastResponse = ECR_Ignore;
	};

	struct FRayCollector final : btCollisionWorld::RayResultCallback
	{
		explicit FRayCollector(FQueryRun& InRun) : Run(InRun) {}

		bool needsCollision(btBroadphaseProxy* Proxy) const override
		{
			return Run.ResponseOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject)) != ECR_Ignore;
		}

		btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
		{
			FCandidate Hit;
			Hit.BodyId = Result.m_collisionObject->getUserIndex();
			Hit.Response = Run.ResponseOf(Result.m_collisionObject);
			Hit.Time = Result.m_hitFraction;
			Hit.Normal = WorldNormal(Result.m_collisionObject, Result.m_hitNormalLocal, bNormalInWorldSpace);
			Hit.ImpactPoint = From + (To - From) * Hit.Time;
			Hit.bStartPenetrating = Hit.Time <= 0.f;
			Hit.FaceIndex = Result.m_localShapeInfo != nullptr ? Result.m_localShapeInfo->m_triangleIndex : INDEX_NONE;
			m_closestHitFraction = Run.Record(Hit);
			// A mesh goes on testing its triangles nearer than this one.
			return Hit.Time;
		}

		FQueryRun& Run;
		FVector From;
		FVector To;
	};

	/** Finds the solid bodies a line starts inside: they are hit where it starts. */
	struct FLineStartCollector final : btBroadphaseAabbCallback
	{
		FLineStartCollector(FQueryRun& InRun, FImpl& InScene, const FVector& InStart, const FVector& InEnd)
			: Run(InRun), Scene(InScene), Start(InStart), Direction((InEnd - InStart).GetSafeNormal())
		{
			PointObject.setUserIndex(INDEX_NONE);
			PointObject.setCollisionShape(&Point);
			PointObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(Start)));
		}

		bool process(const btBroadphaseProxy* Proxy) override
		{
			btCollisionObject* const Object = static_cast<btCollisionObject*>(Proxy->m_clientObject);
			// A triangle mesh is a surface with no inside.
			if (!Object->getCollisionShape()->isConvex())
			{
				return true;
			}
			const ECollisionResponse Response = Run.ResponseOf(Object);
			if (Response == ECR_Ignore)
			{
				return true;
			}
			FPenetrationCallback Penetration(&PointObject);
			Scene.World->contactPairTest(&PointObject, Object, Penetration);
			if (Penetration.bFound)
			{
				FCandidate Hit;
				Hit.BodyId = Object->getUserIndex();
				Hit.Response = Response;
				Hit.Time = 0.f;
				Hit.Normal = -Direction;
				Hit.ImpactPoint = Start;
				Hit.bStartPenetrating = true;
				Run.Record(Hit);
			}
			return true;
		}

		FQueryRun& Run;
		FImpl& Scene;
		FVector Start;
		FVector Direction;
		btSphereShape Point{0.f};
		btCollisionObject PointObject;
	};

	struct FSweepCollector final : btCollisionWorld::ConvexResultCallback
	{
		FSweepCollector(FQueryRun& InRun, FImpl& InScene) : Run(InRun), Scene(InScene) {}

		bool needsCollision(btBroadphaseProxy* Proxy) const override
		{
			const btCollisionObject* const Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
			const ECollisionResponse Response = Run.ResponseOf(Object);
			if (Response == ECR_Ignore)
			{
				return false;
			}
			const bool bNearStart = IsNearStart(Proxy);
			// After a block at the start only what the shape starts in can still be hit.
			if (!bNearStart && Run.ClosestBlock <= 0.f)
			{
				return false;
			}
			// A body the shape already overlaps at the start is a hit at time 0, not swept.
			return !bNearStart || !const_cast<FSweepCollector*>(this)->TestStartPenetration(Object, Response);
		}

		/** Whether a body's bounds meet the shape's where the sweep starts. */
		bool IsNearStart(const btBroadphaseProxy* Proxy) const
		{
			return StartObject != nullptr &&
				   TestAabbAgainstAabb2(StartAabbMin, StartAabbMax, Proxy->m_aabbMin, Proxy->m_aabbMax);
		}

		/** Whether the shape overlaps a body near the start there; if so, records it as a hit at time 0. */
		bool TestStartPenetration(const btCollisionObject* Object, ECollisionResponse Response)
		{
			FPenetrationCallback Penetration(StartObject);
			Scene.World->contactPairTest(StartObject, const_cast<btCollisionObject*>(Object), Penetration);
			if (!Penetration.bFound)
			{
				return false;
			}
			FCandidate Hit;
			Hit.BodyId = Object->getUserIndex();
			Hit.Response = Response;
			Hit.Time = 0.f;
			Hit.Normal = Penetration.Normal.GetSafeNormal();
			Hit.ImpactPoint = Penetration.ImpactPoint;
			Hit.PenetrationDepth = -Penetration.Deepest;
			Hit.bStartPenetrating = true;
			GoOnBefore(Run.Record(Hit));
			return true;
		}

		/**
		 * Whether a body the shape does not overlap at the start may still be hit
		 * there by the cast, which counts shapes nearer than a thousandth as
		 * touching: asked with a margin ten times that.
		 */
		bool IsTouchingStart(const btCollisionObject* Object) const
		{
			FPenetrationCallback Contact(StartObject);
			Contact.m_closestDistanceThreshold = StartTouchDistance;
			Scene.World->contactPairTest(StartObject, const_cast<btCollisionObject*>(Object), Contact);
			return Contact.bTouching;
		}

		static constexpr btScalar StartTouchDistance = 0.01f;

		btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
		{
			FCandidate Hit;
			Hit.BodyId = Result.m_hitCollisionObject->getUserIndex();
			Hit.Response = Run.ResponseOf(Result.m_hitCollisionObject);
			Hit.Time = Result.m_hitFraction;
			Hit.Normal = WorldNormal(Result.m_hitCollisionObject, Result.m_hitNormalLocal, bNormalInWorldSpace);
			Hit.ImpactPoint = FromBt(Result.m_hitPointLocal);
			Hit.FaceIndex = Result.m_localShapeInfo != nullptr ? Result.m_localShapeInfo->m_triangleIndex : INDEX_NONE;
			GoOnBefore(Run.Record(Hit));
			return Hit.Time;
		}

		/**
		 * Only hits nearer than ClosestBlock matter from now on. The library visits no
		 * more bodies once that reaches 0. A multi-hit sweep still reports the other
		 * bodies the shape starts in (found as they are visited), so it stays just
		 * above; a single-hit sweep reports the first blocker it met at the start,
		 * which no later body can come before, so it stops there.
		 */
		void GoOnBefore(float ClosestBlock)
		{
			m_closestHitFraction = ClosestBlock <= 0.f && Run.Mode == ECollisionQueryMode::Single
									   ? 0.f
									   : FMath::Max(ClosestBlock, SMALL_NUMBER);
		}

		FQueryRun& Run;
		FImpl& Scene;
		btCollisionObject* StartObject = nullptr;
		btVector3 StartAabbMin;
		btVector3 StartAabbMax;
	};

	/** A tree node still to visit on a sweep's path, with the distance along the path where its bounds begin. */
	struct FPathNode
	{
		const btDbvtNode* Node;
		btScalar Entry;
	};

	/**
	 * Casts CastShape from From to To against the bodies whose bounds its path
	 * crosses, as the library's own cast does, but visits the nearer bounds
	 * first and leaves out those that begin beyond the nearest blocking hit
	 * found so far: no body there can be hit nearer, so the answer is the same
	 * while a crowd behind the first blocker costs nothing.
	 */
	void CastNearestFirst(const btConvexShape* CastShape, const btTransform& From, const btTransform& To,
						  FSweepCollector& Collector)
	{
		// The path is set up as the library sets up its own sweeps.
		const btVector3 Path = To.getOrigin() - From.getOrigin();
		const btVector3 Direction = Path.fuzzyZero() ? btVector3(0.f, 0.f, 0.f) : Path.normalized();
		const btScalar PathLength = Direction.dot(Path);
		btVector3 InverseDirection;
		unsigned int Signs[3];
		for (int Axis = 0; Axis < 3; ++Axis)
		{
			InverseDirection[Axis] = Direction[Axis] == 0.f ? BT_LARGE_FLOAT : 1.f / Direction[Axis];
			Signs[Axis] = InverseDirection[Axis] < 0.f ? 1u : 0u;
		}
		btTransform Rotation = btTransform::getIdentity();
		Rotation.setRotation(From.getRotation());
		btVector3 ShapeMin;
		btVector3 ShapeMax;
		CastShape->getAabb(Rotation, ShapeMin, ShapeMax);

		// Whether the path meets a node's bounds grown by the shape before Limit, and where.
		const auto Enter = [&](const btDbvtNode* Node, btScalar Limit, btScalar& OutEntry)
		{
			const btVector3 Bounds[2] = {Node->volume.Mins() - ShapeMax, Node->volume.Maxs() - ShapeMin};
			if (!btRayAabb2(From.getOrigin(), InverseDirection, Signs, Bounds, OutEntry, 0.f, Limit))
			{
				return false;
			}
			// The tree's nodes lie all over the heap: what a visit reads next is asked for now,
			// so that the misses overlap with the visits before it.
			if (Node->isinternal())
			{
				__builtin_prefetch(Node->childs[0]);
				__builtin_prefetch(Node->childs[1]);
			}
			else
			{
				__builtin_prefetch(Node->data);
			}
			return true;
		};
		// Hits are fractions of the path; the margin keeps bounds that begin right at the nearest hit.
		const auto CurrentLimit = [&]
		{ return PathLength * FMath::Min(1.f, btScalar(Collector.m_closestHitFraction) + PathLimitMargin); };

		TScratchArray<FPathNode> Stack;
		// Pushes the children the path enters that Includes keeps, the nearer one on top.
		const auto Push = [&](const btDbvtNode* First, const btDbvtNode* Second, const auto& Includes)
		{
			const btScalar Limit = CurrentLimit();
			FPathNode Near{First, 0.f};
			FPathNode Far{Second, 0.f};
			const bool bNear = Includes(First) && Enter(First, Limit, Near.Entry);
			const bool bFar = Includes(Second) && Enter(Second, Limit, Far.Entry);
			if (bNear && bFar && Far.Entry < Near.Entry)
			{
				Swap(Near, Far);
			}
			// The nearer one is popped first.
			if (bFar)
			{
				Stack->Add(Far);
			}
			if (bNear)
			{
				Stack->Add(Near);
			}
		};
		const auto AnyNode = [](const btDbvtNode* Node) { return Node != nullptr; };
		// A box's pairs are not all reported within a distance, so its casts take the walk.
		if (Collector.Run.Mode == ECollisionQueryMode::Single && Collector.StartObject != nullptr &&
			CastShape->getShapeType() != BOX_SHAPE_PROXYTYPE && FindStartBlocker(Collector, Stack, Push))
		{
			return;
		}
		Push(Broadphase.m_sets[0].m_root, Broadphase.m_sets[1].m_root, AnyNode);
		while (Stack->Num() > 0)
		{
			const FPathNode Visit = Stack->Pop(false);
			if (Collector.m_closestHitFraction == 0.f || Visit.Entry >= CurrentLimit())
			{
				continue;
			}
			if (Visit.Node->isinternal())
			{
				Push(Visit.Node->childs[0], Visit.Node->childs[1], AnyNode);
				continue;
			}
			btBroadphaseProxy* const Proxy = static_cast<btBroadphaseProxy*>(Visit.Node->data);
			btCollisionObject* const Object = static_cast<btCollisionObject*>(Proxy->m_clientObject);
			if (Collector.needsCollision(Proxy))
			{
				btCollisionWorld::objectQuerySingle(CastShape, From, To, Object, Object->getCollisionShape(),
													Object->getWorldTransform(), Collector, 0.f);
			}
		}
	}

	/**
	 * A single-hit sweep that starts inside a blocker reports the first such
	 * blocker the walk of CastNearestFirst meets, and nothing the walk meets
	 * before it counts: the cast gives a body apart from the shape at the
	 * start a later time, and the walk meets every body whose bounds meet the
	 * shape there, in the same order whatever it met in between. So those
	 * bodies are tested first, in that order, without casting the shape at
	 * any: in a crowd, where sweeps start in a neighbour, this spares the
	 * casts the walk would make before it. True when it found the blocker,
	 * recorded as the walk records it; false, with the stack left empty, when
	 * there is none, or when a body it meets first touches the shape without
	 * overlapping it (its cast could hit at the start): the walk decides then.
	 */
	template <typename PushType>
	bool FindStartBlocker(FSweepCollector& Collector, TScratchArray<FPathNode>& Stack, const PushType& Push)
	{
		const auto MeetsStart = [&Collector](const btDbvtNode* Node)
		{
			return Node != nullptr && TestAabbAgainstAabb2(Collector.StartAabbMin, Collector.StartAabbMax,
														   Node->volume.Mins(), Node->volume.Maxs());
		};
		Push(Broadphase.m_sets[0].m_root, Broadphase.m_sets[1].m_root, MeetsStart);
		while (Stack->Num() > 0)
		{
			const FPathNode Visit = Stack->Pop(false);
			if (Visit.Node->isinternal())
			{
				Push(Visit.Node->childs[0], Visit.Node->childs[1], MeetsStart);
				continue;
			}
			const btBroadphaseProxy* const Proxy = static_cast<const btBroadphaseProxy*>(Visit.Node->data);
			const btCollisionObject* const Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
			const ECollisionResponse Response = Collector.Run.ResponseOf(Object);
			if (Response == ECR_Ignore || !Collector.IsNearStart(Proxy))
			{
				continue;
			}
			if (Collector.TestStartPenetration(Object, Response))
			{
				return true;
			}
			if (Collector.IsTouchingStart(Object))
			{
				Stack->Reset();
				return false;
			}
		}
		return false;
	}

	/** How far past the nearest hit, as a share of the path, bounds are still visited. */
	static constexpr btScalar PathLimitMargin = 1.0e-3f;

	struct FOverlapCollector final : btCollisionWorld::ContactResultCallback
	{
		explicit FOverlapCollector(FQueryRun& InRun) : Run(InRun) {}

		bool needsCollision(btBroadphaseProxy* Proxy) const override
		{
			return Run.ResponseOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject)) != ECR_Ignore;
		}

		btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrapper0, int, int,
								 const btCollisionObjectWrapper* Wrapper1, int, int) override
		{
			if (Point.getDistance() > 0.f)
			{
				return 0.f;
			}
			// One of the two is the query object, which belongs to no body.
			const btCollisionObject* const Object = Wrapper0->getCollisionObject()->getUserIndex() >= 0
														? Wrapper0->getCollisionObject()
														: Wrapper1->getCollisionObject();
			FCandidate Hit;
			Hit.BodyId = Object->getUserIndex();
			Hit.Response = Run.ResponseOf(Object);
			Hit.Time = 0.f;
			Run.Record(Hit);
			return 0.f;
		}

		FQueryRun& Run;
	};

	FImpl()
		: Dispatcher(&Configuration), Broadphase(&PairCache),
		  World(std::make_unique<btCollisionWorld>(&Dispatcher, &Broadphase, &Configuration))
	{
		// The tree of still bodies is rebalanced a leaf a frame: the library's
		// default, a share of all its leaves, costs milliseconds a frame at
		// 100,000 bodies for a hundred frames after each addition.
		Broadphase.m_fupdates = 0;
	}

	FBody* FindBody(int32 BodyId) const
	{
		return BodyId >= 0 && BodyId < int32(Bodies.size()) ? Bodies[BodyId].get() : nullptr;
	}

	/** Whether every corner index names a vertex (meshes come from content). */
	static bool IsUsableMesh(const FTriMeshCollisionData& Mesh)
	{
		if (Mesh.Indices.Num() < 3)
		{
			return false;
		}
		for (const int32 Index : Mesh.Indices)
		{
			if (Index < 0 || Index >= Mesh.Vertices.Num())
			{
				return false;
			}
		}
		return true;
	}

	static void MakeBodyShape(FBody& Body)
	{
		static_assert(sizeof(FVector) == 3 * sizeof(btScalar), "mesh vertices are handed to the library in place");
		const FCollisionBodySetup& Setup = Body.Setup;
		if (Setup.TriMesh.IsValid())
		{
			if (!IsUsableMesh(*Setup.TriMesh))
			{
				// A mesh without usable triangles collides with nothing.
				Body.Shape = std::make_unique<btCompoundShape>();
				return;
			}
			const FTriMeshCollisionData& Mesh = *Setup.TriMesh;
			Body.TriMesh = Setup.TriMesh;
			const int32 NumTriangles = Mesh.Indices.Num() / 3;
			Body.MeshInterface = std::make_unique<btTriangleIndexVertexArray>(
				NumTriangles, const_cast<int32*>(Mesh.Indices.GetData()), int32(3 * sizeof(int32)), Mesh.Vertices.Num(),
				const_cast<btScalar*>(&Mesh.Vertices.GetData()->X), int32(sizeof(FVector)));
			auto MeshShape = std::make_unique<btBvhTriangleMeshShape>(Body.MeshInterface.get(), true);
			Body.Shape =
				std::make_unique<btScaledBvhTriangleMeshShape>(MeshShape.release(), ToBt(Setup.Transform.GetScale3D()));
			return;
		}
		Body.Shape = MakeConvexShape(Setup.Shape.IsLine() ? FCollisionShape::MakeSphere(0.f) : Setup.Shape);
	}

	static void ReleaseBodyShape(FBody& Body)
	{
		// The scaled mesh shape does not own the mesh shape it wraps.
		if (Body.MeshInterface != nullptr)
		{
			delete static_cast<btScaledBvhTriangleMeshShape*>(Body.Shape.get())->getChildShape();
		}
	}

	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher;
	btNullPairCache PairCache;
	btDbvtBroadphase Broadphase;
	std::unique_ptr<btCollisionWorld> World;
	std::vector<std::unique_ptr<FBody>> Bodies;
	std::vector<FBodyFilter> Filters;
	/**
	 * Where each body is, by id, apart from the bodies: a frame places every
	 * moving primitive's body, most of them where they already are, and the
	 * test reads this array in the bodies' order instead of a body each.
	 */
	std::vector<FTransform> Transforms;
	TArray<int32> FreeIds;
	int32 NumBodies = 0;
};

FCollisionQueryFilter FCollisionQueryFilter::ByChannel(ECollisionChannel Channel, const FCollisionQueryParams& Params,
													   const FCollisionResponseParams& ResponseParams)
{
	FCollisionQueryFilter Filter;
	Filter.Params = &Params;
	Filter.QueryResponses = &ResponseParams.CollisionResponse;
	Filter.Channel = Channel;
	return Filter;
}

FCollisionQueryFilter FCollisionQueryFilter::ByObjectType(const FCollisionObjectQueryParams& ObjectParams,
														  const FCollisionQueryParams& Params)
{
	FCollisionQueryFilter Filter;
	Filter.Params = &Params;
	Filter.ObjectTypes = ObjectParams.ObjectTypesToQuery;
	Filter.bObjectQuery = true;
	return Filter;
}

FPhysScene::FPhysScene() : Impl(MakeUnique<FImpl>()) {}

FPhysScene::~FPhysScene()
{
	for (const std::unique_ptr<FImpl::FBody>& Body : Impl->Bodies)
	{
		if (Body != nullptr)
		{
			Impl->World->removeCollisionObject(&Body->Object);
			FImpl::ReleaseBodyShape(*Body);
		}
	}
	Impl->Bodies.clear();
}

int32 FPhysScene::AddBody(const FCollisionBodySetup& Setup)
{
	auto Body = std::make_unique<FImpl::FBody>();
	Body->Setup = Setup;
	FImpl::MakeBodyShape(*Body);
	Body->Object.setCollisionShape(Body->Shape.get());
	Body->Object.setWorldTransform(ToBt(Setup.Transform.GetRotation(), Setup.Transform.GetTranslation()));
	Body->Object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);

	int32 BodyId;
	if (Impl->FreeIds.Num() > 0)
	{
		BodyId = Impl->FreeIds.Pop();
	}
	else
	{
		BodyId = int32(Impl->Bodies.size());
		Impl->Bodies.emplace_back();
		Impl->Filters.emplace_back();
		Impl->Transforms.emplace_back();
	}
	Impl->Filters[BodyId] = FImpl::FBodyFilter::From(Setup);
	Impl->Transforms[BodyId] = Setup.Transform;
	Body->Object.setUserIndex(BodyId);
	// Filtering is the queries' own (see FQueryRun), so the library's filter groups are left alone.
	Impl->World->addCollisionObject(&Body->Object);
	Impl->Bodies[BodyId] = MoveTemp(Body);
	++Impl->NumBodies;
	return BodyId;
}

void FPhysScene::RemoveBody(int32 BodyId)
{
	FImpl::FBody* const Body = Impl->FindBody(BodyId);
	if (Body == nullptr)
	{
		return;
	}
	Impl->World->removeCollisionObject(&Body->Object);
	FImpl::ReleaseBodyShape(*Body);
	Impl->Bodies[BodyId].reset();
	Impl->FreeIds.Add(BodyId);
	--Impl->NumBodies;
}

bool FPhysScene::SetBodyTransform(int32 BodyId, const FTransform& Transform)
{
	FImpl::FBody* const Body = Impl->FindBody(BodyId);
	if (Body == nullptr || Transform.Equals(Impl->Transforms[BodyId], 0.f))
	{
		return false;
	}
	FTransform& Placed = Impl->Transforms[BodyId];
	const bool bScaleChanged = Body->MeshInterface != nullptr && !Transform.GetScale3D().Equals(Placed.GetScale3D());
	Placed = Transform;
	if (bScaleChanged)
	{
		static_cast<btScaledBvhTriangleMeshShape*>(Body->Shape.get())->setLocalScaling(ToBt(Transform.GetScale3D()));
	}
	Body->Object.setWorldTransform(ToBt(Transform.GetRotation(), Transform.GetTranslation()));
	Impl->World->updateSingleAabb(&Body->Object);
	return true;
}

void FPhysScene::SetBodyResponses(int32 BodyId, ECollisionChannel ObjectType,
								  const FCollisionResponseContainer& Responses)
{
	FImpl::FBody* const Body = Impl->FindBody(BodyId);
	if (Body == nullptr)
	{
		return;
	}
	Body->Setup.ObjectType = ObjectType;
	Body->Setup.Responses = Responses;
	Impl->Filters[BodyId] = FImpl::FBodyFilter::From(Body->Setup);
}

void FPhysScene::StartFrame()
{
	Impl->World->computeOverlappingPairs();
}

bool FPhysScene::IsValidBody(int32 BodyId) const
{
	return Impl->FindBody(BodyId) != nullptr;
}

int32 FPhysScene::GetNumBodies() const
{
	return Impl->NumBodies;
}

bool FPhysScene::LineTrace(const FVector& Start, const FVector& End, const FCollisionQueryFilter& Filter,
						   ECollisionQueryMode Mode, TArray<FHitResult>& OutHits)
{
	FImpl::FQueryRun Run(*Impl, Filter, Mode);
	// A line too short to have a direction hits nothing.
	if ((End - Start).SizeSquared() > FMath::Square(KINDA_SMALL_NUMBER))
	{
		FImpl::FLineStartCollector StartCollector(Run, *Impl, Start, End);
		Impl->Broadphase.aabbTest(ToBt(Start), ToBt(Start), StartCollector);
		FImpl::FRayCollector Collector(Run);
		Collector.From = Start;
		Collector.To = End;
		Collector.m_closestHitFraction = Run.ClosestBlock;
		Impl->World->rayTest(ToBt(Start), ToBt(End), Collector);
	}
	return Run.Finish(Start, End, OutHits);
}

bool FPhysScene::Sweep(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape,
					   const FCollisionQueryFilter& Filter, ECollisionQueryMode Mode, TArray<FHitResult>& OutHits)
{
	const FConvexShapeHolder CastShapeHolder(Shape.IsNearlyZero() ? FCollisionShape::LineShape : Shape);
	btConvexShape* const CastShape = CastShapeHolder.Get();
	if (CastShape == nullptr)
	{
		return LineTrace(Start, End, Filter, Mode, OutHits);
	}
	FImpl::FQueryRun Run(*Impl, Filter, Mode);
	FImpl::FSweepCollector Collector(Run, *Impl);
	const btTransform From = ToBt(Rot, Start);
	btCollisionObject StartObject;
	StartObject.setUserIndex(INDEX_NONE);
	if (Filter.Params->bFindInitialOverlaps)
	{
		StartObject.setCollisionShape(CastShape);
		StartObject.setWorldTransform(From);
		CastShape->getAabb(From, Collector.StartAabbMin, Collector.StartAabbMax);
		Collector.StartObject = &StartObject;
	}
	// The library casts nothing for a sweep of no length; the start overlaps still count.
	const FVector SweepEnd = Start.Equals(End, 0.f) ? Start + FVector(0.f, 0.f, KINDA_SMALL_NUMBER) : End;
	Impl->CastNearestFirst(CastShape, From, ToBt(Rot, SweepEnd), Collector);
	return Run.Finish(Start, End, OutHits);
}

bool FPhysScene::Overlap(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape,
						 const FCollisionQueryFilter& Filter, TArray<FOverlapResult>& OutOverlaps)
{
	OutOverlaps.Reset();
	const FConvexShapeHolder QueryShape(Shape.IsLine() ? FCollisionShape::MakeSphere(0.f) : Shape);
	FImpl::FQueryRun Run(*Impl, Filter, ECollisionQueryMode::Multi);
	FImpl::FOverlapCollector Collector(Run);
	btCollisionObject QueryObject;
	QueryObject.setUserIndex(INDEX_NONE);
	QueryObject.setCollisionShape(QueryShape.Get());
	QueryObject.setWorldTransform(ToBt(Rot, Pos));
	Impl->World->contactTest(&QueryObject, Collector);

	bool bAnyBlocking = false;
	for (const FImpl::FCandidate& Candidate : *Run.Candidates)
	{
		const FImpl::FBody& Body = *Impl->Bodies[Candidate.BodyId];
		FOverlapResult& Result = OutOverlaps.AddDefaulted_GetRef();
		Result.Actor = Body.Setup.Actor;
		Result.Component = Body.Setup.Component;
		Result.bBlockingHit = !Filter.bObjectQuery && Candidate.Response == ECR_Block;
		bAnyBlocking |= Result.bBlockingHit;
	}
	return Filter.bObjectQuery ? OutOverlaps.Num() > 0 : bAnyBlocking;
}
