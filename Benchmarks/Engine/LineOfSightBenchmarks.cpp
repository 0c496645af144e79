// A frame of 1,000 line-of-sight sweeps in a level of 10,000 primitives: the
// world's asynchronous sphere sweeps, requested and delivered through the
// frame slot as enemies make them, beside the same sweeps made directly on
// the collision library (closest-hit convex casts in an identical library
// world). The ratio of the two is the cost of the engine's rules on top; run
// with --benchmark_enable_random_interleaving on a shared machine. The world
// finds a few more blocked lines: eyes already inside a primitive count as
// blocked there, which the bare convex cast misses.

#include "BenchmarkEngine.h"
#include "Engine/World.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int32 NumPrimitives = 10000;
constexpr int32 SweepsPerFrame = 1000;
constexpr float LevelHalfSize = 25000.f;
constexpr float SweepRadius = 10.f;

/** One primitive of the level and one sweep of a frame, shared by both sides. */
struct FLevel
{
	struct FPrimitive
	{
		FCollisionShape Shape;
		FVector Location;
	};
	struct FSweep
	{
		FVector Start;
		FVector End;
	};

	FLevel()
	{
		std::mt19937 Random(1234);
		std::uniform_real_distribution<float> Coordinate(-LevelHalfSize, LevelHalfSize);
		std::uniform_real_distribution<float> Size(20.f, 200.f);
		for (int32 Index = 0; Index < NumPrimitives; ++Index)
		{
			const FVector Location(Coordinate(Random), Coordinate(Random), Size(Random));
			FCollisionShape Shape;
			switch (Index % 3)
			{
				case 0:
					Shape = FCollisionShape::MakeBox(FVector(Size(Random), Size(Random), Size(Random)));
					break;
				case 1:
					Shape = FCollisionShape::MakeSphere(Size(Random));
					break;
				default:
					Shape = FCollisionShape::MakeCapsule(Size(Random) * 0.5f, Size(Random));
					break;
			}
			Primitives.push_back({Shape, Location});
		}
		// Enemies within their sight range (1,200) of the player, eyes at head height.
		std::uniform_real_distribution<float> Offset(-850.f, 850.f);
		for (int32 Index = 0; Index < SweepsPerFrame; ++Index)
		{
			const FVector Player(Coordinate(Random) * 0.9f, Coordinate(Random) * 0.9f, 90.f);
			Sweeps.push_back({Player + FVector(Offset(Random), Offset(Random), 70.f), Player});
		}
	}

	std::vector<FPrimitive> Primitives;
	std::vector<FSweep> Sweeps;
};

const FLevel& GetLevel()
{
	static const FLevel Level;
	return Level;
}

/** Builds the level in a world of the booted engine. */
class FBenchmarkWorld
{
public:
	FBenchmarkWorld()
	{
		BootBenchmarkEngine();
		World = UWorld::CreateWorld(EWorldType::Game, TEXT("BenchmarkWorld"));
		World->AddToRoot();
		for (const FLevel::FPrimitive& Primitive : GetLevel().Primitives)
		{
			FCollisionBodySetup Setup;
			Setup.Shape = Primitive.Shape;
			Setup.Transform = FTransform(Primitive.Location);
			World->GetPhysicsScene()->AddBody(Setup);
		}
	}

	~FBenchmarkWorld() { World->RemoveFromRoot(); }

	UWorld* World = nullptr;
};

/** The same level made directly in the collision library, set up as the world's scene is. */
class FRawWorld
{
public:
	FRawWorld() : Dispatcher(&Configuration), Broadphase(&PairCache), World(&Dispatcher, &Broadphase, &Configuration)
	{
		for (const FLevel::FPrimitive& Primitive : GetLevel().Primitives)
		{
			const FCollisionShape& Shape = Primitive.Shape;
			std::unique_ptr<btCollisionShape> BtShape;
			if (Shape.IsBox())
			{
				BtShape = std::make_unique<btBoxShape>(btVector3(Shape.Extent.X, Shape.Extent.Y, Shape.Extent.Z));
			}
			else if (Shape.IsSphere())
			{
				BtShape = std::make_unique<btSphereShape>(Shape.GetSphereRadius());
			}
			else
			{
				BtShape = std::make_unique<btCapsuleShapeZ>(
					Shape.GetCapsuleRadius(), 2.f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
			}
			auto Object = std::make_unique<btCollisionObject>();
			Object->setCollisionShape(BtShape.get());
			Object->setWorldTransform(
				btTransform(btQuaternion::getIdentity(),
							btVector3(Primitive.Location.X, Primitive.Location.Y, Primitive.Location.Z)));
			World.addCollisionObject(Object.get());
			Shapes.push_back(std::move(BtShape));
			Objects.push_back(std::move(Object));
		}
	}

	~FRawWorld()
	{
		for (const std::unique_ptr<btCollisionObject>& Object : Objects)
		{
			World.removeCollisionObject(Object.get());
		}
	}

	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher;
	btNullPairCache PairCache;
	btDbvtBroadphase Broadphase;
	btCollisionWorld World;
	std::vector<std::unique_ptr<btCollisionShape>> Shapes;
	std::vector<std::unique_ptr<btCollisionObject>> Objects;
};

void BM_WorldAsyncLineOfSightFrame(benchmark::State& State)
{
	static FBenchmarkWorld BenchmarkWorld;
	UWorld* const World = BenchmarkWorld.World;
	int64 Clear = 0;
	FTraceDelegate Delegate;
	Delegate.BindLambda([&Clear](const FTraceHandle&, FTraceDatum& Datum)
						{ Clear += Datum.OutHits.IsEmpty() ? 1 : 0; });
	const FCollisionQueryParams Params(TEXT("TRACE_LineOfSightCheck"), true);
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(SweepRadius);
	for (auto _ : State)
	{
		for (const FLevel::FSweep& Sweep : GetLevel().Sweeps)
		{
			World->AsyncSweepByChannel(EAsyncTraceType::Single, Sweep.Start, Sweep.End, FQuat::Identity, ECC_Visibility,
									   Sphere, Params, FCollisionResponseParams::DefaultResponseParam, &Delegate);
		}
		World->ProcessAsyncTraceResults();
	}
	State.counters["clear/frame"] = benchmark::Counter(double(Clear), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldAsyncLineOfSightFrame)->Unit(benchmark::kMicrosecond);

void BM_RawLibraryLineOfSightFrame(benchmark::State& State)
{
	static FRawWorld Raw;
	const btSphereShape Sphere(SweepRadius);
	int64 Clear = 0;
	for (auto _ : State)
	{
		for (const FLevel::FSweep& Sweep : GetLevel().Sweeps)
		{
			const btVector3 From(Sweep.Start.X, Sweep.Start.Y, Sweep.Start.Z);
			const btVector3 To(Sweep.End.X, Sweep.End.Y, Sweep.End.Z);
			btCollisionWorld::ClosestConvexResultCallback Callback(From, To);
			Raw.World.convexSweepTest(&Sphere, btTransform(btQuaternion::getIdentity(), From),
									  btTransform(btQuaternion::getIdentity(), To), Callback);
			Clear += Callback.hasHit() ? 0 : 1;
		}
	}
	State.counters["clear/frame"] = benchmark::Counter(double(Clear), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawLibraryLineOfSightFrame)->Unit(benchmark::kMicrosecond);
} // namespace
