/*
 * Checks two ways of updating actors less often, both built on UActorUROManager. In the first, the
 * game mode keeps named pools of managers, and a budget pass broadcasts BudgetedUpdate to some
 * members and carries on where the last pass stopped. In the second, a manager picks a layer from
 * its owner's distance to the player character and sets the owner's tick interval, once in twenty
 * frames. Recorders bound to the pooled managers note who was updated and with which delta.
 * Further tests cover the parts a game mode owns, its render-world clean-up and the reflected
 * types.
 */
#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Core/ActorUROManager.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Camera/PlayerCameraManager.h"
#include "Kismet/GameplayStatics.h"
#include "HV_LevelsTestFixture.h"
#include "Music/HV_MusicSystemBase.h"
#include "ReflectionChecks.h"
#include "RW_RenderWorldManager.h"
#include "Levels/HV_LevelManager.h"
#include "UObject/Package.h"
#include "UnrealClient.h"

namespace
{
// Drives the passes by hand: the native game mode does not tick, so a pass runs through Pass
// unless a test switches that tick on. Members holds one recorder per AddMember call, in call
// order.
class FUpdateBudgetTest : public FLevelsGameTest
{
protected:
	/** An actor at Location whose update-rate manager joins Pool (none: no budgeting) as member Index. */
	UActorUROManager* AddMember(FName Pool, const FVector& Location, int32 Index = 0)
	{
		AActor* const Actor = Engine.SpawnActor<AActor>();
		USceneComponent* const Root = NewObject<USceneComponent>(Actor);
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Root->SetWorldLocation(Location);
		UActorUROManager* const Manager = NewObject<UActorUROManager>(Actor);
		// Registering is what joins the pool, so the switch, the pool name and the recorder's
		// binding all have to be in place before RegisterComponent.
		Manager->bEnableUpdateBudgeting = !Pool.IsNone();
		Manager->UpdateBudgetingPool = Pool;
		ULevelEventRecorder* const Member =
			Cast<ULevelEventRecorder>(Rooted(NewObject<ULevelEventRecorder>(GetTransientPackage())));
		Member->Index = Index;
		Member->SharedOrder = &Order;
		Manager->BudgetedUpdate.AddDynamic(Member, &ULevelEventRecorder::OnBudgeted);
		Manager->RegisterComponent();
		Members.Add(Member);
		return Manager;
	}
	/** One frame, then one budget pass; the members updated in that pass, in order. */
	TArray<int32> Pass()
	{
		// The frame has to come before the reset: a critical member broadcasts from its own tick,
		// and that entry must be gone before the pass is recorded. Order is emptied in place
		// because the recorders hold its address.
		Engine.Tick();
		Order.Reset();
		GameMode->UpdateBudgetedPools();
		return Order;
	}
	FHV_UpdateBudgetPool& Pool(const TCHAR* Name) { return GameMode->BudgetedUpdatePools.FindChecked(Name); }

	TArray<int32> Order;
	TArray<ULevelEventRecorder*> Members;
};

// A pass starts one past LastIndex and wraps at the end of the pool. Here it updates two of five
// members: from 0 it takes 1 and 2, then 3 and 4, then wraps to 0 and 1, so over five passes each
// member gets two turns.
TEST_F(FUpdateBudgetTest, PassesRotateThroughThePool)
{
	for (int32 Index = 0; Index < 5; ++Index)
	{
		AddMember(TEXT("Pairs"), FVector(100.0f * Index, 0, 0), Index);
	}
	ASSERT_EQ(Pool(TEXT("Pairs")).UROComps.Num(), 5);
	const TArray<TArray<int32>> Expected = {{1, 2}, {3, 4}, {0, 1}, {2, 3}, {4, 0}};
	for (int32 Step = 0; Step < Expected.Num(); ++Step)
	{
		EXPECT_EQ(Pass(), Expected[Step]) << "pass " << Step;
	}
}

TEST_F(FUpdateBudgetTest, PoolSizesAndBudgets)
{
	struct FCase
	{
		const TCHAR* Pool;
		int32 Members;
		TArray<TArray<int32>> Passes;
	};
	// A pass stops before it comes back to the LastIndex it began with, so four members give 1, 2,
	// 3 and then 0, 1, 2 instead of four updates. A pool of one still updates its member, and the
	// pool named Zero still updates one member per pass.
	const FCase Cases[] = {
		{TEXT("Zero"), 3, {{1}, {2}, {0}}},
		{TEXT("All"), 2, {{1}, {0}, {1}}},
		{TEXT("All"), 1, {{0}, {0}}},
		{TEXT("All"), 4, {{1, 2, 3}, {0, 1, 2}}},
	};
	for (const FCase& Case : Cases)
	{
		// Rows share a pool, so its position and its two parallel arrays are put back together; a
		// LastIndex left from the row before would shift the expected order.
		Pool(Case.Pool).UROComps.Reset();
		Pool(Case.Pool).LastUpdateTimes.Reset();
		Pool(Case.Pool).LastIndex = 0;
		TArray<UActorUROManager*> Added;
		for (int32 Index = 0; Index < Case.Members; ++Index)
		{
			Added.Add(AddMember(Case.Pool, FVector::ZeroVector, Index));
		}
		for (int32 Step = 0; Step < Case.Passes.Num(); ++Step)
		{
			EXPECT_EQ(Pass(), Case.Passes[Step]) << TCHAR_TO_UTF8(Case.Pool) << " " << Case.Members << " pass " << Step;
		}
		// Destroying the owner ends play for its manager, and that is what takes it out of the
		// pool.
		for (UActorUROManager* Manager : Added)
		{
			Manager->GetOwner()->Destroy();
		}
		EXPECT_TRUE(Pool(Case.Pool).UROComps.IsEmpty()) << "members leave at end of play";
	}
}

TEST_F(FUpdateBudgetTest, RangeIsInclusiveAndOutOfRangeMembersOnlyCountAsVisits)
{
	// All thirty stand out of range at 20000. Visits without an update still use up the pass: it
	// looks at 1 to 20 and stops, and the next pass would go on at 21.
	for (int32 Index = 0; Index < 30; ++Index)
	{
		AddMember(TEXT("Pairs"), FVector(20000.0f, 0, 0), Index);
	}
	EXPECT_TRUE(Pass().IsEmpty());
	EXPECT_EQ(Pool(TEXT("Pairs")).LastIndex, 20) << "twenty visits, starting at 1, then the cap";

	// Labels start at 100 because both pools record into the same Order. The pass begins at the
	// second member: 101 is passed over and 102, at exactly 100, is updated. The next pass wraps
	// to the first member.
	AddMember(TEXT("Near"), FVector(100.0f, 0, 0), 100);
	AddMember(TEXT("Near"), FVector(100.5f, 0, 0), 101);
	AddMember(TEXT("Near"), FVector(0, 100.0f, 0), 102);
	EXPECT_EQ(Pass(), TArray<int32>({102})) << "the member at 100.5 is skipped, the one at 100 is not";
	EXPECT_EQ(Pass(), TArray<int32>({100}));
}

TEST_F(FUpdateBudgetTest, DeltaIsWorldTimeSinceTheMembersLastUpdate)
{
	AddMember(TEXT("All"), FVector::ZeroVector);
	// A new member's last update counts as time 0, so 29 frames here and the one inside Pass make
	// the first delta Began plus one step. Nine frames and one more then give ten steps.
	Engine.TickFrames(29);
	const float Began = Engine.GetWorld()->GetTimeSeconds();
	Pass();
	ASSERT_EQ(Members[0]->Deltas.Num(), 1);
	EXPECT_NEAR(Members[0]->Deltas[0], Began + FTestEngine::DefaultStep, 1e-4f) << "first delta: time since play began";
	Engine.TickFrames(9);
	Pass();
	ASSERT_EQ(Members[0]->Deltas.Num(), 2);
	EXPECT_NEAR(Members[0]->Deltas[1], 10 * FTestEngine::DefaultStep, 1e-4f);
}

TEST_F(FUpdateBudgetTest, CriticalMembersUpdateThemselvesEveryFrame)
{
	UActorUROManager* const Critical = AddMember(TEXT("All"), FVector::ZeroVector, 0);
	AddMember(TEXT("All"), FVector::ZeroVector, 1);
	// A critical member stays in the pool but updates from its own tick. Four passes, with one
	// frame each, therefore give it four deltas of one step.
	Critical->bBudgetingCurrentlyCritical = true;
	for (int32 Step = 0; Step < 4; ++Step)
	{
		const TArray<int32> Updated = Pass();
		EXPECT_FALSE(Updated.Contains(0)) << "the pass skips it";
	}
	ASSERT_EQ(Members[0]->Deltas.Num(), 4) << "one broadcast per frame from its own tick";
	for (const float Delta : Members[0]->Deltas)
	{
		EXPECT_NEAR(Delta, FTestEngine::DefaultStep, 1e-5f);
	}
}

TEST_F(FUpdateBudgetTest, MembersRemovedBetweenPassesAreVisitedAtMostOnce)
{
	TArray<UActorUROManager*> Added;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Added.Add(AddMember(TEXT("All"), FVector::ZeroVector, Index));
	}
	FHV_UpdateBudgetPool& All = Pool(TEXT("All"));
	// Two of five members are removed while LastIndex is 3. The remaining three sit at 0 to 2, so
	// the stored position lies past the end and the pass has to cope with that.
	All.LastIndex = 3;
	GameMode->UnregisterBudgetedComponent(Added[0]);
	GameMode->UnregisterBudgetedComponent(Added[1]);
	ASSERT_EQ(All.UROComps.Num(), 3);
	const TArray<int32> Updated = Pass();
	for (const int32 Index : {2, 3, 4})
	{
		// Which member comes first after a removal is left open; only a second update in the same
		// pass is ruled out.
		EXPECT_LE(Updated.FilterByPredicate([Index](int32 Each) { return Each == Index; }).Num(), 1) << Index;
	}
	EXPECT_FALSE(Updated.IsEmpty());
}

TEST_F(FUpdateBudgetTest, HandlersMayEmptyThePoolBeingPassed)
{
	TArray<UActorUROManager*> Added;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Added.Add(AddMember(TEXT("All"), FVector::ZeroVector, Index));
	}
	// The first pass starts at member 1, whose handler destroys the owners of the other five.
	// Their managers unregister while the pass is running, so the pool shrinks from six entries to
	// one under its loop.
	for (int32 Index = 0; Index < 6; ++Index)
	{
		if (Index != 1)
		{
			Members[1]->DestroyOnUpdate.Add(Added[Index]->GetOwner());
		}
	}
	EXPECT_EQ(Pass(), TArray<int32>({1})) << "the pass ends where the pool now ends";
	ASSERT_EQ(Pool(TEXT("All")).UROComps.Num(), 1);
	// Times belong to members by position, so both arrays have to shrink together.
	EXPECT_EQ(Pool(TEXT("All")).LastUpdateTimes.Num(), 1);
	EXPECT_EQ(Pass(), TArray<int32>({1}));
}

TEST_F(FUpdateBudgetTest, RegistrationErrorsAndCleanUp)
{
	GEngine->ClearOnScreenDebugMessages();
	UActorUROManager* const Lost = AddMember(TEXT("Missing"), FVector::ZeroVector);
	ASSERT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 1);
	EXPECT_EQ(GEngine->GetOnScreenDebugMessages()[0].Text,
			  TEXT("UROComponent was unable to register for budgeting in pool because pool Missing does not exist"));
	for (const TPair<FName, FHV_UpdateBudgetPool>& Pair : GameMode->BudgetedUpdatePools)
	{
		EXPECT_FALSE(Pair.Value.UROComps.Contains(Lost));
	}
	// Leaving play tries to unregister even though registration failed, so the missing pool is
	// reported a second time.
	Lost->GetOwner()->Destroy();
	EXPECT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 2);
	EXPECT_EQ(GEngine->GetOnScreenDebugMessages()[1].Text,
			  TEXT("UROComponent was unable to unregister for budgeting in pool because pool Missing does not exist"));

	UActorUROManager* const Member = AddMember(TEXT("All"), FVector::ZeroVector);
	GameMode->RegisterBudgetedComponent(Member);
	EXPECT_EQ(Pool(TEXT("All")).UROComps.Num(), 2) << "no duplicate check";
	// A null entry needs its own time as well, to keep the two arrays in step. Clean-up then meets
	// three entries: the member twice, by then pending kill, and the null.
	Pool(TEXT("All")).UROComps.Add(nullptr);
	Pool(TEXT("All")).LastUpdateTimes.Add(0.0f);
	Member->MarkPendingKill();
	GameMode->CleanUpBudgetedUpdateComps();
	EXPECT_TRUE(Pool(TEXT("All")).UROComps.IsEmpty());
	EXPECT_TRUE(Pool(TEXT("All")).LastUpdateTimes.IsEmpty());
	// Clean-up empties the pools but leaves the list of pool names at its four entries.
	EXPECT_EQ(GameMode->BudgetPoolOrder.Num(), 4);
}

TEST_F(FUpdateBudgetTest, TheGameModesTickRunsThePassOnlyWhenItTicks)
{
	AddMember(TEXT("All"), FVector::ZeroVector);
	Engine.TickFrames(3);
	EXPECT_TRUE(Members[0]->Deltas.IsEmpty()) << "the native game mode does not tick";
	// bCanEverTick is read when the tick function is registered, so changing it on a running actor
	// has no effect until the function is registered again and enabled.
	GameMode->PrimaryActorTick.bCanEverTick = true;
	GameMode->RegisterActorTickFunctions(true);
	GameMode->SetActorTickEnabled(true);
	Engine.TickFrames(3);
	EXPECT_EQ(Members[0]->Deltas.Num(), 3);
}

TEST_F(FUpdateBudgetTest, GameModeOwnsItsParts)
{
	UHV_ChallengeSystemComponent* const Challenges = GameMode->GetChallengeSystemComponent();
	ASSERT_NE(Challenges, nullptr);
	EXPECT_EQ(Challenges->GetName(), TEXT("HV_ChallengeSystem"));
	EXPECT_EQ(Challenges->GetClass(), UHV_ChallengeSystemComponent::StaticClass());
	EXPECT_EQ(Challenges->GetOuter(), GameMode);
	EXPECT_EQ(Challenges->GetOwner(), GameMode);
	EXPECT_TRUE(GameMode->GetComponents().Contains(Challenges));
	EXPECT_TRUE(Challenges->IsRegistered());
	EXPECT_TRUE(Challenges->HasBegunPlay()) << "it plays with the game mode";
	EXPECT_FALSE(Challenges->HasAnyFlags(RF_Transient));
	AHV_GameModeCore* const Defaults = AHV_GameModeCore::StaticClass()->GetDefaultObject<AHV_GameModeCore>();
	ASSERT_NE(Defaults->GetChallengeSystemComponent(), nullptr) << "made in the constructor";
	EXPECT_NE(Defaults->GetChallengeSystemComponent(), Challenges) << "each game mode has its own";
	const FProperty* const Property = AHV_GameModeCore::StaticClass()->FindPropertyByName(TEXT("ChallengeSystemComp"));
	ASSERT_NE(Property, nullptr);
	EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintReadOnly | CPF_NativeAccessSpecifierPrivate));
	// Asked twice before one exists: finding none must not be remembered as the answer, since the
	// later call has to find the spawned system and keep it in MusicSystem.
	EXPECT_EQ(GameMode->GetMusicSystem(), nullptr);
	EXPECT_EQ(GameMode->GetMusicSystem(), nullptr);
	// The native music system is abstract: the map holds a script subclass.
	AHV_MusicSystemBase* const Music =
		Engine.SpawnActor<AHV_MusicSystemBase>(Engine.DeclareScriptClass<AHV_MusicSystemBase>(TEXT("BP_Music_C")));
	EXPECT_EQ(GameMode->GetMusicSystem(), Music);
	EXPECT_EQ(GameMode->MusicSystem, Music);
}

TEST_F(FUpdateBudgetTest, EndPlaySkipsStaleRenderWorldManagers)
{
	UClass* const ManagerClass = Engine.DeclareScriptClass<ARW_RenderWorldManager>(TEXT("BP_Manager_C"));
	ARW_RenderWorldManager* const Open = GameMode->CreateRenderWorld(ManagerClass, Recorder, {});
	ARW_RenderWorldManager* const Stale = GameMode->CreateRenderWorld(ManagerClass, Recorder, {});
	ASSERT_NE(Open, nullptr);
	ASSERT_NE(Stale, nullptr);
	// Put back into the list after it was destroyed, together with a null, so that EndPlay meets
	// two unusable entries. It has to pass over both and still close the world of Open.
	GameMode->DestroyRenderWorld(Stale);
	GameMode->RenderWorldManagers.Add(Stale);
	GameMode->RenderWorldManagers.Add(nullptr);
	GameMode->RouteEndPlay(EEndPlayReason::Quit);
	EXPECT_TRUE(GameMode->RenderWorlds.IsEmpty());
	EXPECT_TRUE(Open->GetWorld() == nullptr || Open->GetWorld()->IsPendingKill());
}

class FUpdateRateLayerTest : public FUpdateBudgetTest
{
protected:
	/** Distances count from the player character, a walking character at the origin. */
	FUpdateRateLayerTest()
	{
		// Done without assertions, because gtest's ASSERT macros can't be used in a constructor;
		// SetUp checks the results before a test body runs.
		PlayerCharacter = Engine.SpawnActor<ACharacter>();
		Controller = Engine.GetWorld()->GetFirstPlayerController();
		if (PlayerCharacter != nullptr && Controller != nullptr)
		{
			Controller->Possess(PlayerCharacter);
		}
	}
	void SetUp() override
	{
		ASSERT_NE(PlayerCharacter, nullptr);
		ASSERT_NE(Controller, nullptr);
		ASSERT_EQ(UGameplayStatics::GetPlayerCharacter(GameMode, 0), PlayerCharacter);
	}
	/** Ticks past the manager's slot frame: the layer is re-evaluated once. */
	void PassSlot() { Engine.TickFrames(20); }
	/** A character at Location carrying an update-rate manager. */
	UActorUROManager* AddCharacterMember(const FVector& Location)
	{
		ACharacter* const Character = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(Location));
		UActorUROManager* const Manager = NewObject<UActorUROManager>(Character);
		Manager->RegisterComponent();
		return Manager;
	}

	ACharacter* PlayerCharacter = nullptr;
	APlayerController* Controller = nullptr;
};

TEST_F(FUpdateRateLayerTest, DistanceChoosesTheLayerAndItsInterval)
{
	struct FCase
	{
		float Distance;
		int32 Layer;
		float Interval;
	};
	// A layer begins at its distance: 1999 is still layer 0 and 2000 is already layer 1. The last
	// layer has no far end, so 50000 stays in 4. The list then comes back in, which shows that a
	// layer can fall as well as rise.
	const FCase Cases[] = {{1999.0f, 0, 0.0f},	{2000.0f, 1, 0.03f}, {49999.0f, 4, 0.5f},
						   {50000.0f, 4, 0.5f}, {7000.0f, 2, 0.07f}, {1000.0f, 0, 0.0f}};
	UActorUROManager* const Manager = AddMember(NAME_None, FVector(Cases[0].Distance, 0, 0));
	for (const FCase& Case : Cases)
	{
		Manager->GetOwner()->GetRootComponent()->SetWorldLocation(FVector(Case.Distance, 0, 0));
		PassSlot();
		EXPECT_EQ(Manager->GetCurrentUROIndex(), Case.Layer) << Case.Distance;
		EXPECT_FLOAT_EQ(Manager->GetOwner()->GetActorTickInterval(), Case.Interval) << Case.Distance;
	}
}

TEST_F(FUpdateRateLayerTest, OutOfViewBiasStaysInsideTheLayers)
{
	UActorUROManager* const Manager = AddMember(NAME_None, FVector(2000.0f, 0, 0));
	Manager->bEnableFrustumUROBias = true;
	Manager->FrustumUROBias = 2;
	// Without a viewport client the manager counts as out of view, so the bias applies: 2000 is
	// layer 1, and 1 + 2 = 3.
	Engine.GetWorld()->GetFirstLocalPlayerFromController()->ViewportClient = nullptr;
	PassSlot();
	EXPECT_FALSE(Manager->IsInViewFrustum()) << "no viewport client";
	EXPECT_EQ(Manager->CurrentUROLOD, 3);
	// Further out the sum would pass the last layer and is held at 4; with -5 at the origin it
	// would be negative and is held at 0.
	Manager->GetOwner()->GetRootComponent()->SetWorldLocation(FVector(20000.0f, 0, 0));
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 4);
	Manager->FrustumUROBias = -5;
	Manager->GetOwner()->GetRootComponent()->SetWorldLocation(FVector::ZeroVector);
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 0);
	// With no layers there is no last index to clamp to, and the result has to stay 0 instead of
	// becoming -1.
	Manager->UROLayers.Empty();
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 0);
}

TEST_F(FUpdateRateLayerTest, TheViewFrustumHoldsWhatTheFirstPlayersCameraSees)
{
	UWorld* const World = Engine.GetWorld();
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	Player->ViewportClient = nullptr;
	UActorUROManager* const Manager = AddMember(NAME_None, FVector(1000.0f, 0, 100.0f));
	EXPECT_FALSE(Manager->IsInViewFrustum()) << "no viewport client";
	UGameViewportClient* const Client = NewObject<UGameViewportClient>(Player);
	Player->ViewportClient = Client;
	EXPECT_FALSE(Manager->IsInViewFrustum()) << "a client without a viewport";

	// A camera at (0, 0, 100) looking along +X, 60 degrees across a 200 x 100 viewport:
	// at 1000 ahead the view reaches 577.4 to either side.
	FViewport Viewport(FIntPoint(200, 100));
	// The client keeps a bare pointer to this local viewport, so it is cleared again before the
	// test body ends and the viewport goes.
	Client->Viewport = &Viewport;
	AActor* const Eye = Engine.SpawnActor<AActor>();
	USceneComponent* const EyeRoot = NewObject<USceneComponent>(Eye);
	Eye->SetRootComponent(EyeRoot);
	EyeRoot->RegisterComponent();
	EyeRoot->SetWorldLocation(FVector(0.f, 0.f, 100.f));
	APlayerCameraManager* const Camera = World->GetFirstPlayerController()->PlayerCameraManager;
	Camera->SetViewTarget(Eye);
	Camera->DefaultFOV = 60.f;
	// The camera takes on the new view target and field of view in the frame update, so the cases
	// are checked only after it.
	Engine.Tick();

	USceneComponent* const Root = Manager->GetOwner()->GetRootComponent();
	const struct
	{
		FVector Location;
		bool bInView;
	} Cases[] = {
		{FVector(1000.f, 0.f, 100.f), true},	// straight ahead
		{FVector(1000.f, 570.f, 100.f), true},	// just inside the side plane
		{FVector(1000.f, 600.f, 100.f), false}, // just outside it
		{FVector(-200.f, 0.f, 100.f), false},	// behind the camera
	};
	for (const auto& Case : Cases)
	{
		// Visibility is worked out on each call, so moving the root is enough and no frame has to
		// pass in between.
		Root->SetWorldLocation(Case.Location);
		EXPECT_EQ(Manager->IsInViewFrustum(), Case.bInView) << TCHAR_TO_UTF8(*Case.Location.ToString());
	}
	Client->Viewport = nullptr;
	Player->ViewportClient = nullptr;
}

TEST_F(FUpdateRateLayerTest, TheManagerIsReflectedInItsOrderWithTheEngineConfiguration)
{
	const UClass* const Class = UActorUROManager::StaticClass();
	// Covers the class's own properties in their reflected order, so adding, removing or moving
	// one has to be followed in the expected list.
	TArray<FString> Names;
	for (const FProperty* Property : Class->GetOwnProperties())
	{
		Names.Add(Property->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("UROLayers"), TEXT("CurrentUROLOD"), TEXT("MyUROIndex"),
									  TEXT("bUROIsDisabled"), TEXT("bEnableFrustumUROBias"), TEXT("FrustumUROBias"),
									  TEXT("FrameCounter"), TEXT("UpdateFrame"), TEXT("bEnableUpdateBudgeting"),
									  TEXT("UpdateBudgetingPool"), TEXT("BudgetedUpdate"),
									  TEXT("bBudgetingCurrentlyCritical"), TEXT("UROCenterComp")}));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
}

/** A local player that records, for each view it builds, whether its view family updates in real time. */
UCLASS()
class UHV_RealtimeRecordingPlayer : public ULocalPlayer
{
	DECLARE_UCLASS(UHV_RealtimeRecordingPlayer, ULocalPlayer)
public:
	FSceneView* CalcSceneView(FSceneViewFamily* ViewFamily, FVector& OutViewLocation, FRotator& OutViewRotation,
							  FViewport* InViewport, EStereoscopicPass StereoPass) override
	{
		RealtimeUpdates.Add(ViewFamily->bRealtimeUpdate);
		return Super::CalcSceneView(ViewFamily, OutViewLocation, OutViewRotation, InViewport, StereoPass);
	}

	TArray<bool> RealtimeUpdates;
};

IMPLEMENT_UCLASS(UHV_RealtimeRecordingPlayer, "/Script/WrenhollowTests") {}

TEST_F(FUpdateRateLayerTest, TheViewFamilyUpdatesInRealTimeWhenTheViewportClientDoes)
{
	APlayerController* const Controller = Engine.GetWorld()->GetFirstPlayerController();
	ULocalPlayer* const Original = Controller->GetLocalPlayer();
	UHV_RealtimeRecordingPlayer* const Recording = NewObject<UHV_RealtimeRecordingPlayer>(Original->GetOuter());
	UGameViewportClient* const Client = NewObject<UGameViewportClient>(Recording);
	FViewport Viewport(FIntPoint(200, 100));
	Client->Viewport = &Viewport;
	Recording->ViewportClient = Client;
	// The manager builds its view through the first controller's local player, so the recording
	// player has to take that seat. It is given back at the end, before the local viewport goes.
	Controller->SetPlayer(Recording);
	UActorUROManager* const Manager = AddMember(NAME_None, FVector(1000.0f, 0, 100.0f));
	// One view is built per call, and switching on and off again shows that the client's setting
	// is read each time, not kept from the first call.
	for (const bool bRealtime : {false, true, false})
	{
		Client->SetRealtime(bRealtime);
		Manager->IsInViewFrustum();
	}
	EXPECT_EQ(Recording->RealtimeUpdates, (TArray<bool>{false, true, false}));
	Controller->SetPlayer(Original);
	Client->Viewport = nullptr;
}

TEST_F(FUpdateRateLayerTest, SlotsAndTheDisableSwitch)
{
	TArray<UActorUROManager*> Managers;
	// One manager more than there are slots. Slots are dealt in turn and wrap at 20, so the 21st
	// shares the first one's slot and the work is spread over twenty frames.
	for (int32 Index = 0; Index < 21; ++Index)
	{
		Managers.Add(AddMember(NAME_None, FVector::ZeroVector));
	}
	EXPECT_EQ(Managers[20]->MyUROIndex, Managers[0]->MyUROIndex);
	EXPECT_EQ(Managers[1]->MyUROIndex, (Managers[0]->MyUROIndex + 1) % 20);

	UActorUROManager* const Far = Managers[0];
	Far->GetOwner()->GetRootComponent()->SetWorldLocation(FVector(30000.0f, 0, 0));
	PassSlot();
	EXPECT_FLOAT_EQ(Far->GetOwner()->GetActorTickInterval(), 0.5f);
	// Disabling sets the interval to 0 at once but leaves the layer at 4, even after a slot has
	// passed at the new distance. Enabling only lets the next slot work again: 3000 then gives
	// layer 1 and 0.03.
	Far->DisableURO();
	EXPECT_TRUE(Far->bUROIsDisabled);
	EXPECT_FLOAT_EQ(Far->GetOwner()->GetActorTickInterval(), 0.0f);
	Far->GetOwner()->GetRootComponent()->SetWorldLocation(FVector(3000.0f, 0, 0));
	PassSlot();
	EXPECT_EQ(Far->CurrentUROLOD, 4) << "frozen while disabled";
	Far->EnableURO();
	EXPECT_FLOAT_EQ(Far->GetOwner()->GetActorTickInterval(), 0.0f) << "enabling restores nothing";
	PassSlot();
	EXPECT_EQ(Far->CurrentUROLOD, 1);
	EXPECT_FLOAT_EQ(Far->GetOwner()->GetActorTickInterval(), 0.03f);
}

TEST_F(FUpdateRateLayerTest, ACharactersMeshAndMovementFollowTheLayer)
{
	UActorUROManager* const Manager = AddCharacterMember(FVector(7000.0f, 0, 0));
	const ACharacter* const Owner = Cast<ACharacter>(Manager->GetOwner());
	ASSERT_NE(Owner, nullptr);
	ASSERT_NE(Owner->GetMesh(), nullptr);
	ASSERT_NE(Owner->GetCharacterMovement(), nullptr);
	const auto ExpectIntervals = [Owner](float Interval, const char* When)
	{
		EXPECT_FLOAT_EQ(Owner->GetActorTickInterval(), Interval) << When;
		EXPECT_FLOAT_EQ(Owner->GetMesh()->GetComponentTickInterval(), Interval) << When;
		EXPECT_FLOAT_EQ(Owner->GetCharacterMovement()->GetComponentTickInterval(), Interval) << When;
	};
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 2);
	ExpectIntervals(0.07f, "layer 2");
	Manager->DisableURO();
	ExpectIntervals(0.0f, "disabled: every frame at once");
	Manager->EnableURO();
	// The interval is applied only when the layer changes. At 7000 the layer was 2 before and is 2
	// again, so the 0 from disabling stays until the move to 30000 gives layer 4.
	PassSlot();
	ExpectIntervals(0.0f, "enabling restores nothing while the layer stays");
	Manager->GetOwner()->SetActorLocation(FVector(30000.0f, 0, 0));
	PassSlot();
	ExpectIntervals(0.5f, "a new layer applies again");
}

TEST_F(FUpdateRateLayerTest, OnlyAPlayerCharacterRedrawsTheLayers)
{
	UActorUROManager* const Manager = AddMember(NAME_None, FVector(7000.0f, 0, 0));
	// The player now has a pawn but no character. Distances are measured from a character, so the
	// layer stays where it was.
	APawn* const PlainPawn = Engine.SpawnActor<APawn>();
	Controller->Possess(PlainPawn);
	ASSERT_EQ(UGameplayStatics::GetPlayerPawn(GameMode, 0), PlainPawn);
	bool bSawSlotFrame = false;
	// Twenty frames are one full round of the counter, so the manager's own slot comes up within
	// them.
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Engine.Tick();
		if (Manager->FrameCounter == Manager->MyUROIndex)
		{
			bSawSlotFrame = true;
			EXPECT_TRUE(Manager->UpdateFrame) << "the slot frame still counts without a player character";
		}
	}
	EXPECT_TRUE(bSawSlotFrame);
	EXPECT_EQ(Manager->CurrentUROLOD, 0) << "a pawn that is not a character is no reference";
	EXPECT_FLOAT_EQ(Manager->GetOwner()->GetActorTickInterval(), 0.0f);

	// The player character counts from where it stands, not from the origin.
	PlayerCharacter->SetActorLocation(FVector(6000.0f, 0, 0));
	Controller->Possess(PlayerCharacter);
	// 7000 - 6000 = 1000 is layer 0, where counting from the origin would give 2. From -1000 the
	// distance is 8000, which is layer 2.
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 0) << "1000 units from the player character";
	PlayerCharacter->SetActorLocation(FVector(-1000.0f, 0, 0));
	PassSlot();
	EXPECT_EQ(Manager->CurrentUROLOD, 2);
}

TEST(FWrenhollowLevelsReflection, TypesRoundTrip)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
	const UFunction* const Wait =
		AHV_LevelManager::StaticClass()->FindFunctionByName(TEXT("HV_WaitForLevelManagement"));
	ASSERT_NE(Wait, nullptr);
	EXPECT_TRUE(Wait->HasAnyFunctionFlags(FUNC_Latent));
	EXPECT_TRUE(Wait->HasAnyFunctionFlags(FUNC_Static));
	// Reflected struct paths leave out the F of the C++ type name.
	EXPECT_NE(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Wrenhollow.HV_LevelListStackEntry")), nullptr);
	EXPECT_NE(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Wrenhollow.UROLayer")), nullptr);
}
} // namespace
