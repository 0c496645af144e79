/*
 * Runs the Niagara module inside a small test game: the world manager, spawned components, Niagara
 * actors and the animation notifies that play effects. A shared fixture starts the game, finds the
 * world's manager and builds a character whose skeleton has a "hand" bone for effects to attach
 * to. The tests then spawn effects, let the engine advance frames, and read back simulated age,
 * activity, placement or pending destruction. Ages are compared with a value read earlier in the
 * same test, so the order of spawning, ticking, pausing and deactivating matters. The last test
 * needs just an engine and checks type reflection.
 */
#include "Animation/AnimMontage.h"
#include "AnimNotifyState_TimedNiagaraEffect.h"
#include "AnimNotifyState_TimedNiagaraEffectAdvanced.h"
#include "AnimNotify_PlayNiagaraEffect.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "NiagaraActor.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "NiagaraWorldManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

/** Counts the finish events it is bound to. */
UCLASS()
class UNiagaraFinishListener : public UObject
{
	DECLARE_UCLASS(UNiagaraFinishListener, UObject)
public:
	UFUNCTION()
	void OnFinished(UNiagaraComponent* PSystem) { Finished.Add(PSystem); }

	// Add keeps duplicates, so the length is the number of events received and a second finish of
	// the same component would show.
	TArray<UNiagaraComponent*> Finished;
};

IMPLEMENT_UCLASS(UNiagaraFinishListener, "/Script/NiagaraTests")
{
	// AddDynamic binds a handler by its function name, so the handler has to be registered here
	// under the name it has in the class.
	Builder.Function(TEXT("OnFinished"), &UNiagaraFinishListener::OnFinished, FUNC_None, {TEXT("PSystem")});
}

namespace
{
class FNiagaraTest : public testing::Test
{
protected:
	// The fatal assertions stop the setup at the first missing object, so a test body does not go
	// on to use a null World, Manager or Character.
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Manager = FNiagaraWorldManager::Get(World);
		ASSERT_NE(Manager, nullptr);
		System = NewObject<UNiagaraSystem>();
		Character = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(0, 0, 100)));
		ASSERT_NE(Character, nullptr);
		USkeletalMesh* const Skeleton = NewObject<USkeletalMesh>();
		Skeleton->AddBone(TEXT("root"), NAME_None, FTransform());
		// The hand sits at (30, 0, 40) from the root and is turned 90 degrees in yaw. The turn
		// makes an offset along the socket's X axis differ from one along the mesh's X axis, so a
		// mix-up of the two spaces fails the placement checks.
		Skeleton->AddBone(TEXT("hand"), TEXT("root"), FTransform(FRotator(0, 90, 0), FVector(30, 0, 40)));
		Character->GetMesh()->SetSkeletalMesh(Skeleton);
		Animation = NewObject<UAnimMontage>();
	}

	/** An effect of System placed in the world, ticking in Group. */
	UNiagaraComponent* Spawn(ETickingGroup Group = TG_PrePhysics)
	{
		// The final false switches auto-destroy off, so a test can deactivate the effect and still
		// inspect it.
		UNiagaraComponent* const Effect = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
			World, System, FVector(1, 2, 3), FRotator::ZeroRotator, FVector(2, 2, 2), false);
		if (Effect != nullptr)
		{
			// The spawn has already registered the component by now, so the tests rely on the
			// manager going by the group the component has when the manager ticks, not the one it
			// had on registration.
			Effect->PrimaryComponentTick.TickGroup = Group;
		}
		return Effect;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	FNiagaraWorldManager* Manager = nullptr;
	UNiagaraSystem* System = nullptr;
	ACharacter* Character = nullptr;
	UAnimMontage* Animation = nullptr;
};

TEST_F(FNiagaraTest, TheManagerOwnsSevenTickFunctionsThatHonourTheSwitch)
{
	// The loop takes in both ends of the enum range, so a group missing from the manager or stored
	// at the wrong index shows up as a TickGroup mismatch.
	for (int32 Group = TG_PrePhysics; Group <= TG_LastDemotable; ++Group)
	{
		const FNiagaraWorldManagerTickFunction& Function = Manager->GetTickFunction(ETickingGroup(Group));
		EXPECT_EQ(Function.TickGroup, Group);
		EXPECT_TRUE(Function.IsTickFunctionRegistered());
		EXPECT_FALSE(Function.bTickEvenWhenPaused) << "the engine's default";
	}
	Manager->SetTickWhenPaused(true);
	for (int32 Group = TG_PrePhysics; Group <= TG_LastDemotable; ++Group)
	{
		EXPECT_TRUE(Manager->GetTickFunction(ETickingGroup(Group)).bTickEvenWhenPaused);
	}
	// Switching back off shows that the setting can be reversed; one group stands for the rest
	// here.
	Manager->SetTickWhenPaused(false);
	EXPECT_FALSE(Manager->GetTickFunction(TG_PostUpdateWork).bTickEvenWhenPaused);

	EXPECT_EQ(FNiagaraWorldManager::Get(nullptr), nullptr);
	// The false argument leaves the world uninitialised, so its subsystems do not start and no
	// manager is made for it.
	UWorld* const Bare = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Bare"));
	EXPECT_EQ(FNiagaraWorldManager::Get(Bare), nullptr) << "a world whose subsystems never started has none";
	Bare->DestroyWorld(false);
}

TEST_F(FNiagaraTest, EffectsAgeWithTheGameAndWhilePausedOnlyWithTheSwitch)
{
	UNiagaraComponent* const Early = Spawn(TG_PrePhysics);
	UNiagaraComponent* const Late = Spawn(TG_LastDemotable);
	ASSERT_NE(Early, nullptr);
	ASSERT_NE(Late, nullptr);
	EXPECT_TRUE(Early->IsActive());
	// A few frames run before the baseline is read, so the later checks measure differences and do
	// not depend on which frame an effect first ages in.
	Engine.TickFrames(2);
	const float Started = Early->GetSimulatedAge();
	EXPECT_GT(Started, 0.0f);
	EXPECT_FLOAT_EQ(Late->GetSimulatedAge(), Started);
	Engine.TickFrames(30);
	// Thirty frames add half a second, which makes a frame 1/60 s. The two effects sit in the
	// first and last tick groups and must still gain the same time.
	EXPECT_NEAR(Early->GetSimulatedAge(), Started + 0.5f, 1e-3f);
	EXPECT_NEAR(Late->GetSimulatedAge(), Started + 0.5f, 1e-3f);

	Engine.SetPaused(true);
	const float Frozen = Early->GetSimulatedAge();
	Engine.TickFrames(30);
	EXPECT_FLOAT_EQ(Early->GetSimulatedAge(), Frozen);
	EXPECT_FLOAT_EQ(Late->GetSimulatedAge(), Frozen);

	// The game is still paused here, so the half second gained below comes from the switch alone.
	Manager->SetTickWhenPaused(true);
	Engine.TickFrames(30);
	EXPECT_NEAR(Early->GetSimulatedAge(), Frozen + 0.5f, 1e-3f);
	EXPECT_NEAR(Late->GetSimulatedAge(), Frozen + 0.5f, 1e-3f);

	// A direct tick of one group advances only the effects of that group, paused or not.
	const float Before = Late->GetSimulatedAge();
	Manager->Tick(TG_PrePhysics, 1.0f, LEVELTICK_All, ENamedThreads::GameThread, FGraphEventRef());
	// 1.5 is the 0.5 s gained while paused with the switch on plus the 1.0 s passed directly to
	// Tick.
	EXPECT_NEAR(Early->GetSimulatedAge(), Frozen + 1.5f, 1e-3f);
	EXPECT_FLOAT_EQ(Late->GetSimulatedAge(), Before);
}

TEST_F(FNiagaraTest, ActivationNeedsASystemAndDeactivationFinishesIt)
{
	UNiagaraFinishListener* const Listener = NewObject<UNiagaraFinishListener>();
	UNiagaraComponent* const Effect = Spawn();
	Effect->OnSystemFinished.AddDynamic(Listener, &UNiagaraFinishListener::OnFinished);
	Engine.TickFrames(10);
	const float Age = Effect->GetSimulatedAge();
	EXPECT_GT(Age, 0.0f);
	// Activate without a reset leaves a running effect's age alone, while the SetActive call below
	// passes true for its reset and takes the age back to zero.
	Effect->Activate(false);
	EXPECT_FLOAT_EQ(Effect->GetSimulatedAge(), Age) << "already running";
	Effect->SetActive(true, true);
	EXPECT_FLOAT_EQ(Effect->GetSimulatedAge(), 0.0f) << "reset";

	// The age was reset to zero just before, with no frame in between, so the zero expected after
	// ten more frames proves that no time was added while inactive.
	Effect->Deactivate();
	EXPECT_FALSE(Effect->IsActive());
	EXPECT_EQ(Listener->Finished, (TArray<UNiagaraComponent*>{Effect}));
	Engine.TickFrames(10);
	EXPECT_FLOAT_EQ(Effect->GetSimulatedAge(), 0.0f) << "an inactive system does not age";
	// Deactivating an effect that is already inactive must not raise the finish event again, so
	// the count stays at one.
	Effect->Deactivate();
	EXPECT_EQ(Listener->Finished.Num(), 1);
	EXPECT_FALSE(Effect->IsBeingDestroyed()) << "spawned without auto-destroy";

	// Even a reset activation has to leave the component inactive when it has no asset.
	Effect->SetAsset(nullptr);
	Effect->Activate(true);
	EXPECT_FALSE(Effect->IsActive()) << "nothing to play";

	// Relies on the default arguments, which switch auto-destroy on, unlike the effects made by
	// Spawn.
	UNiagaraComponent* const OneShot =
		UNiagaraFunctionLibrary::SpawnSystemAtLocation(World, System, FVector::ZeroVector);
	ASSERT_NE(OneShot, nullptr);
	OneShot->DeactivateImmediate();
	EXPECT_TRUE(OneShot->IsBeingDestroyed()) << "auto-destroy on finish";
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(World, nullptr, FVector::ZeroVector), nullptr);
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(nullptr, System, FVector::ZeroVector), nullptr);
}

TEST_F(FNiagaraTest, NiagaraActorsDestroyThemselvesOnFinishOnlyWhenAsked)
{
	ANiagaraActor* const Keeper = Engine.SpawnActor<ANiagaraActor>();
	ANiagaraActor* const Leaver = Engine.SpawnActor<ANiagaraActor>();
	ASSERT_NE(Keeper, nullptr);
	ASSERT_NE(Keeper->GetNiagaraComponent(), nullptr);
	EXPECT_EQ(Keeper->GetRootComponent(), Keeper->GetNiagaraComponent());
	EXPECT_FALSE(Keeper->GetDestroyOnSystemFinish());
	for (ANiagaraActor* const Actor : {Keeper, Leaver})
	{
		Actor->GetNiagaraComponent()->SetAsset(System);
		Actor->GetNiagaraComponent()->Activate(true);
	}
	// Set after the effect has been activated: the actor must honour the flag as it stands when
	// the system finishes.
	Leaver->SetDestroyOnSystemFinish(true);
	Keeper->GetNiagaraComponent()->Deactivate();
	Leaver->GetNiagaraComponent()->Deactivate();
	EXPECT_FALSE(Keeper->IsActorBeingDestroyed());
	EXPECT_TRUE(Leaver->IsActorBeingDestroyed());
}

TEST_F(FNiagaraTest, PlayEffectNotifyAttachesAtTheSocketOrPlacesItThere)
{
	UAnimNotify_PlayNiagaraEffect* const Notify = NewObject<UAnimNotify_PlayNiagaraEffect>();
	USkeletalMeshComponent* const Mesh = Character->GetMesh();
	Notify->Notify(Mesh, Animation);
	EXPECT_EQ(Notify->GetSpawnedEffect(), nullptr) << "no template";

	Notify->Template = System;
	Notify->SocketName = TEXT("hand");
	Notify->LocationOffset = FVector(10, 0, 0);
	Notify->RotationOffset = FRotator(0, 0, 30);
	Notify->Scale = FVector(2, 3, 4);
	Notify->Notify(Mesh, Animation);
	UNiagaraComponent* const Attached = Cast<UNiagaraComponent>(Notify->GetSpawnedEffect());
	ASSERT_NE(Attached, nullptr);
	EXPECT_EQ(Attached->GetAttachParent(), Mesh);
	EXPECT_EQ(Attached->GetAsset(), System);
	EXPECT_TRUE(Attached->IsActive());
	EXPECT_TRUE(Attached->GetRelativeLocation().Equals(FVector(10, 0, 0), 1e-3f));
	EXPECT_TRUE(Attached->GetRelativeScale3D().Equals(FVector(2, 3, 4), 1e-3f));
	// With the hand at (30, 0, 40) and yawed by 90 degrees, the offset (10, 0, 0) turns into (0,
	// 10, 0), so in the mesh's space the effect belongs at (30, 10, 40).
	const FTransform Socket = Mesh->GetSocketTransform(TEXT("hand"));
	EXPECT_TRUE(Attached->GetComponentLocation().Equals(Socket.TransformPosition(FVector(10, 0, 0)), 1e-2f));

	// The same notify object runs again, so GetSpawnedEffect has to return the newest effect and
	// not the attached one from before.
	Notify->Attached = false;
	Notify->Notify(Mesh, Animation);
	UNiagaraComponent* const Placed = Cast<UNiagaraComponent>(Notify->GetSpawnedEffect());
	ASSERT_NE(Placed, nullptr);
	EXPECT_NE(Placed, Attached);
	EXPECT_EQ(Placed->GetAttachParent(), nullptr);
	EXPECT_TRUE(Placed->GetComponentLocation().Equals(Socket.TransformPosition(FVector(10, 0, 0)), 1e-2f));
	// The right-hand factor applies first: the 30 degree roll is taken in the socket's frame and
	// then carried into the world by the socket's rotation.
	EXPECT_TRUE(Placed->GetComponentQuat().Equals(Socket.GetRotation() * FQuat(FRotator(0, 0, 30)), 1e-4f));
	EXPECT_TRUE(Placed->GetComponentScale().Equals(FVector(2, 3, 4), 1e-3f));

	// The script event still runs.
	UClass* const Scripted = Engine.DeclareScriptClass<UAnimNotify_PlayNiagaraEffect>(TEXT("BP_Spark_C"));
	int32 Received = 0;
	OverrideScriptEvent(Scripted, TEXT("Received_Notify"),
						[&Received](UAnimNotify*, USkeletalMeshComponent*, UAnimSequenceBase*)
						{
							++Received;
							return true;
						});
	// This instance is given no Template, so the script event has to run even when there is no
	// effect to spawn.
	NewObject<UAnimNotify_PlayNiagaraEffect>(GetTransientPackage(), Scripted)->Notify(Mesh, Animation);
	EXPECT_EQ(Received, 1);
}

TEST_F(FNiagaraTest, TimedEffectsAreTaggedFoundAndEndedPerMesh)
{
	// The object is named explicitly because its name is the tag expected on the spawned component
	// further down.
	UAnimNotifyState_TimedNiagaraEffectAdvanced* const State =
		NewObject<UAnimNotifyState_TimedNiagaraEffectAdvanced>(GetTransientPackage(), TEXT("TrailState"));
	USkeletalMeshComponent* const Mesh = Character->GetMesh();
	State->NotifyBegin(Mesh, Animation, 1.0f);
	EXPECT_EQ(State->GetSpawnedEffect(Mesh), nullptr) << "no template";

	State->Template = System;
	State->SocketName = TEXT("hand");
	State->NotifyBegin(Mesh, Animation, 1.0f);
	UFXSystemComponent* const Effect = State->GetSpawnedEffect(Mesh);
	ASSERT_NE(Effect, nullptr);
	EXPECT_TRUE(Effect->ComponentTags.Contains(FName(TEXT("TrailState"))));
	EXPECT_EQ(Effect->GetAttachParent(), Mesh);
	EXPECT_FLOAT_EQ(State->GetNotifyProgress(Mesh), 0.0f);
	Engine.Advance(0.5f);
	// The notify lasts 1.0 s, so half a second is a progress of 0.5. The tolerance of 0.03 leaves
	// room for more than one 1/60 s frame of rounding.
	EXPECT_NEAR(State->GetNotifyProgress(Mesh), 0.5f, 0.03f);

	State->NotifyEnd(Mesh, Animation);
	EXPECT_FALSE(Effect->IsActive());
	EXPECT_TRUE(Effect->IsBeingDestroyed()) << "an effect left to finish destroys itself";
	EXPECT_EQ(State->GetSpawnedEffect(Mesh), nullptr);
	EXPECT_FLOAT_EQ(State->GetNotifyProgress(Mesh), 0.0f);

	// Set before NotifyBegin because it already affects the spawn: the effect comes without
	// auto-destroy, and NotifyEnd destroys it itself.
	State->bDestroyAtEnd = true;
	State->NotifyBegin(Mesh, Animation, 1.0f);
	UNiagaraComponent* const Kept = Cast<UNiagaraComponent>(State->GetSpawnedEffect(Mesh));
	ASSERT_NE(Kept, nullptr);
	EXPECT_FALSE(Kept->bAutoDestroy);
	State->NotifyEnd(Mesh, Animation);
	EXPECT_TRUE(Kept->IsBeingDestroyed());
}

TEST(NiagaraReflection, EveryTypeRoundTrips)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
