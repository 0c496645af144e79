/*
 * Runs the trace, overlap and navigation helpers against real collision in a started game world.
 * The fixture declares an extra trace channel in the engine's ini, starts the game and places
 * posts whose answer to two channels is set post by post. The tests then call the static helpers
 * and compare the actors hit, the trace end points and the number of results. Functions of the
 * same family are wrapped into one common signature and run through the same cases, so an argument
 * that one of them drops or swaps shows up under its name. The debug trace records are shared by
 * all callers and have to be cleared before a test reads them.
 */
#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "KW_BPHelpers.h"
#include "KW_CollisionUtils.h"
#include "NavigationSystem.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A post with a capsule root, 10 units wide and 100 tall.
UCLASS()
class AKW_TestPost : public AActor
{
	DECLARE_UCLASS(AKW_TestPost, AActor)
public:
	AKW_TestPost()
	{
		// The capsule is the root, so the actor's location is the centre of the capsule.
		Capsule = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("Capsule")));
		RootComponent = Capsule;
	}

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
};

IMPLEMENT_UCLASS(AKW_TestPost, "/Script/KW_UtilsTests")
{
	// Makes the member known to reflection under this name; the text and the member pointer have
	// to go together.
	Builder.Property(TEXT("Capsule"), &AKW_TestPost::Capsule);
}

namespace
{
// The channel the fixture's ini text declares. Visibility and Camera take the first two trace
// types, so the first channel of a project is TraceTypeQuery3 in the calls below.
constexpr ECollisionChannel Interact = ECC_GameTraceChannel1;

class KW_CollisionQueryTest : public testing::Test
{
protected:
	// The channel has to be in the options because the engine reads its collision settings as it
	// starts. Its default response is to ignore, so a post answers it only as SpawnPost says.
	KW_CollisionQueryTest()
		: Engine(FTestEngine::FOptions().EngineIni(
			  TEXT("[/Script/Engine.CollisionProfile]\n"
				   "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,bTraceType=True,"
				   "Name=\"Interact\")\n")))
	{
		World = Engine.StartGame();
	}

	AKW_TestPost* SpawnPost(const FVector& Location, ECollisionResponse Visibility, ECollisionResponse InteractResponse,
							bool bLowPri = false)
	{
		AKW_TestPost* const Post = Engine.SpawnActor<AKW_TestPost>(AKW_TestPost::StaticClass(), FTransform(Location));
		// Radius 10 and half height 50: a post at x = 260 reaches from 250 to 270, and one at z =
		// -100 from -150 to -50.
		Post->Capsule->SetCapsuleSize(10.f, 50.f);
		Post->Capsule->SetCollisionResponseToChannel(ECC_Visibility, Visibility);
		Post->Capsule->SetCollisionResponseToChannel(Interact, InteractResponse);
		if (bLowPri)
		{
			// InteractTrace looks at this tag when it chooses among several hits.
			Post->Tags.Add(TEXT("LowPri"));
		}
		return Post;
	}

	FTestEngine Engine;
	// Belongs to the engine. It is set in the constructor body, after Engine has been initialised.
	UWorld* World = nullptr;
	const TArray<AActor*> NoActors;
};

TEST_F(KW_CollisionQueryTest, TheSecondPointIsTheEndOrAnOffsetFromTheStart)
{
	AKW_TestPost* const Below = SpawnPost(FVector(100.f, 0.f, -100.f), ECR_Block, ECR_Ignore);
	AKW_TestPost* const Far = SpawnPost(FVector(0.f, 0.f, -100.f), ECR_Block, ECR_Ignore);
	// A and B are chosen so that the two readings of B lead to different posts. As an offset the
	// end is (100, 0, -100), inside Below; as an end point it is (0, 0, -100), inside Far.
	const FVector A(100.f, 0.f, 0.f);
	const FVector B(0.f, 0.f, -100.f);
	FHitResult Hit;
	// From (100, 0, 0) down to (100, 0, -100): the post right below.
	EXPECT_TRUE(UKW_BPHelpers::HV_LineTraceSingle(World, EHV_TraceType::ETT_StartAndOffset, A, B, TraceTypeQuery1,
												  false, NoActors, EDrawDebugTrace::None, Hit, false));
	EXPECT_EQ(Hit.GetActor(), Below);
	EXPECT_EQ(Hit.TraceEnd, FVector(100.f, 0.f, -100.f));
	// From (100, 0, 0) to (0, 0, -100): the diagonal ends inside the other post.
	EXPECT_TRUE(UKW_BPHelpers::HV_SphereTraceSingle(World, EHV_TraceType::ETT_StartAndEnd, A, B, 2.f, TraceTypeQuery1,
													false, NoActors, EDrawDebugTrace::None, Hit, false));
	EXPECT_EQ(Hit.GetActor(), Far);
	EXPECT_EQ(Hit.TraceEnd, B);

	TArray<FHitResult> Hits;
	const TArray<TEnumAsByte<EObjectTypeQuery>> Statics = {ObjectTypeQuery1};
	// From x = -100 to -100 + 300 = 200 at the height of both centres, so the path runs through
	// Far at 0 and then Below at 100.
	EXPECT_TRUE(UKW_BPHelpers::HV_LineTraceMultiForObjects(
		World, EHV_TraceType::ETT_StartAndOffset, FVector(-100.f, 0.f, -100.f), FVector(300.f, 0.f, 0.f), Statics,
		false, NoActors, EDrawDebugTrace::None, Hits, false));
	// A query by object type does not stop at a blocking hit, so both posts are reported.
	EXPECT_EQ(Hits.Num(), 2);
	EXPECT_TRUE(UKW_BPHelpers::HV_SphereTraceMulti(
		World, EHV_TraceType::ETT_StartAndOffset, FVector(-100.f, 0.f, -100.f), FVector(300.f, 0.f, 0.f), 1.f,
		TraceTypeQuery1, false, NoActors, EDrawDebugTrace::None, Hits, false));
	// The same path by channel ends at the first blocking hit, which is Far, so Below is not
	// reported.
	ASSERT_EQ(Hits.Num(), 1);
	EXPECT_EQ(Hits[0].GetActor(), Far);
}

TEST_F(KW_CollisionQueryTest, EveryTraceFunctionReadsItsSecondPointAndForwardsTheRest)
{
	AKW_TestPost* const Below = SpawnPost(FVector(100.f, 0.f, -100.f), ECR_Block, ECR_Ignore);
	AKW_TestPost* const Far = SpawnPost(FVector(0.f, 0.f, -100.f), ECR_Block, ECR_Ignore);
	const TArray<TEnumAsByte<EObjectTypeQuery>> Statics = {ObjectTypeQuery1};
	const EDrawDebugTrace::Type None = EDrawDebugTrace::None;
	// One trace function; First is its hit, or the first of its hits.
	using FTrace =
		TFunction<bool(EHV_TraceType, const FVector&, const FVector&, const TArray<AActor*>&, FHitResult& First)>;
	// Gives a function that fills an array the shape of one that fills a single hit. The blocked
	// result is passed on as it is. With no hits First becomes a default FHitResult, whose actor
	// is null, which the ignore check below relies on.
	const auto Multi =
		[](TFunction<bool(EHV_TraceType, const FVector&, const FVector&, const TArray<AActor*>&, TArray<FHitResult>&)>
			   Run)
	{
		// Run is captured by value because the returned function is used after this call has
		// ended.
		return FTrace(
			[Run](EHV_TraceType Type, const FVector& A, const FVector& B, const TArray<AActor*>& Ignore,
				  FHitResult& First)
			{
				TArray<FHitResult> Hits;
				const bool bBlocked = Run(Type, A, B, Ignore, Hits);
				First = Hits.IsEmpty() ? FHitResult() : Hits[0];
				return bBlocked;
			});
	};
	struct FCase
	{
		const char* What;
		FTrace Run;
	};
	// The lambdas capture the locals by reference and so may only be run inside this test.
	const FCase Cases[] = {
		{"line single",
		 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, FHitResult& H)
		 { return UKW_BPHelpers::HV_LineTraceSingle(World, T, A, B, TraceTypeQuery1, false, I, None, H, false); }},
		{"line multi",
		 Multi(
			 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, TArray<FHitResult>& H)
			 { return UKW_BPHelpers::HV_LineTraceMulti(World, T, A, B, TraceTypeQuery1, false, I, None, H, false); })},
		{"line single for objects",
		 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, FHitResult& H)
		 { return UKW_BPHelpers::HV_LineTraceSingleForObjects(World, T, A, B, Statics, false, I, None, H, false); }},
		{"line multi for objects",
		 Multi(
			 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, TArray<FHitResult>& H) {
				 return UKW_BPHelpers::HV_LineTraceMultiForObjects(World, T, A, B, Statics, false, I, None, H, false);
			 })},
		{"sphere single",
		 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, FHitResult& H) {
			 return UKW_BPHelpers::HV_SphereTraceSingle(World, T, A, B, 2.f, TraceTypeQuery1, false, I, None, H, false);
		 }},
		{"sphere multi",
		 Multi(
			 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, TArray<FHitResult>& H) {
				 return UKW_BPHelpers::HV_SphereTraceMulti(World, T, A, B, 2.f, TraceTypeQuery1, false, I, None, H,
														   false);
			 })},
		{"sphere single for objects",
		 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, FHitResult& H) {
			 return UKW_BPHelpers::HV_SphereTraceSingleForObjects(World, T, A, B, 2.f, Statics, false, I, None, H,
																  false);
		 }},
		{"sphere multi for objects",
		 Multi(
			 [&](EHV_TraceType T, const FVector& A, const FVector& B, const TArray<AActor*>& I, TArray<FHitResult>& H) {
				 return UKW_BPHelpers::HV_SphereTraceMultiForObjects(World, T, A, B, 2.f, Statics, false, I, None, H,
																	 false);
			 })},
	};
	const FVector A(100.f, 0.f, 0.f);
	const FVector B(0.f, 0.f, -100.f);
	// With Below left out, the way straight down is free: the nearest side of Far is at x = 10, 90
	// units away.
	const TArray<AActor*> IgnoreBelow = {Below};
	for (const FCase& Case : Cases)
	{
		FHitResult Hit;
		EXPECT_TRUE(Case.Run(EHV_TraceType::ETT_StartAndOffset, A, B, NoActors, Hit)) << Case.What;
		EXPECT_EQ(Hit.GetActor(), Below) << Case.What;
		EXPECT_EQ(Hit.TraceStart, A) << Case.What;
		EXPECT_EQ(Hit.TraceEnd, FVector(100.f, 0.f, -100.f)) << Case.What;

		// Cleared between the runs, so a function that writes nothing cannot pass on the hit of
		// the run before.
		Hit = FHitResult();
		EXPECT_TRUE(Case.Run(EHV_TraceType::ETT_StartAndEnd, A, B, NoActors, Hit)) << Case.What;
		EXPECT_EQ(Hit.GetActor(), Far) << Case.What;
		EXPECT_EQ(Hit.TraceEnd, B) << Case.What;

		Hit = FHitResult();
		EXPECT_FALSE(Case.Run(EHV_TraceType::ETT_StartAndOffset, A, B, IgnoreBelow, Hit))
			<< Case.What << ": the ignore list is passed on";
		EXPECT_EQ(Hit.GetActor(), nullptr) << Case.What;
	}
}

TEST_F(KW_CollisionQueryTest, InteractTracePicksThroughThinBlockersOnly)
{
	// A wall at 250 in front of an interactable at 300 (distances to their near faces).
	SpawnPost(FVector(260.f, 0.f, 0.f), ECR_Block, ECR_Ignore);
	// Blocks both channels, while the wall blocks only visibility. The interact trace therefore
	// passes the wall and finds the chest, and the wall counts only as an obstacle in front of it.
	AKW_TestPost* const Chest = SpawnPost(FVector(310.f, 0.f, 0.f), ECR_Block, ECR_Block);
	struct FCase
	{
		float InteractThroughDistance;
		bool bExpected;
	};
	// The near faces are 300 - 250 = 50 apart, so a distance of 55 reaches through the wall and 45
	// does not.
	for (const FCase& Case : {FCase{55.f, true}, FCase{45.f, false}})
	{
		FHitResult Selected;
		Selected.Distance = -1.f;
		EXPECT_EQ(UKW_BPHelpers::InteractTrace(World, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f),
											   Case.InteractThroughDistance, 1.f, TraceTypeQuery3, TraceTypeQuery1,
											   false, NoActors, EDrawDebugTrace::None, Selected, false),
				  Case.bExpected);
		// When the wall is too far in front, the output must not name the chest either.
		EXPECT_EQ(Selected.GetActor(), Case.bExpected ? Chest : nullptr);
	}
}

TEST_F(KW_CollisionQueryTest, InteractTraceNeedsABlockingInteractHit)
{
	// Overlaps the interact channel without blocking it, so the sweep touches this post but may
	// not select it.
	SpawnPost(FVector(100.f, 0.f, 0.f), ECR_Ignore, ECR_Overlap);
	FHitResult Selected;
	// No real hit has a negative distance, so finding -1 again afterwards shows that the output
	// was left alone.
	Selected.Distance = -1.f;
	EXPECT_FALSE(UKW_BPHelpers::InteractTrace(World, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 1000.f, 1.f,
											  TraceTypeQuery3, TraceTypeQuery1, false, NoActors, EDrawDebugTrace::None,
											  Selected, false));
	EXPECT_EQ(Selected.Distance, -1.f);

	// A "LowPri" interactable far away beats the near untagged one the sweep passes through.
	AKW_TestPost* const Lever = SpawnPost(FVector(400.f, 0.f, 0.f), ECR_Ignore, ECR_Block, true);
	// Both posts ignore visibility, so nothing stands in the way even with a through distance of
	// 0. The first post only overlaps, so the sweep goes on to the lever's near face at x = 390.
	EXPECT_TRUE(UKW_BPHelpers::InteractTrace(World, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 0.f, 1.f,
											 TraceTypeQuery3, TraceTypeQuery1, false, NoActors, EDrawDebugTrace::None,
											 Selected, false));
	EXPECT_EQ(Selected.GetActor(), Lever);
}

TEST_F(KW_CollisionQueryTest, OverlapFunctionsForwardAndDrawNothing)
{
	AKW_TestPost* const Post = SpawnPost(FVector(100.f, 0.f, 0.f), ECR_Block, ECR_Block);
	const TArray<TEnumAsByte<EObjectTypeQuery>> Statics = {ObjectTypeQuery1};
	TArray<AActor*> Actors;
	TArray<UPrimitiveComponent*> Components;
	// The records are static and outlast a single call, so entries left by an earlier trace would
	// break the check at the end.
	UKismetSystemLibrary::ClearDebugTraceRecords();
	// Asks for drawing, with a duration and a colour, and must still leave no record.
	EXPECT_TRUE(UKW_CollisionUtils::SphereOverlapActors(World, FVector(100.f, 0.f, 0.f), 20.f, Statics, nullptr,
														NoActors, Actors, true, 5.f, FLinearColor::Red));
	// Compared as a whole array, so the same actor reported twice would fail as well.
	EXPECT_EQ(Actors, TArray<AActor*>{Post});
	EXPECT_TRUE(UKW_CollisionUtils::BoxOverlapComponents(World, FVector(100.f, 0.f, 0.f), FVector(20.f), Statics,
														 nullptr, NoActors, Components, true, 5.f, FLinearColor::Red));
	EXPECT_EQ(Components, TArray<UPrimitiveComponent*>{Post->Capsule});
	// Centred 300 units from the post with a radius of 20, so it cannot touch it.
	EXPECT_FALSE(UKW_CollisionUtils::CapsuleOverlapActors(World, FVector(400.f, 0.f, 0.f), 20.f, 40.f, Statics, nullptr,
														  NoActors, Actors, true, 5.f, FLinearColor::Red));
	// The array still held the post from the first call, so this shows that a query without
	// results empties its output.
	EXPECT_TRUE(Actors.IsEmpty());
	// The same place as before, but now the only candidate is on the ignore list.
	const TArray<AActor*> IgnorePost = {Post};
	EXPECT_FALSE(UKW_CollisionUtils::SphereOverlapComponents(World, FVector(100.f, 0.f, 0.f), 20.f, Statics, nullptr,
															 IgnorePost, Components, false, 0.f, FLinearColor::Red));
	EXPECT_TRUE(UKismetSystemLibrary::GetDebugTraceRecords().IsEmpty());
}
} // namespace

namespace
{
using FTypes = TArray<TEnumAsByte<EObjectTypeQuery>>;
/** One overlap query with its object types, class filter and ignore list; Found is how much it reported. */
using FOverlap = TFunction<bool(const FTypes&, UClass*, const TArray<AActor*>&, int32&)>;

/** An overlap whose output is an array of TElement pointers, counted. */
template <typename TElement, typename FunctionType>
FOverlap Counted(FunctionType Run)
{
	// Run is copied into the returned function, which is stored in a table and called later.
	// TElement cannot be deduced from the argument, so callers name it; it must fit the array type
	// that Run takes.
	return [Run](const FTypes& Types, UClass* Filter, const TArray<AActor*>& Ignore, int32& Found)
	{
		TArray<TElement*> Out;
		const bool bFound = Run(Types, Filter, Ignore, Out);
		// Set whether or not Run reported success, so the caller can compare the count with the
		// returned value.
		Found = Out.Num();
		return bFound;
	};
}

TEST_F(KW_CollisionQueryTest, EveryOverlapPassesOnItsObjectTypesClassFilterAndIgnoreList)
{
	AKW_TestPost* const Post = SpawnPost(FVector(100.f, 0.f, 0.f), ECR_Block, ECR_Block);
	// The centre of the post, so a box, capsule or sphere placed here overlaps it whatever its
	// size.
	const FVector At(100.f, 0.f, 0.f);
	const FLinearColor Red = FLinearColor::Red;
	struct FCase
	{
		const char* What;
		FOverlap Run;
		// The filter applies to what the query returns: the actor's class for actor queries, the
		// component's class for component queries. Hence the two kinds of class in the table.
		UClass* Match;
		UClass* Mismatch;
	};
	const FCase Cases[] = {
		{"box actors",
		 Counted<AActor>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<AActor*>& O)
			 { return UKW_CollisionUtils::BoxOverlapActors(World, At, FVector(20.f), T, F, I, O, true, 1.f, Red); }),
		 AKW_TestPost::StaticClass(), APawn::StaticClass()},
		{"box components",
		 Counted<UPrimitiveComponent>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<UPrimitiveComponent*>& O) {
				 return UKW_CollisionUtils::BoxOverlapComponents(World, At, FVector(20.f), T, F, I, O, true, 1.f, Red);
			 }),
		 UCapsuleComponent::StaticClass(), UStaticMeshComponent::StaticClass()},
		{"capsule actors",
		 Counted<AActor>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<AActor*>& O)
			 { return UKW_CollisionUtils::CapsuleOverlapActors(World, At, 20.f, 40.f, T, F, I, O, true, 1.f, Red); }),
		 AKW_TestPost::StaticClass(), APawn::StaticClass()},
		{"capsule components",
		 Counted<UPrimitiveComponent>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<UPrimitiveComponent*>& O) {
				 return UKW_CollisionUtils::CapsuleOverlapComponents(World, At, 20.f, 40.f, T, F, I, O, true, 1.f, Red);
			 }),
		 UCapsuleComponent::StaticClass(), UStaticMeshComponent::StaticClass()},
		{"sphere actors",
		 Counted<AActor>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<AActor*>& O)
			 { return UKW_CollisionUtils::SphereOverlapActors(World, At, 20.f, T, F, I, O, true, 1.f, Red); }),
		 AKW_TestPost::StaticClass(), APawn::StaticClass()},
		{"sphere components",
		 Counted<UPrimitiveComponent>(
			 [&](const FTypes& T, UClass* F, const TArray<AActor*>& I, TArray<UPrimitiveComponent*>& O)
			 { return UKW_CollisionUtils::SphereOverlapComponents(World, At, 20.f, T, F, I, O, true, 1.f, Red); }),
		 UCapsuleComponent::StaticClass(), UStaticMeshComponent::StaticClass()},
	};
	const FTypes Statics = {ObjectTypeQuery1};
	// The engine numbers its object types WorldStatic, WorldDynamic, Pawn. The post's capsule is
	// found as the first, so asking for the third must find nothing.
	const FTypes Pawns = {ObjectTypeQuery3};
	const TArray<AActor*> IgnorePost = {Post};
	for (const FCase& Case : Cases)
	{
		// Holds references to the type and ignore lists, which are locals outside the loop and
		// outlive the variants.
		struct FVariant
		{
			const char* What;
			const FTypes& Types;
			UClass* Filter;
			const TArray<AActor*>& Ignore;
			int32 Expected;
		};
		// Starting from a query that finds the post, the last three variants each spoil one
		// argument. A function that did not pass that argument on would still report 1.
		for (const FVariant& Variant : {FVariant{"matching class", Statics, Case.Match, NoActors, 1},
										FVariant{"no filter", Statics, nullptr, NoActors, 1},
										FVariant{"other class", Statics, Case.Mismatch, NoActors, 0},
										FVariant{"other object type", Pawns, nullptr, NoActors, 0},
										FVariant{"ignored", Statics, nullptr, IgnorePost, 0}})
		{
			// Not a possible count, so a run that never wrote it could not pass for one that found
			// nothing.
			int32 Found = -1;
			// The returned value must agree with the count: true exactly when something was found.
			EXPECT_EQ(Case.Run(Variant.Types, Variant.Filter, Variant.Ignore, Found), Variant.Expected > 0)
				<< Case.What << ", " << Variant.What;
			EXPECT_EQ(Found, Variant.Expected) << Case.What << ", " << Variant.What;
		}
	}
}

TEST_F(KW_CollisionQueryTest, InteractTraceDrawsItsVisibilitySweepYellowAndBlue)
{
	UKismetSystemLibrary::ClearDebugTraceRecords();
	FHitResult Selected;
	// No post is spawned, so both traces run and draw although there is nothing to hit. The
	// colours given here are for the first trace only.
	UKW_BPHelpers::InteractTrace(World, FVector::ZeroVector, FVector(100.f, 0.f, 0.f), 0.f, 1.f, TraceTypeQuery3,
								 TraceTypeQuery1, false, NoActors, EDrawDebugTrace::ForOneFrame, Selected, false,
								 FLinearColor::Red, FLinearColor::Green, 2.f);
	const TArray<FDebugTraceRecord>& Records = UKismetSystemLibrary::GetDebugTraceRecords();
	// The interact trace comes first with the caller's red. The visibility sweep follows in its
	// own fixed colours, yellow for the trace and blue for the hit, and not in the red and green
	// passed in.
	ASSERT_EQ(Records.Num(), 2);
	EXPECT_EQ(Records[0].TraceColor, FLinearColor::Red);
	EXPECT_EQ(Records[1].TraceColor, FLinearColor(1.f, 1.f, 0.f, 1.f));
	EXPECT_EQ(Records[1].TraceHitColor, FLinearColor(0.f, 0.f, 1.f, 1.f));
	EXPECT_EQ(Records[1].TraceTag, FName(TEXT("SphereTraceMulti")));
	// Records refers to the shared list itself, so clearing has to wait until the checks are done.
	UKismetSystemLibrary::ClearDebugTraceRecords();
}

TEST_F(KW_CollisionQueryTest, ScriptsSeeTheFunctionsWithTheirParameterNames)
{
	UEnum* const TraceType = StaticEnum<EHV_TraceType>();
	// The end point reading is 0, so a value that is only zero-initialised treats the second point
	// as the end of the trace.
	EXPECT_EQ(TraceType->GetValueByNameString(TEXT("ETT_StartAndOffset")), 1);
	EXPECT_EQ(TraceType->GetValueByNameString(TEXT("ETT_StartAndEnd")), 0);
	struct FCase
	{
		UClass* Class;
		const TCHAR* Function;
		int32 Index;
		const TCHAR* Parameter;
	};
	// The index counts from zero and includes the world: for the sphere trace that is world, type,
	// two points and radius at 0 to 4, then ObjectTypes at 5.
	for (const FCase& Case : {
			 FCase{UKW_BPHelpers::StaticClass(), TEXT("HV_SphereTraceMultiForObjects"), 5, TEXT("ObjectTypes")},
			 FCase{UKW_BPHelpers::StaticClass(), TEXT("InteractTrace"), 10, TEXT("SelectedTarget")},
			 FCase{UKW_CollisionUtils::StaticClass(), TEXT("CapsuleOverlapComponents"), 5,
				   TEXT("ComponentClassFilter")},
			 FCase{UKW_CollisionUtils::StaticClass(), TEXT("BoxOverlapActors"), 9, TEXT("DebugColor")},
			 FCase{UKW_CollisionUtils::StaticClass(), TEXT("RequestNavUpdateAroundComponent"), 2,
				   TEXT("bDynamicModsOnly")},
			 FCase{UKW_CollisionUtils::StaticClass(), TEXT("RequestNavUpdateInArea"), 1, TEXT("Area")},
		 })
	{
		UFunction* const Function = Case.Class->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Function);
		// Strictly greater, since the last valid index is one below the number of parameters.
		ASSERT_GT(Function->GetParameters().Num(), Case.Index);
		EXPECT_EQ(Function->GetParameters()[Case.Index]->GetName(), Case.Parameter);
	}
	// Nine collision functions of the helpers (the library has others), eight of the collision utilities:
	// every one static, final and callable, none pure.
	const auto ExpectCallableNotPure = [](const UFunction* Function)
	{
		// All four flags must be there, whereas the single pure flag below is enough to fail.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_Final | FUNC_BlueprintCallable | FUNC_Native))
			<< TCHAR_TO_UTF8(*Function->GetName());
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure)) << TCHAR_TO_UTF8(*Function->GetName());
	};
	for (const TCHAR* const Name :
		 {TEXT("HV_LineTraceSingle"), TEXT("HV_LineTraceMulti"), TEXT("HV_LineTraceSingleForObjects"),
		  TEXT("HV_LineTraceMultiForObjects"), TEXT("HV_SphereTraceSingle"), TEXT("HV_SphereTraceMulti"),
		  TEXT("HV_SphereTraceSingleForObjects"), TEXT("HV_SphereTraceMultiForObjects"), TEXT("InteractTrace")})
	{
		const UFunction* const Function = UKW_BPHelpers::StaticClass()->FindFunctionByName(FName(Name));
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Name);
		ExpectCallableNotPure(Function);
	}
	// Six overlap queries, three shapes times actors or components, and two navigation requests. A
	// function added to the class fails here until the number is raised.
	EXPECT_EQ(UKW_CollisionUtils::StaticClass()->GetOwnFunctions().Num(), 8);
	for (const UFunction* const Function : UKW_CollisionUtils::StaticClass()->GetOwnFunctions())
	{
		ExpectCallableNotPure(Function);
	}
}
} // namespace

namespace
{
TEST_F(KW_CollisionQueryTest, NavigationRequestsMarkTheComponentsBoxOrTheAreaAsGiven)
{
	AKW_TestPost* const Post = SpawnPost(FVector(100.f, 0.f, 0.f), ECR_Block, ECR_Block);
	// The post's capsule as a box: centre (100, 0, 0), 10 to each side in X and Y, 50 up and down.
	const FBox PostBox(FVector(90.f, -10.f, -50.f), FVector(110.f, 10.f, 50.f));
	const FBox Area(FVector(-5.f), FVector(5.f));

	// Without a navigation system nothing is requested, and nothing breaks.
	UKW_CollisionUtils::RequestNavUpdateAroundComponent(Post, Post->Capsule, false);
	UKW_CollisionUtils::RequestNavUpdateInArea(Post, Area, false);

	UNavigationSystemV1* const NavSys = NewObject<UNavigationSystemV1>(World);
	World->SetNavigationSystem(NavSys);
	// Six calls follow, and four of them are recorded. The order of the calls is the order of the
	// requests checked below.
	UKW_CollisionUtils::RequestNavUpdateAroundComponent(Post, Post->Capsule, false);
	UKW_CollisionUtils::RequestNavUpdateAroundComponent(Post, Post->Capsule, true);
	// A null component has no bounds to mark, so it adds no request and does not shift the ones
	// after it.
	UKW_CollisionUtils::RequestNavUpdateAroundComponent(Post, nullptr, false);
	UKW_CollisionUtils::RequestNavUpdateInArea(Post, Area, true);
	UKW_CollisionUtils::RequestNavUpdateInArea(Post, Area, false);
	UKW_CollisionUtils::RequestNavUpdateInArea(Post, FBox(), false);

	const TArray<FNavigationDirtyArea>& Requests = NavSys->GetDirtyAreas();
	// Stops the test on a wrong count, because the checks below index up to 3.
	ASSERT_EQ(Requests.Num(), 4) << "the null component and the invalid box ask for nothing";
	EXPECT_TRUE(Requests[0].Bounds.Min.Equals(PostBox.Min, 0.01f));
	EXPECT_TRUE(Requests[0].Bounds.Max.Equals(PostBox.Max, 0.01f));
	// Passing false for the dynamic-only parameter gives 3 and passing true gives 2, for the
	// component and for the area alike.
	EXPECT_EQ(Requests[0].Flags, 3);
	// Compared exactly, unlike the first one: both requests take their bounds from the same
	// unmoved capsule.
	EXPECT_EQ(Requests[1].Bounds, Requests[0].Bounds);
	EXPECT_EQ(Requests[1].Flags, 2);
	EXPECT_EQ(Requests[2].Bounds, Area);
	EXPECT_EQ(Requests[2].Flags, 2);
	EXPECT_EQ(Requests[3].Flags, 3);
	World->SetNavigationSystem(nullptr);
}
} // namespace
