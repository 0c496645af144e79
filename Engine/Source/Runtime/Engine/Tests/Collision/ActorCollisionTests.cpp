/*
 * Checks collision queries and overlap events on actors in a running game. Posts with capsule
 * roots are placed along the X axis, each with its own channel responses, and traces or overlap
 * queries through the Kismet library must find the right ones in the right order. A volume and a
 * pawn count their begin and end events while the pawn moves, changes its responses or is
 * destroyed. A last test does the same kind of tracing against mesh triangles. Many checks reuse
 * result arrays from the query before, so each query must replace its output.
 */
#include "Components/BrushComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Physics/PhysScene.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/Volume.h"
#include "Kismet/KismetSystemLibrary.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A post with a capsule root, and a subclass to test class filters.
UCLASS()
class ACollisionPost : public AActor
{
	DECLARE_UCLASS(ACollisionPost, AActor)
public:
	ACollisionPost()
	{
		// The capsule is the root, so moving the actor moves its collision shape with it.
		Capsule = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("Capsule")));
		RootComponent = Capsule;
	}

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
};

IMPLEMENT_UCLASS(ACollisionPost, "/Script/EngineTests")
{
	// Registers the pointer with the class's reflection data, to match its UPROPERTY mark.
	Builder.Property(TEXT("Capsule"), &ACollisionPost::Capsule);
}

// Adds nothing to its parent: it exists so that a class filter can tell two otherwise equal posts
// apart.
UCLASS()
class ASpecialCollisionPost : public ACollisionPost
{
	DECLARE_UCLASS(ASpecialCollisionPost, ACollisionPost)
};

IMPLEMENT_UCLASS(ASpecialCollisionPost, "/Script/EngineTests") {}

// A trigger volume that counts the overlaps it is told about.
UCLASS()
class ACountingVolume : public AVolume
{
	DECLARE_UCLASS(ACountingVolume, AVolume)
public:
	// The base class handles the event first, then it is counted. The tests compare exact counts,
	// so a repeated event shows up as a failure.
	void NotifyActorBeginOverlap(AActor* OtherActor) override
	{
		Super::NotifyActorBeginOverlap(OtherActor);
		++Begins;
	}
	void NotifyActorEndOverlap(AActor* OtherActor) override
	{
		Super::NotifyActorEndOverlap(OtherActor);
		++Ends;
	}
	int32 Begins = 0;
	int32 Ends = 0;
};

IMPLEMENT_UCLASS(ACountingVolume, "/Script/EngineTests") {}

// A pawn with a capsule root that counts its own overlap events, so that both sides of a pair can
// be checked.
UCLASS()
class ACollisionPawn : public APawn
{
	DECLARE_UCLASS(ACollisionPawn, APawn)
public:
	ACollisionPawn()
	{
		Capsule = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("Capsule")));
		RootComponent = Capsule;
	}
	void NotifyActorBeginOverlap(AActor* OtherActor) override
	{
		Super::NotifyActorBeginOverlap(OtherActor);
		++Begins;
	}
	void NotifyActorEndOverlap(AActor* OtherActor) override
	{
		Super::NotifyActorEndOverlap(OtherActor);
		++Ends;
	}

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
	int32 Begins = 0;
	int32 Ends = 0;
};

IMPLEMENT_UCLASS(ACollisionPawn, "/Script/EngineTests")
{
	Builder.Property(TEXT("Capsule"), &ACollisionPawn::Capsule);
}

namespace
{
// Must be the same channel that the fixture's ini text configures.
constexpr ECollisionChannel Interact = ECC_GameTraceChannel1;

class ActorCollisionTest : public testing::Test
{
protected:
	// The channel is set up through ini text handed to the engine's constructor, so it is in place
	// before the game starts. Its default response is ignore, so a shape answers the interact
	// channel just where it is told to.
	ActorCollisionTest()
		: Engine(FTestEngine::FOptions().EngineIni(
			  TEXT("[/Script/Engine.CollisionProfile]\n"
				   "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,bTraceType=True,"
				   "Name=\"Interact\")\n")))
	{
		World = Engine.StartGame();
	}

	/** A post at X on the +X axis answering visibility and the interact channel as given. */
	ACollisionPost* SpawnPost(float X, ECollisionResponse Visibility, ECollisionResponse InteractResponse,
							  UClass* Class = ACollisionPost::StaticClass())
	{
		// The default Class gives a plain post; a subclass can be passed for filter tests.
		ACollisionPost* const Post = Engine.SpawnActor<ACollisionPost>(Class, FTransform(FVector(X, 0.f, 0.f)));
		// Radius 10 and half height 50, so a line along the X axis meets the post 10 units before
		// its centre.
		Post->Capsule->SetCapsuleSize(10.f, 50.f);
		Post->Capsule->SetCollisionResponseToChannel(ECC_Visibility, Visibility);
		Post->Capsule->SetCollisionResponseToChannel(Interact, InteractResponse);
		return Post;
	}

	// Turns hits into actor names in hit order, so that one comparison checks both the members and
	// their order and a failure prints readable names. A hit without an actor becomes "none".
	static std::vector<std::string> NamesOf(const TArray<FHitResult>& Hits)
	{
		std::vector<std::string> Names;
		for (const FHitResult& Hit : Hits)
		{
			Names.push_back(Hit.GetActor() != nullptr ? TCHAR_TO_UTF8(*Hit.GetActor()->GetName()) : "none");
		}
		return Names;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	// The empty ignore list for queries that leave nobody out.
	const TArray<AActor*> NoActors;
};

TEST_F(ActorCollisionTest, ScriptTracesFollowTheMultiRulesOnMovedPrimitives)
{
	// Visibility passes through Glass and Behind as overlaps and stops at Wall. On the interact
	// channel the first two are ignored and Behind alone blocks.
	ACollisionPost* const Glass = SpawnPost(100.f, ECR_Overlap, ECR_Ignore);
	ACollisionPost* const Wall = SpawnPost(200.f, ECR_Block, ECR_Ignore);
	ACollisionPost* const Behind = SpawnPost(300.f, ECR_Overlap, ECR_Block);
	// Fixed names replace the spawned ones, as NamesOf compares by name.
	Glass->Rename(TEXT("Glass"));
	Wall->Rename(TEXT("Wall"));
	Behind->Rename(TEXT("Behind"));
	const FVector Start(0.f, 0.f, 0.f);
	const FVector End(500.f, 0.f, 0.f);

	TArray<FHitResult> Hits;
	// TraceTypeQuery1 follows the visibility responses. The result is true because Wall blocks,
	// and the hits end with it, so Behind is not listed.
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceMulti(World, Start, End, TraceTypeQuery1, false, NoActors,
													 EDrawDebugTrace::None, Hits, false));
	EXPECT_EQ(NamesOf(Hits), (std::vector<std::string>{"Glass", "Wall"}));
	// The wall's centre at 200 minus its radius of 10.
	EXPECT_NEAR(Hits[1].Distance, 190.f, 0.5f);
	EXPECT_EQ(Hits[1].GetComponent(), Wall->Capsule);

	FHitResult Hit;
	// TraceTypeQuery3 follows the interact channel, so the sphere passes Glass and Wall.
	EXPECT_TRUE(UKismetSystemLibrary::SphereTraceSingle(World, Start, End, 5.f, TraceTypeQuery3, false, NoActors,
														EDrawDebugTrace::None, Hit, false));
	EXPECT_EQ(Hit.GetActor(), Behind);
	// 300 minus the post's radius of 10 and the sphere's 5 gives 285.
	EXPECT_NEAR(Hit.Distance, 285.f, 0.5f);

	// The wall moves away: the trace now ends at the far post's overlap.
	Wall->SetActorLocation(FVector(0.f, 500.f, 0.f));
	// False although there are hits: overlaps alone fill the list but do not count as a blocking
	// hit.
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceMulti(World, Start, End, TraceTypeQuery1, false, NoActors,
													  EDrawDebugTrace::None, Hits, false));
	EXPECT_EQ(NamesOf(Hits), (std::vector<std::string>{"Glass", "Behind"}));

	// Ignored: by list, and by self through the outer chain (a component as the context).
	const TArray<AActor*> IgnoreGlass = {Glass};
	// Wall is still out of the way, so leaving out Glass leaves just Behind.
	UKismetSystemLibrary::LineTraceMulti(World, Start, End, TraceTypeQuery1, false, IgnoreGlass, EDrawDebugTrace::None,
										 Hits, false);
	EXPECT_EQ(NamesOf(Hits), std::vector<std::string>{"Behind"});
	// The last argument asks to ignore the caller. The context is a capsule, so its owner Behind
	// has to be found from it and left out.
	UKismetSystemLibrary::LineTraceMulti(Behind->Capsule, Start, End, TraceTypeQuery1, false, NoActors,
										 EDrawDebugTrace::None, Hits, true);
	EXPECT_EQ(NamesOf(Hits), std::vector<std::string>{"Glass"});

	// A destroyed actor's primitive is gone from the world.
	Glass->Destroy();
	// The line ends at 150, well before Behind's surface at 290, so Glass was the only post it
	// could have met.
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceSingle(World, Start, FVector(150.f, 0.f, 0.f), TraceTypeQuery1, false,
													   NoActors, EDrawDebugTrace::None, Hit, false));
	// Hit still held Behind from the sphere trace: a miss must clear the old actor and yet fill in
	// the trace's own end point.
	EXPECT_EQ(Hit.GetActor(), nullptr);
	EXPECT_EQ(Hit.TraceEnd, FVector(150.f, 0.f, 0.f));
}

TEST_F(ActorCollisionTest, ObjectTracesAndOverlapsFilterByTypeAndClass)
{
	ACollisionPost* const Static = SpawnPost(100.f, ECR_Block, ECR_Block);
	ACollisionPost* const Special = SpawnPost(200.f, ECR_Block, ECR_Block, ASpecialCollisionPost::StaticClass());
	// The two posts now differ in object type: ObjectTypeQuery3 finds Special as a pawn, while
	// Static keeps its default type and is found through ObjectTypeQuery1.
	Special->Capsule->SetCollisionObjectType(ECC_Pawn);
	const TArray<TEnumAsByte<EObjectTypeQuery>> Pawns = {ObjectTypeQuery3};
	const TArray<TEnumAsByte<EObjectTypeQuery>> Both = {ObjectTypeQuery1, ObjectTypeQuery3};

	TArray<FHitResult> Hits;
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceMultiForObjects(World, FVector::ZeroVector, FVector(500.f, 0.f, 0.f),
															   Both, false, NoActors, EDrawDebugTrace::None, Hits,
															   false));
	// Both posts block every channel they were given, but an object trace picks by type and goes
	// on past the first. Its hits are therefore not marked as blocking, though the call returns
	// true.
	ASSERT_EQ(Hits.Num(), 2);
	EXPECT_FALSE(Hits[0].bBlockingHit);
	FHitResult Hit;
	// Static at 100 is nearer but has the wrong type, so the line reaches Special at 200. Unlike
	// in the multi trace, this hit is marked as blocking.
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceSingleForObjects(World, FVector::ZeroVector, FVector(500.f, 0.f, 0.f),
																Pawns, false, NoActors, EDrawDebugTrace::None, Hit,
																false));
	EXPECT_EQ(Hit.GetActor(), Special);
	EXPECT_TRUE(Hit.bBlockingHit);

	TArray<AActor*> Actors;
	// The half extent of 100 around X 150 covers 50 to 250, so both posts are inside. A null class
	// filter lets both through.
	EXPECT_TRUE(UKismetSystemLibrary::BoxOverlapActors(World, FVector(150.f, 0.f, 0.f), FVector(100.f, 20.f, 20.f),
													   Both, nullptr, NoActors, Actors));
	EXPECT_EQ(Actors.Num(), 2);
	// The sphere spans X 90 to 210 and touches both posts, so it is the class filter that drops
	// Static. Actors held two entries before and must now hold one.
	EXPECT_TRUE(UKismetSystemLibrary::SphereOverlapActors(World, FVector(150.f, 0.f, 0.f), 60.f, Both,
														  ASpecialCollisionPost::StaticClass(), NoActors, Actors));
	EXPECT_EQ(Actors, TArray<AActor*>{Special});
	const TArray<AActor*> IgnoreSpecial = {Special};
	TArray<UPrimitiveComponent*> Components;
	// Both capsules are within reach and pass the class filter; the ignore list removes Special.
	EXPECT_TRUE(UKismetSystemLibrary::CapsuleOverlapComponents(World, FVector(150.f, 0.f, 0.f), 60.f, 80.f, Both,
															   UCapsuleComponent::StaticClass(), IgnoreSpecial,
															   Components));
	EXPECT_EQ(Components, TArray<UPrimitiveComponent*>{Static->Capsule});
	// Special matches the object type but has no brush component. The false result must also empty
	// the array, which still held Static's capsule.
	EXPECT_FALSE(UKismetSystemLibrary::SphereOverlapComponents(World, FVector(150.f, 0.f, 0.f), 60.f, Pawns,
															   UBrushComponent::StaticClass(), NoActors, Components));
	EXPECT_TRUE(Components.IsEmpty());
}

TEST_F(ActorCollisionTest, DebugDrawingIsRecordedOnly)
{
	// The records are static and outlive a single test, so they are cleared before counting and
	// again at the end.
	UKismetSystemLibrary::ClearDebugTraceRecords();
	FHitResult Hit;
	UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(10.f, 0.f, 0.f), TraceTypeQuery1, false,
										  NoActors, EDrawDebugTrace::None, Hit, false);
	EXPECT_TRUE(UKismetSystemLibrary::GetDebugTraceRecords().IsEmpty());
	UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(10.f, 0.f, 0.f), TraceTypeQuery1, false,
										  NoActors, EDrawDebugTrace::ForDuration, Hit, false, FLinearColor::Blue,
										  FLinearColor::Yellow, 2.f);
	// Asserted because the next line reads the first record.
	ASSERT_EQ(UKismetSystemLibrary::GetDebugTraceRecords().Num(), 1);
	// Refers into the shared list, so it is read before the loop below adds more traces.
	const FDebugTraceRecord& Record = UKismetSystemLibrary::GetDebugTraceRecords()[0];
	EXPECT_EQ(Record.TraceTag, FName(TEXT("LineTraceSingle")));
	EXPECT_EQ(Record.DrawDebugType, EDrawDebugTrace::ForDuration);
	EXPECT_EQ(Record.DrawTime, 2.f);
	// Traces twice as often as the list can hold, on top of the one record already there. The
	// count must stay at the maximum instead of growing with each trace.
	for (int32 Index = 0; Index < 2 * UKismetSystemLibrary::MaxDebugTraceRecords; ++Index)
	{
		UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(10.f, 0.f, 0.f), TraceTypeQuery1,
											  false, NoActors, EDrawDebugTrace::Persistent, Hit, false);
	}
	EXPECT_EQ(UKismetSystemLibrary::GetDebugTraceRecords().Num(), UKismetSystemLibrary::MaxDebugTraceRecords);
	UKismetSystemLibrary::ClearDebugTraceRecords();
}

TEST_F(ActorCollisionTest, PawnEnteringAndLeavingAVolumeRaisesBeginAndEndOnce)
{
	ACountingVolume* const Volume = Engine.SpawnActor<ACountingVolume>();
	// The extent is written straight to a field, so the physics state is recreated below, once the
	// type and responses are set as well.
	Volume->GetBrushComponent()->BrushExtent = FVector(100.f, 100.f, 100.f);
	Volume->GetBrushComponent()->SetCollisionObjectType(ECC_WorldDynamic);
	Volume->GetBrushComponent()->SetCollisionResponseToAllChannels(ECR_Overlap);
	Volume->GetBrushComponent()->RecreatePhysicsState();

	// Starts at X 500, well outside the volume, so no event is due yet.
	ACollisionPawn* const Pawn =
		Engine.SpawnActor<ACollisionPawn>(ACollisionPawn::StaticClass(), FTransform(FVector(500.f, 0.f, 0.f)));
	Pawn->Capsule->SetCollisionObjectType(ECC_Pawn);
	EXPECT_EQ(Volume->Begins, 0);

	Pawn->SetActorLocation(FVector(50.f, 0.f, 0.f));
	// The move itself raises the event on both sides; no frame is run in between.
	EXPECT_EQ(Volume->Begins, 1);
	EXPECT_EQ(Pawn->Begins, 1);
	EXPECT_TRUE(Volume->GetBrushComponent()->IsOverlappingActor(Pawn));
	// Moves from one point inside to another, so the overlap goes on and no second begin is due.
	Pawn->SetActorLocation(FVector(-50.f, 0.f, 0.f));
	EXPECT_EQ(Volume->Begins, 1);

	// Ignoring the volume ends the overlap; blocking it against its overlap response overlaps again.
	Pawn->Capsule->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore);
	// The change of response alone ends the overlap, as the pawn has not moved.
	EXPECT_EQ(Volume->Ends, 1);
	EXPECT_EQ(Pawn->Ends, 1);
	Pawn->Capsule->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
	// Of two different responses the weaker one decides, so block against overlap gives an overlap
	// and a second begin.
	EXPECT_EQ(Volume->Begins, 2);

	Pawn->SetActorLocation(FVector(500.f, 0.f, 0.f));
	// Ends by movement this time, after the first end by response.
	EXPECT_EQ(Volume->Ends, 2);
	EXPECT_FALSE(Volume->GetBrushComponent()->IsOverlappingActor(Pawn));

	// Leaving by destruction ends the overlap too.
	Pawn->SetActorLocation(FVector(0.f, 0.f, 0.f));
	// The pawn is back inside, which gives the destruction below an open overlap to end.
	EXPECT_EQ(Volume->Begins, 3);
	Pawn->Destroy();
	EXPECT_EQ(Volume->Ends, 3);

	// Profiles are kept by name.
	Volume->GetBrushComponent()->SetCollisionProfileName(TEXT("MusicControl"));
	EXPECT_EQ(Volume->GetBrushComponent()->GetCollisionProfileName(), FName(TEXT("MusicControl")));
}
} // namespace

namespace
{
TEST_F(ActorCollisionTest, StaticMeshesCollideWithTheirComplexTrianglesUnderTheComponentsScale)
{
	// A 100 x 100 wall in the local YZ plane.
	auto Triangles = MakeShared<FTriMeshCollisionData>();
	// Four corners from -50 to 50 in Y and Z, all at X 0, so the wall faces a trace along the X
	// axis.
	Triangles->Vertices = {FVector(0.f, -50.f, -50.f), FVector(0.f, 50.f, -50.f), FVector(0.f, 50.f, 50.f),
						   FVector(0.f, -50.f, 50.f)};
	// Two triangles that share the diagonal from corner 0 to corner 2.
	Triangles->Indices = {0, 1, 2, 0, 2, 3};
	UStaticMesh* const Mesh = NewObject<UStaticMesh>();
	Mesh->SetComplexCollisionData(Triangles);

	AStaticMeshActor* const Wall =
		Engine.SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(), FTransform(FVector(300.f, 0.f, 0.f)));
	UStaticMeshComponent* const Component = Wall->GetStaticMeshComponent();
	FHitResult Hit;
	// A line at height 80 passes over the unscaled wall, whose top is at 50.
	const FVector High(0.f, 0.f, 80.f);
	const FVector HighEnd(500.f, 0.f, 80.f);
	// The traces in this test ask for complex collision, because triangles are the only shape the
	// mesh is given.
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(500.f, 0.f, 0.f),
													   TraceTypeQuery1, true, NoActors, EDrawDebugTrace::None, Hit,
													   false))
		<< "no mesh yet";
	// The actor is already in the world, so setting the mesh must bring its collision in at once.
	Component->SetStaticMesh(Mesh);
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceSingle(World, FVector::ZeroVector, FVector(500.f, 0.f, 0.f),
													  TraceTypeQuery1, true, NoActors, EDrawDebugTrace::None, Hit,
													  false));
	EXPECT_EQ(Hit.GetActor(), Wall);
	// The triangles have no thickness, so the distance is exactly the wall's X position.
	EXPECT_NEAR(Hit.Distance, 300.f, 0.01f);
	// The same mesh is missed at height 80, which makes the hit after scaling meaningful.
	EXPECT_FALSE(UKismetSystemLibrary::LineTraceSingle(World, High, HighEnd, TraceTypeQuery1, true, NoActors,
													   EDrawDebugTrace::None, Hit, false));
	// Scaled twice as high, the wall reaches the upper line.
	Wall->SetActorScale3D(FVector(1.f, 1.f, 2.f));
	// The top is now at 50 * 2 = 100, above the line at 80. The actor's scale must reach the
	// collision triangles without the mesh being set again.
	EXPECT_TRUE(UKismetSystemLibrary::LineTraceSingle(World, High, HighEnd, TraceTypeQuery1, true, NoActors,
													  EDrawDebugTrace::None, Hit, false));
	EXPECT_EQ(Hit.GetComponent(), Component);
}
} // namespace
