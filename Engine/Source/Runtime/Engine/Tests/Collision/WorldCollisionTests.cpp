/*
 * Runs collision queries against a small physics scene and checks what they report and when. The
 * fixture starts an engine whose configuration adds one trace channel and one object channel, then
 * builds a world with a single blocking wall, so expected distances can be worked out by hand.
 * Synchronous queries are checked as soon as they return. Asynchronous ones are issued first, then
 * the world is ticked, and the result is read through a delegate or by polling with the handle.
 * The closing tests use no scene: they check reflection data and a physics setting read from
 * configuration.
 */
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "PhysicsEngine/PhysicsSettings.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class WorldCollisionTest : public testing::Test
{
protected:
	// The two entries differ in bTraceType, so each is numbered in its own enum. Interact comes
	// after the two built-in trace types as TraceTypeQuery3, and Projectile comes after the six
	// built-in object types as ObjectTypeQuery7.
	WorldCollisionTest()
		: Engine(FTestEngine::FOptions().EngineIni(TEXT(
			  "[/Script/Engine.CollisionProfile]\n"
			  "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel2,DefaultResponse=ECR_Overlap,bTraceType=False,"
			  "Name=\"Projectile\")\n"
			  "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,bTraceType=True,"
			  "Name=\"Interact\")\n")))
	{
		World = UWorld::CreateWorld(EWorldType::Game, TEXT("CollisionWorld"));
		// The fixture is not a UObject, so the garbage collector does not see its World pointer.
		// The root set keeps the world alive until the destructor takes it out again.
		World->AddToRoot();
		FCollisionBodySetup Wall;
		// MakeBox takes half extents, so the wall spans x from 490 to 510. A ray from the origin
		// along +X meets it at 490, and one along +Y misses it.
		Wall.Shape = FCollisionShape::MakeBox(FVector(10.f, 100.f, 100.f));
		Wall.Transform = FTransform(FVector(500.f, 0.f, 0.f));
		World->GetPhysicsScene()->AddBody(Wall);
	}
	~WorldCollisionTest() override { World->RemoveFromRoot(); }

	// Advances one frame, which is when pending asynchronous requests are answered and their
	// delegates called.
	void TickWorld() { World->Tick(LEVELTICK_All, FTestEngine::DefaultStep); }

	// Being a member, the engine is ready before the constructor body creates the world, and it is
	// destroyed only after the destructor body has unrooted that world.
	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(WorldCollisionTest, TraceAndObjectTypesMapThroughTheConfiguredChannels)
{
	struct FCase
	{
		ECollisionChannel Expected;
		ECollisionChannel Actual;
	};
	// ECC_MAX is the answer for a query number without a channel: the fourth trace type and the
	// eighth object type are each one past the last configured entry.
	for (const FCase& Case : {
			 FCase{ECC_Visibility, UEngineTypes::ConvertToCollisionChannel(TraceTypeQuery1)},
			 FCase{ECC_Camera, UEngineTypes::ConvertToCollisionChannel(TraceTypeQuery2)},
			 FCase{ECC_GameTraceChannel1, UEngineTypes::ConvertToCollisionChannel(TraceTypeQuery3)},
			 FCase{ECC_MAX, UEngineTypes::ConvertToCollisionChannel(TraceTypeQuery4)},
			 FCase{ECC_WorldStatic, UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery1)},
			 FCase{ECC_Pawn, UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery3)},
			 FCase{ECC_Destructible, UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery6)},
			 FCase{ECC_GameTraceChannel2, UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery7)},
			 FCase{ECC_MAX, UEngineTypes::ConvertToCollisionChannel(ObjectTypeQuery8)},
			 FCase{ECC_GameTraceChannel1, UCollisionProfile::Get()->FindChannelByName(TEXT("Interact"))},
		 })
	{
		EXPECT_EQ(Case.Actual, Case.Expected);
	}
	EXPECT_EQ(UEngineTypes::ConvertToTraceType(ECC_GameTraceChannel1), TraceTypeQuery3);
	EXPECT_EQ(UEngineTypes::ConvertToObjectType(ECC_GameTraceChannel2), ObjectTypeQuery7);
	// Visibility is a trace channel, so it has no object type and the conversion yields the enum's
	// MAX value.
	EXPECT_EQ(UEngineTypes::ConvertToObjectType(ECC_Visibility), ObjectTypeQuery_MAX);
	const FCollisionResponseContainer Defaults = UCollisionProfile::Get()->GetDefaultResponses();
	EXPECT_EQ(Defaults.GetResponse(ECC_GameTraceChannel1), ECR_Ignore);
	EXPECT_EQ(Defaults.GetResponse(ECC_GameTraceChannel2), ECR_Overlap);
	EXPECT_EQ(Defaults.GetResponse(ECC_Visibility), ECR_Block);
}

TEST_F(WorldCollisionTest, SynchronousQueriesAnswerAtOnce)
{
	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), ECC_Visibility));
	EXPECT_NEAR(Hit.Distance, 490.f, 0.01f);
	EXPECT_TRUE(Hit.IsValidBlockingHit());

	// Hit still holds the wall from the trace above, so a miss must overwrite it: Time becomes 1,
	// the full length, and TraceEnd the new end point.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(0.f, 1000.f, 0.f), ECC_Visibility));
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_EQ(Hit.Time, 1.f);
	EXPECT_EQ(Hit.TraceEnd, FVector(0.f, 1000.f, 0.f));

	TArray<FHitResult> Hits;
	EXPECT_TRUE(World->SweepMultiByChannel(Hits, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), FQuat::Identity,
										   ECC_Visibility, FCollisionShape::MakeSphere(40.f),
										   FCollisionQueryParams(TEXT("SphereTraceMulti"), false),
										   FCollisionResponseParams::DefaultResponseParam));
	ASSERT_EQ(Hits.Num(), 1);
	// Distance and Location describe the sphere's centre when its surface touches the wall, 490 -
	// 40 = 450, while ImpactPoint lies on the wall itself at 490.
	EXPECT_NEAR(Hits[0].Distance, 450.f, 0.5f);
	EXPECT_TRUE(Hits[0].Location.Equals(FVector(450.f, 0.f, 0.f), 0.5f));
	EXPECT_TRUE(Hits[0].ImpactPoint.Equals(FVector(490.f, 0.f, 0.f), 0.5f));
	EXPECT_TRUE(Hits[0].Normal.Equals(FVector(-1.f, 0.f, 0.f), 0.01f));
}

TEST_F(WorldCollisionTest, AsyncResultsArriveInTheNextFrameOnly)
{
	int32 Calls = 0;
	FTraceDatum Delivered;
	FTraceHandle DeliveredHandle;
	FTraceDelegate Delegate;
	// The lambda writes to locals by reference, so they must outlive every tick that can still
	// deliver.
	Delegate.BindLambda(
		[&](const FTraceHandle& Handle, FTraceDatum& Datum)
		{
			++Calls;
			DeliveredHandle = Handle;
			Delivered = Datum;
		});

	const FTraceHandle Blocked = World->AsyncSweepByChannel(
		EAsyncTraceType::Single, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), FQuat::Identity, ECC_Visibility,
		FCollisionShape::MakeSphere(10.f), FCollisionQueryParams(TEXT("TRACE_LineOfSightCheck"), true),
		FCollisionResponseParams::DefaultResponseParam, &Delegate, 42);
	EXPECT_TRUE(Blocked.IsValid());
	// Before the tick the handle is already valid but has no data, so polling fails and the
	// delegate has not run.
	EXPECT_TRUE(World->IsTraceHandleValid(Blocked, false));
	FTraceDatum Polled;
	EXPECT_FALSE(World->QueryTraceData(Blocked, Polled));
	EXPECT_EQ(Calls, 0);

	TickWorld();
	ASSERT_EQ(Calls, 1);
	EXPECT_EQ(DeliveredHandle, Blocked);
	EXPECT_EQ(Delivered.UserData, 42u);
	ASSERT_EQ(Delivered.OutHits.Num(), 1);
	// The sphere of radius 10 stops at 490 - 10 = 480.
	EXPECT_NEAR(Delivered.OutHits[0].Distance, 480.f, 0.5f);
	// Delivery through the delegate does not use the result up; polling in the same frame still
	// finds it.
	EXPECT_TRUE(World->QueryTraceData(Blocked, Polled));
	EXPECT_EQ(Polled.OutHits.Num(), 1);

	// A clear line delivers no hits; a request made during delivery waits for the frame after.
	Delegate.BindLambda(
		[&](const FTraceHandle& Handle, FTraceDatum& Datum)
		{
			++Calls;
			Delivered = Datum;
			// Calls is 1 when this lambda is bound, so the clear trace raises it to 2 and starts
			// one follow-up. The follow-up's own delivery raises it to 3 and starts nothing, which
			// ends the chain.
			if (Calls == 2)
			{
				World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f),
											   ECC_Visibility, FCollisionQueryParams::DefaultQueryParam,
											   FCollisionResponseParams::DefaultResponseParam, &Delegate);
			}
		});
	World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector::ZeroVector, FVector(0.f, 1000.f, 0.f),
								   ECC_Visibility, FCollisionQueryParams::DefaultQueryParam,
								   FCollisionResponseParams::DefaultResponseParam, &Delegate);
	TickWorld();
	// The follow-up was requested during this tick, so a count of 3 here would mean it was
	// answered in the same frame.
	EXPECT_EQ(Calls, 2);
	EXPECT_TRUE(Delivered.OutHits.IsEmpty());
	// The first request's data is gone one frame after its delivery.
	EXPECT_FALSE(World->QueryTraceData(Blocked, Polled));
	EXPECT_FALSE(World->IsTraceHandleValid(Blocked, false));
	TickWorld();
	EXPECT_EQ(Calls, 3);
	EXPECT_EQ(Delivered.OutHits.Num(), 1);
	TickWorld();
	EXPECT_EQ(Calls, 3);
	EXPECT_FALSE(World->IsTraceHandleValid(FTraceHandle(), false));
}

TEST_F(WorldCollisionTest, KeptRequestRecordsCarryNothingIntoLaterRequests)
{
	// A post of actor 7 stands before the wall.
	constexpr uint32 PostActor = 7;
	FCollisionBodySetup Post;
	// The post spans x from 290 to 310, so an eastward sweep that does not ignore it never reaches
	// the wall.
	Post.Shape = FCollisionShape::MakeBox(FVector(10.f, 100.f, 100.f));
	Post.Transform = FTransform(FVector(300.f, 0.f, 0.f));
	Post.ActorId = PostActor;
	World->GetPhysicsScene()->AddBody(Post);
	FCollisionQueryParams IgnoringThePost(TEXT("TRACE_LineOfSightCheck"), true);
	IgnoringThePost.AddIgnoredActor(PostActor);
	const FVector East(1000.f, 0.f, 0.f);
	const FVector North(0.f, 1000.f, 0.f);
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(10.f);
	std::vector<int32> DeliveredHits;
	FTraceDelegate Delegate;
	Delegate.BindLambda([&](const FTraceHandle&, FTraceDatum& Datum) { DeliveredHits.push_back(Datum.OutHits.Num()); });
	// A null WithDelegate leaves polling with the returned handle as the only way to the result.
	const auto Sweep = [&](const FVector& End, const FCollisionQueryParams& Params, const FTraceDelegate* WithDelegate)
	{
		return World->AsyncSweepByChannel(EAsyncTraceType::Single, FVector::ZeroVector, End, FQuat::Identity,
										  ECC_Visibility, Sphere, Params,
										  FCollisionResponseParams::DefaultResponseParam, WithDelegate);
	};

	// Three records, each with an ignore list and a delegate, two with hits.
	Sweep(East, IgnoringThePost, &Delegate);
	Sweep(North, IgnoringThePost, &Delegate);
	const FTraceHandle ThirdOfFirstFrame = Sweep(East, IgnoringThePost, &Delegate);
	TickWorld();
	// The ignored post lets both eastward sweeps through to the wall and the northward one hits
	// nothing. The sequence 1, 0, 1 also shows that delivery follows request order.
	EXPECT_EQ(DeliveredHits, (std::vector<int32>{1, 0, 1}));
	// Requests alternate between two lists of records, so the next frame's go to the other one.
	Sweep(North, IgnoringThePost, &Delegate);
	TickWorld();
	EXPECT_EQ(DeliveredHits, (std::vector<int32>{1, 0, 1, 0}));
	// The first frame's third record is still kept, but its request is long done.
	EXPECT_FALSE(World->IsTraceHandleValid(ThirdOfFirstFrame, false));
	FTraceDatum Datum;
	EXPECT_FALSE(World->QueryTraceData(ThirdOfFirstFrame, Datum));

	// Requests without an ignore list or a delegate take the first frame's records over.
	const FTraceHandle Plain = Sweep(East, FCollisionQueryParams::DefaultQueryParam, nullptr);
	Sweep(North, FCollisionQueryParams::DefaultQueryParam, nullptr);
	// A clear line in the record that held a hit delivers none.
	Sweep(North, IgnoringThePost, &Delegate);
	TickWorld();
	// Of the three sweeps just made only the last has a delegate, so exactly one entry is added.
	EXPECT_EQ(DeliveredHits, (std::vector<int32>{1, 0, 1, 0, 0}))
		<< "a request without a delegate called an earlier one";
	ASSERT_TRUE(World->QueryTraceData(Plain, Datum));
	ASSERT_EQ(Datum.OutHits.Num(), 1);
	// With its own empty ignore list the sweep stops at the post: 300 - 10 - 10 = 280. A leftover
	// list would let it run on to the wall at 480.
	EXPECT_NEAR(Datum.OutHits[0].Distance, 280.f, 0.5f) << "the post was ignored as an earlier request asked";
	EXPECT_FALSE(Datum.Delegate.IsBound());
}

TEST_F(WorldCollisionTest, AsyncMultiSweepsReportOverlapsBeforeTheBlock)
{
	FCollisionBodySetup Trigger;
	Trigger.Shape = FCollisionShape::MakeSphere(20.f);
	Trigger.Transform = FTransform(FVector(200.f, 0.f, 0.f));
	// Overlapping instead of blocking lets a multi sweep record the trigger and carry on to the
	// wall.
	Trigger.Responses.SetResponse(ECC_Visibility, ECR_Overlap);
	World->GetPhysicsScene()->AddBody(Trigger);
	const FTraceHandle Handle =
		World->AsyncSweepByChannel(EAsyncTraceType::Multi, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f),
								   FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10.f));
	const FTraceHandle Test =
		World->AsyncSweepByChannel(EAsyncTraceType::Test, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f),
								   FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10.f));
	TickWorld();
	FTraceDatum Datum;
	ASSERT_TRUE(World->QueryTraceData(Handle, Datum));
	// The trigger is touched at 200 - 20 - 10 = 170 and the wall at 480, so the overlap comes
	// first and the block ends the list.
	ASSERT_EQ(Datum.OutHits.Num(), 2);
	EXPECT_FALSE(Datum.OutHits[0].bBlockingHit);
	EXPECT_TRUE(Datum.OutHits[1].bBlockingHit);
	ASSERT_TRUE(World->QueryTraceData(Test, Datum));
	// A Test request gives a single entry for the blocked path; the trigger's overlap adds none.
	EXPECT_EQ(Datum.OutHits.Num(), 1);
}
} // namespace

namespace
{
TEST(CollisionReflectionTest, EveryRegisteredTypeRoundTrips)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
	for (const TCHAR* Enum : {TEXT("ECollisionChannel"), TEXT("ECollisionResponse"), TEXT("ETraceTypeQuery"),
							  TEXT("EObjectTypeQuery"), TEXT("ECollisionEnabled")})
	{
		// The lookup goes by bare name in any package, and the streamed name tells which enum is
		// absent when the check fails.
		EXPECT_NE(FindObject<UEnum>(ANY_PACKAGE, Enum), nullptr) << TCHAR_TO_UTF8(Enum);
	}
	EXPECT_EQ(StaticEnum<ETraceTypeQuery>()->GetNameStringByValue(TraceTypeQuery3), TEXT("TraceTypeQuery3"));
	EXPECT_EQ(StaticEnum<ECollisionChannel>()->GetValueByNameString(TEXT("ECC_GameTraceChannel1")),
			  int64(ECC_GameTraceChannel1));
	EXPECT_NE(FHitResult::StaticStruct()->FindPropertyByName(TEXT("bStartPenetrating")), nullptr);
}

TEST(PhysicsSettingsTest, FaceRemapSwitchIsReadFromTheEngineConfiguration)
{
	FTestEngine Engine(
		FTestEngine::FOptions().EngineIni(TEXT("[/Script/Engine.PhysicsSettings]\nbSuppressFaceRemapTable=True\n")));
	EXPECT_TRUE(UPhysicsSettings::Get()->bSuppressFaceRemapTable);
}
} // namespace
