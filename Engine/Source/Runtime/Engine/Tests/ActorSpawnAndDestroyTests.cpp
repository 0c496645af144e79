// Spawn and destroy of actors at the edges: actors without components, spawns
// and destroys from inside BeginPlay and during iteration, the two ways to
// destroy, and a spawn into the memory of a collected actor.

#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FrameworkTestTypes.h"
#include "GameFramework/Actor.h"
#include "HAL/AddressSanitizer.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// A started game, a listener whose handlers note broadcasts into the journal,
// and a script actor class without components whose events note themselves.
class FActorSpawnAndDestroyTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		PlainClass = Engine.DeclareScriptClass<AActor>(TEXT("BP_PlainActor_C"));
		OverrideScriptEvent(PlainClass, TEXT("ReceiveBeginPlay"),
							[](AActor*) { Journal().Add(TEXT("Plain.ReceiveBeginPlay")); });
		OverrideScriptEvent(PlainClass, TEXT("ReceiveEndPlay"), [](AActor*, EEndPlayReason::Type Reason)
							{ Journal().Add(Reason == EEndPlayReason::Destroyed ? TEXT("Plain.ReceiveEndPlay(Destroyed)")
																				: TEXT("Plain.ReceiveEndPlay")); });
		OverrideScriptEvent(PlainClass, TEXT("ReceiveDestroyed"),
							[](AActor*) { Journal().Add(TEXT("Plain.ReceiveDestroyed")); });
		Listener = Engine.SpawnActor<ARecordingActor>();
		ASSERT_NE(Listener, nullptr);
		Journal().Reset();
	}

	AActor* SpawnPlain() { return World->SpawnActor<AActor>(PlainClass, FTransform()); }

	void Listen(AActor* Actor) const
	{
		FScriptDelegate EndPlayHandler;
		EndPlayHandler.BindUFunction(Listener, FName(TEXT("HandleEndPlay")));
		Actor->OnEndPlay.Add(EndPlayHandler);
		FScriptDelegate DestroyedHandler;
		DestroyedHandler.BindUFunction(Listener, FName(TEXT("HandleDestroyed")));
		Actor->OnDestroyed.Add(DestroyedHandler);
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	UClass* PlainClass = nullptr;
	ARecordingActor* Listener = nullptr;
};
} // namespace

// Without components an actor still raises every event, in the order one with
// components does; a component it gains after its spawn goes with it.
TEST_F(FActorSpawnAndDestroyTest, AnActorWithoutComponentsRaisesEveryEventInOrder)
{
	AActor* const Plain = SpawnPlain();
	ASSERT_NE(Plain, nullptr);
	EXPECT_EQ(Journal(), Steps({TEXT("Plain.ReceiveBeginPlay")}));
	EXPECT_TRUE(Plain->HasActorBegunPlay());
	EXPECT_TRUE(Plain->IsActorInitialized());
	Listen(Plain);
	Journal().Reset();
	EXPECT_TRUE(Plain->Destroy());
	EXPECT_EQ(Journal(), Steps({TEXT("Actor.OnEndPlay broadcast"), TEXT("Plain.ReceiveEndPlay(Destroyed)"),
								TEXT("Plain.ReceiveDestroyed"), TEXT("Actor.OnDestroyed broadcast")}));
	EXPECT_TRUE(Plain->IsPendingKill());

	AActor* const Grown = SpawnPlain();
	URecordingComponent* const Late = NewObject<URecordingComponent>(Grown);
	Late->RegisterComponent();
	ASSERT_EQ(Grown->GetComponents().Num(), 1);
	Journal().Reset();
	Grown->Destroy();
	EXPECT_TRUE(Journal().Contains(TEXT("Component.OnComponentDestroyed")));
	EXPECT_TRUE(Late->IsPendingKill());
	EXPECT_FALSE(Late->IsRegistered());
	EXPECT_TRUE(Grown->GetComponents().IsEmpty());
}

// AActor::Destroy and UWorld::DestroyActor are the same step: each empties the
// actor's slot once, and both refuse what is not an actor of that world.
TEST_F(FActorSpawnAndDestroyTest, DestroyThroughTheActorOrTheWorldIsOneStep)
{
	ULevel* const Level = World->PersistentLevel;
	AActor* const ByActor = SpawnPlain();
	AActor* const ByWorld = SpawnPlain();
	AActor* const Kept = SpawnPlain();
	const int32 First = Level->Actors.Find(ByActor);
	EXPECT_TRUE(ByActor->Destroy());
	EXPECT_TRUE(World->DestroyActor(ByWorld));
	EXPECT_EQ(Level->Actors[First], nullptr);
	EXPECT_EQ(Level->Actors[First + 1], nullptr);
	EXPECT_EQ(Level->Actors[First + 2], Kept);
	Journal().Reset();
	EXPECT_TRUE(World->DestroyActor(ByActor)) << "already going: true, and nothing runs again";
	EXPECT_TRUE(ByWorld->Destroy());
	EXPECT_EQ(Journal().Num(), 0);
	EXPECT_FALSE(World->DestroyActor(nullptr));

	// A level no world owns: its actors never begin play and cannot be destroyed.
	ULevel* const Loose = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("LooseLevel")));
	FActorSpawnParameters InLoose;
	InLoose.OverrideLevel = Loose;
	AActor* const Stray = World->SpawnActor<AActor>(PlainClass, FTransform(), InLoose);
	ASSERT_NE(Stray, nullptr);
	EXPECT_FALSE(Stray->HasActorBegunPlay());
	EXPECT_FALSE(Stray->Destroy());
	EXPECT_FALSE(World->DestroyActor(Stray));
	EXPECT_FALSE(Stray->IsActorBeingDestroyed());
	EXPECT_EQ(Loose->Actors, TArray<AActor*>({Stray}));

	Engine.Tick();
	EXPECT_EQ(Level->Actors.Find(Kept), First) << "the frame closed the two slots";
}

// An actor spawned from a BeginPlay joins the level after its spawner and
// begins play at once; when it destroys its spawner, the spawner's play ends
// only once the spawner's BeginPlay has returned.
TEST_F(FActorSpawnAndDestroyTest, ASpawnDuringBeginPlayFollowsItsSpawner)
{
	UClass* const Spawner = Engine.DeclareScriptClass<AActor>(TEXT("BP_Spawner_C"));
	AActor* Spawned = nullptr;
	bool bSpawnedDestroysSpawner = false;
	OverrideScriptEvent(Spawner, TEXT("ReceiveBeginPlay"),
						[this, &Spawned](AActor* Self)
						{
							Journal().Add(TEXT("Spawner.BeginPlay"));
							Spawned = SpawnPlain();
							Journal().Add(TEXT("Spawner.BeginPlay returns"));
						});
	OverrideScriptEvent(Spawner, TEXT("ReceiveEndPlay"),
						[](AActor*, EEndPlayReason::Type) { Journal().Add(TEXT("Spawner.EndPlay")); });
	OverrideScriptEvent(PlainClass, TEXT("ReceiveBeginPlay"),
						[&bSpawnedDestroysSpawner](AActor* Self)
						{
							Journal().Add(TEXT("Plain.ReceiveBeginPlay"));
							if (bSpawnedDestroysSpawner)
							{
								TArray<AActor*>& Actors = Self->GetLevel()->Actors;
								Actors[Actors.Find(Self) - 1]->Destroy();
							}
						});

	ULevel* const Level = World->PersistentLevel;
	AActor* const Parent = World->SpawnActor<AActor>(Spawner, FTransform());
	ASSERT_NE(Parent, nullptr);
	ASSERT_NE(Spawned, nullptr);
	EXPECT_EQ(Level->Actors.Find(Spawned), Level->Actors.Find(Parent) + 1);
	EXPECT_TRUE(Spawned->HasActorBegunPlay());
	EXPECT_EQ(Journal(),
			  Steps({TEXT("Spawner.BeginPlay"), TEXT("Plain.ReceiveBeginPlay"), TEXT("Spawner.BeginPlay returns")}));

	AActor* const FirstChild = Spawned;
	bSpawnedDestroysSpawner = true;
	Journal().Reset();
	EXPECT_EQ(World->SpawnActor<AActor>(Spawner, FTransform()), nullptr) << "destroyed while it spawned";
	EXPECT_EQ(Journal(), Steps({TEXT("Spawner.BeginPlay"), TEXT("Plain.ReceiveBeginPlay"),
								TEXT("Spawner.BeginPlay returns"), TEXT("Spawner.EndPlay")}));
	ASSERT_NE(Spawned, FirstChild);
	Engine.Tick();
	const int32 Num = Level->Actors.Num();
	ASSERT_GE(Num, 3);
	EXPECT_EQ(TArray<AActor*>({Level->Actors[Num - 3], Level->Actors[Num - 2], Level->Actors[Num - 1]}),
			  TArray<AActor*>({Parent, FirstChild, Spawned}));
}

// Destroying actors from inside an iteration over them: the destroyed ones
// ahead are skipped, every other actor is visited once, in spawn order.
TEST_F(FActorSpawnAndDestroyTest, DestroyDuringIterationSkipsOnlyTheDestroyed)
{
	TArray<AActor*> Plain;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		Plain.Add(SpawnPlain());
	}
	TArray<AActor*> Visited;
	for (TActorIterator<AActor> It(World, PlainClass); It; ++It)
	{
		Visited.Add(*It);
		if (*It == Plain[2])
		{
			Plain[3]->Destroy();
			Plain[2]->Destroy();
			Plain[0]->Destroy();
			Plain[7]->Destroy();
		}
	}
	EXPECT_EQ(Visited, TArray<AActor*>({Plain[0], Plain[1], Plain[2], Plain[4], Plain[5], Plain[6]}));
	Engine.Tick();
	TArray<AActor*> Left;
	for (TActorIterator<AActor> It(World, PlainClass); It; ++It)
	{
		Left.Add(*It);
	}
	EXPECT_EQ(Left, TArray<AActor*>({Plain[1], Plain[4], Plain[5], Plain[6]}));
}

// A spawn after a collection may take a destroyed actor's memory: it is a new
// actor in every way (state, name, slot), and what pointed weakly at the old
// one sees it gone.
TEST_F(FActorSpawnAndDestroyTest, ASpawnIntoACollectedActorsMemoryIsANewActor)
{
	if (WITH_ADDRESS_SANITIZER)
	{
		GTEST_SKIP() << "under the address sanitizer the object pool gives every block back to the system, so no memory is reused";
	}
	ULevel* const Level = World->PersistentLevel;
	AActor* const Old = SpawnPlain();
	const void* const OldAddress = Old;
	const FName OldName = Old->GetFName();
	const FWeakObjectPtr OldWeak(Old);
	Old->Destroy();
	Engine.Tick();
	Engine.CollectGarbage();
	EXPECT_FALSE(OldWeak.IsValid());

	TArray<AActor*> Spawned;
	AActor* Reused = nullptr;
	for (int32 Attempt = 0; Attempt < 64 && Reused == nullptr; ++Attempt)
	{
		AActor* const Actor = SpawnPlain();
		Spawned.Add(Actor);
		Reused = static_cast<const void*>(Actor) == OldAddress ? Actor : nullptr;
	}
	ASSERT_NE(Reused, nullptr) << "the collected actor's memory serves a later spawn of its class";
	EXPECT_FALSE(OldWeak.IsValid());
	EXPECT_NE(Reused->GetFName(), OldName);
	EXPECT_TRUE(Reused->HasActorBegunPlay());
	EXPECT_FALSE(Reused->IsActorBeingDestroyed());
	EXPECT_FALSE(Reused->IsPendingKill());
	EXPECT_EQ(Level->Actors.FilterByPredicate([Reused](const AActor* Actor) { return Actor == Reused; }).Num(), 1);

	const int32 Slot = Level->Actors.Find(Reused);
	Journal().Reset();
	Reused->Destroy();
	EXPECT_EQ(Journal(), Steps({TEXT("Plain.ReceiveEndPlay(Destroyed)"), TEXT("Plain.ReceiveDestroyed")}));
	EXPECT_EQ(Level->Actors[Slot], nullptr);
	Spawned.Remove(Reused);
	for (AActor* const Other : Spawned)
	{
		EXPECT_NE(Level->Actors.Find(Other), INDEX_NONE);
	}
}
