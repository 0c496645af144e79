/*
 * Drives a spawned enemy through status effects, ticking, AI blocking, attack lookups and spawner
 * previews, checking its fields and the events it raises. Log collects those events as text in
 * call order, so both the order and the number of entries matter, and tests reset it between
 * phases. Time is supplied in two ways: by calling UpdateStatusEffects with a chosen delta, or by
 * ticking the engine for behaviour that hangs on world time or tick functions. Tests that need
 * attacks on an enemy add them to Data before spawning, because begin play already reads that
 * asset.
 */
#include "Animation/AnimInstance.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponentBudgeted.h"
#include "EnemyTestFixture.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <cmath>

namespace
{
// Compares whole entries, so an entry that carries a value, such as "ApplyPoisonDamageTick 2", is
// counted only when the value is given too.
int32 CountOf(const TArray<FString>& Log, const TCHAR* Entry)
{
	return int32(std::count(Log.begin(), Log.end(), FString(Entry)));
}

// The damage per tick is the pool divided by the maximum of 30 ticks, here 60 / 30 = 2. A new
// poisoning first scales the old pool by the ticks still due, then adds its own damage and
// restarts the count.
TEST_F(FEnemyTest, APoisoningDealsEqualTicksAndARepoisoningKeepsTheUndealtShare)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->ApplyPoisonInternal(60.0f);
	EXPECT_FLOAT_EQ(Enemy->PoisonDamagePool, 60.0f);
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 30);
	// Twenty half seconds are 10 seconds. A tick needs a full second of buildup, so two updates
	// make one tick.
	for (int32 Half = 0; Half < 20; ++Half)
	{
		Enemy->UpdateStatusEffects(0.5f);
	}
	TArray<FString> TenTicksOfTwo;
	TenTicksOfTwo.Init(TEXT("ApplyPoisonDamageTick 2"), 10);
	EXPECT_EQ(Log, TenTicksOfTwo);
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 20);

	Log.Reset();
	Enemy->ApplyPoisonInternal(30.0f);
	// 20 of 30 ticks were still due, so 60 x 20 / 30 = 40 points carry over, and the new 30 make
	// 70.
	EXPECT_FLOAT_EQ(Enemy->PoisonDamagePool, 70.0f);
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 30);
	for (int32 Second = 0; Second < 30; ++Second)
	{
		Enemy->UpdateStatusEffects(1.0f);
	}
	// Thirty damage ticks and one closing EndPoison. The end is announced in the same update as
	// the last tick, because the loop runs exactly 30 updates.
	ASSERT_EQ(Log.Num(), 31);
	EXPECT_EQ(Log[0], FString::Printf(TEXT("ApplyPoisonDamageTick %g"), 70.0f / 30.0f));
	EXPECT_EQ(Log.Last(), TEXT("EndPoison"));
	Log.Reset();
	// With no ticks left the poison is over, so a further second must neither deal damage nor
	// announce the end again.
	Enemy->UpdateStatusEffects(1.0f);
	EXPECT_TRUE(Log.IsEmpty());
}

// A long frame must not deal several ticks at once: the surplus time is dropped instead of being
// saved for later updates.
TEST_F(FEnemyTest, PoisonTicksAtMostOncePerUpdateAndNeedsAWholePoint)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	// Half a point is too small a pool to tick, even with 10 ticks due and five seconds passing.
	Enemy->PoisonDamagePool = 0.5f;
	Enemy->RemainingPoisonTicks = 10;
	Enemy->UpdateStatusEffects(5.0f);
	EXPECT_TRUE(Log.IsEmpty());
	EXPECT_EQ(Enemy->PoisonTickBuildup, 0.0f);

	// The new poisoning lifts the pool above one point, to 30 plus the carried share of 0.5 x 10 /
	// 30.
	Enemy->ApplyPoisonInternal(30.0f);
	Enemy->UpdateStatusEffects(5.0f);
	EXPECT_EQ(CountOf(Log, TEXT("EndPoison")), 0);
	EXPECT_EQ(Log.Num(), 1);
	// Five seconds cost one tick, 30 to 29, and the buildup returns to 0 instead of keeping the
	// other four seconds.
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 29);
	EXPECT_EQ(Enemy->PoisonTickBuildup, 0.0f);
}

// GetMaxPoisonTicks can be answered by a script, so the divisor may be 0. The division is done in
// floating point, which yields infinity or NaN where an integer division would be undefined.
TEST_F(FEnemyTest, AScriptAnsweringNoPoisonTicksDividesWithoutCrashing)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	OverrideInstanceEvent(Enemy, TEXT("GetMaxPoisonTicks"), [](AHV_EnemyCharacterBase*) { return 0; });
	Enemy->RemainingPoisonTicks = 5;
	Enemy->PoisonDamagePool = 10.0f;
	// The old share is divided by 0 while 5 ticks are due, which gives infinity; adding 4 leaves
	// it infinite. The tick count takes the script's answer, 0.
	Enemy->ApplyPoisonInternal(4.0f);
	EXPECT_TRUE(std::isinf(Enemy->PoisonDamagePool));
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 0);
	// Now the pool is infinite and no ticks are due. Scaling it multiplies infinity by zero
	// somewhere along the way, which gives NaN.
	Enemy->ApplyPoisonInternal(4.0f);
	EXPECT_TRUE(std::isnan(Enemy->PoisonDamagePool));
	// Zero remaining ticks keep the broken pool from reaching the damage event, and no end is
	// announced either.
	Enemy->UpdateStatusEffects(1.0f);
	EXPECT_TRUE(Log.IsEmpty());
}

// Weaken and disease count down by the delta passed in. Heavy and paralysis run out although the
// delta is 0, because they are measured against the world's clock.
TEST_F(FEnemyTest, DurationsEndOnceAndHeavyAndParalysisFollowWorldTime)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->WeakenDuration = 0.3f;
	Enemy->DiseaseDuration = 1.0f;
	// Weaken goes from 0.3 to -0.2 and ends here. Disease goes from 1.0 to 0.5 and ends in the
	// next update at exactly 0, so reaching zero is enough.
	Enemy->UpdateStatusEffects(0.5f);
	Enemy->UpdateStatusEffects(0.5f);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("EndWeaken"), TEXT("EndDisease")}));
	// The second update did not subtract again: the expected value is -0.2, what the first update
	// left. A finished duration stays where it stopped, which is why its end is announced once.
	EXPECT_FLOAT_EQ(Enemy->WeakenDuration, -0.7f + 0.5f);
	Enemy->UpdateStatusEffects(0.5f);
	EXPECT_EQ(Log.Num(), 2);

	Log.Reset();
	Enemy->HeavyDuration = 2.0f;
	Enemy->ParalyzeDuration = 1.0f;
	for (int32 Frame = 0; Frame < 60 * 3; ++Frame)
	{
		// The engine tick moves world time on; the update after it only looks at that clock. The
		// shorter paralysis of 1 second therefore ends before the 2 seconds of heavy, whatever
		// order the fields were set in.
		Test.Engine.Tick();
		Enemy->UpdateStatusEffects(0.0f);
	}
	EXPECT_EQ(Log, (TArray<FString>{TEXT("EndParalysis"), TEXT("EndHeavy")}));
}

// A cancel raises the end event without asking whether the effect was active, so handlers of these
// events must cope with an effect that never started.
TEST_F(FEnemyTest, CancelsEndTheirEffectsWhetherOrNotTheyRan)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->CancelHeavy();
	EXPECT_EQ(Log, (TArray<FString>{TEXT("EndHeavy")}));
	Log.Reset();
	Enemy->ApplyPoisonInternal(40.0f);
	Enemy->PoisonTickBuildup = 0.4f;
	Enemy->WeakenDuration = 3.0f;
	// Disease, heavy and paralysis were not running here, yet their ends are announced too, in
	// this fixed order.
	Enemy->CancelBasicStatusEffects();
	EXPECT_EQ(Log, (TArray<FString>{TEXT("EndPoison"), TEXT("EndWeaken"), TEXT("EndDisease"), TEXT("EndHeavy"),
									TEXT("EndParalysis")}));
	EXPECT_EQ(Enemy->PoisonDamagePool, 0.0f);
	EXPECT_EQ(Enemy->RemainingPoisonTicks, 0);
	// The cancel clears the pool and the tick count but leaves the partial second of buildup in
	// place.
	EXPECT_FLOAT_EQ(Enemy->PoisonTickBuildup, 0.4f);
	EXPECT_EQ(Enemy->WeakenDuration, 0.0f);
}

// A second tick function, run in the post-update group, reads the RotationSpeedModifier curve and
// stores 1 plus its value, with a floor of 0.001. The turning code multiplies by this cached
// number.
TEST_F(FEnemyTest, ThePostUpdateTickCachesTheRotationCurve)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
	UAnimInstance* const Anim = Enemy->GetMesh()->GetAnimInstance();
	ASSERT_NE(Anim, nullptr);
	EXPECT_TRUE(Enemy->SecondaryTick.IsTickFunctionRegistered());
	EXPECT_EQ(Enemy->SecondaryTick.Target, Enemy);
	EXPECT_EQ(Enemy->SecondaryTick.TickGroup, TG_PostUpdateWork);
	// 7 is a marker no curve value here could produce, so reading 1 afterwards proves the tick
	// wrote the field. Without a curve value the modifier is neutral: 1 + 0.
	Enemy->AnimCurveRotationModifier = 7.0f;
	Test.Engine.TickFrames(2);
	EXPECT_FLOAT_EQ(Enemy->AnimCurveRotationModifier, 1.0f);
	Anim->AddCurveValue(TEXT("RotationSpeedModifier"), 0.5f);
	Test.Engine.TickFrames(2);
	EXPECT_FLOAT_EQ(Enemy->AnimCurveRotationModifier, 1.5f);
	// 1 plus a strongly negative curve would be below zero and would reverse the turn, so the
	// result is held at 0.001.
	Anim->AddCurveValue(TEXT("RotationSpeedModifier"), -5.0f);
	Test.Engine.TickFrames(2);
	EXPECT_FLOAT_EQ(Enemy->AnimCurveRotationModifier, 0.001f);
	EXPECT_EQ(Enemy->SecondaryTick.DiagnosticMessage(), Enemy->GetFullName() + TEXT("[PostUpdateTick]"));

	// With no anim instance there is nothing to read, and the last cached value stays instead of
	// falling back to 1.
	Enemy->GetMesh()->SetAnimInstanceClass(nullptr);
	Enemy->AnimCurveRotationModifier = 3.0f;
	Test.Engine.TickFrames(2);
	EXPECT_FLOAT_EQ(Enemy->AnimCurveRotationModifier, 3.0f);
}

// The secondary tick copies the primary tick's start setting when it is registered, and is
// unregistered when the actor is destroyed.
TEST_F(FEnemyTest, ThePostUpdateTickFollowsThePrimaryTickAtRegistrationAndLeavesWithIt)
{
	struct FRow
	{
		const char* Name;
		bool bStartWithTickEnabled;
	};
	for (const FRow& Row : {FRow{"StartsEnabled", true}, FRow{"StartsDisabled", false}})
	{
		// The flag is set on the class default, because registration happens during spawning and a
		// change made on the spawned enemy would come too late. Each row declares its own class
		// name.
		UClass* const Class = Test.Engine.DeclareScriptClass<AHV_EnemyCharacterBase>(
			*(FString(TEXT("BP_TickEnemy_")) + Row.Name + TEXT("_C")), [&Row](AHV_EnemyCharacterBase* Default)
			{ Default->PrimaryActorTick.bStartWithTickEnabled = Row.bStartWithTickEnabled; });
		AHV_EnemyCharacterBase* const Enemy = Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(Class);
		ASSERT_NE(Enemy, nullptr) << Row.Name;
		Enemy->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
		ASSERT_TRUE(Enemy->SecondaryTick.IsTickFunctionRegistered()) << Row.Name;
		EXPECT_EQ(Enemy->SecondaryTick.IsTickFunctionEnabled(), Row.bStartWithTickEnabled) << Row.Name;
		Enemy->AnimCurveRotationModifier = 7.0f;
		Test.Engine.TickFrames(2);
		// A disabled tick never caches the curve, so the marker 7 survives; an enabled one
		// replaces it with the neutral 1.
		EXPECT_FLOAT_EQ(Enemy->AnimCurveRotationModifier, Row.bStartWithTickEnabled ? 1.0f : 7.0f) << Row.Name;
		Enemy->Destroy();
		EXPECT_FALSE(Enemy->SecondaryTick.IsTickFunctionRegistered()) << Row.Name;
	}
}

// The actor's tick moves the pending input to LastMovementInput, clears it for the next frame and
// records the frame's delta in LocalDT, which the turning code later uses as its time step.
TEST_F(FEnemyTest, TheTickMovesTheFramesMovementInputAside)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->AddMovementInput(FVector(1.0f, 0.0f, 0.0f), 1.0f);
	Enemy->AddMovementInput(FVector(0.0f, 1.0f, 0.0f), 0.5f);
	// The second call replaces the first instead of adding to it, and its scale is applied: (0, 1,
	// 0) x 0.5.
	EXPECT_EQ(Enemy->CurrentMovementInput, FVector(0.0f, 0.5f, 0.0f));
	Test.Engine.Tick(0.25f);
	EXPECT_EQ(Enemy->LastMovementInput, FVector(0.0f, 0.5f, 0.0f));
	EXPECT_EQ(Enemy->CurrentMovementInput, FVector::ZeroVector);
	EXPECT_FLOAT_EQ(Enemy->LocalDT, 0.25f);
}

// Setting the same substate again still raises the event, so listeners cannot take a call as proof
// that the value differs.
TEST_F(FEnemyTest, StateChangesAreAnnouncedEveryTime)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->SetCurrentSubState(3);
	Enemy->SetCurrentSubState(3);
	EXPECT_EQ(Enemy->CurrentSubState, 3);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("OnSubStateChanged 3"), TEXT("OnSubStateChanged 3")}));
}

TEST_F(FEnemyTest, TheAIIsBlockedByAnyBlockingFlagOrByFalling)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	EXPECT_FALSE(Enemy->IsAIBlocked());
	// Flags are raised one at a time and lowered again, so each is shown to block the AI by
	// itself.
	for (bool AHV_EnemyCharacterBase::*Flag :
		 {&AHV_EnemyCharacterBase::bDead, &AHV_EnemyCharacterBase::bIsParalyzed, &AHV_EnemyCharacterBase::bIsJumping,
		  &AHV_EnemyCharacterBase::bIsStaggered, &AHV_EnemyCharacterBase::bIsAIDisabled})
	{
		Enemy->*Flag = true;
		EXPECT_TRUE(Enemy->IsAIBlocked());
		Enemy->*Flag = false;
	}
	Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	EXPECT_TRUE(Enemy->IsAIBlocked());
	// This switch takes only the falling check away. The enemy is still falling, and no other flag
	// is set.
	Enemy->bDisableFallingCheckForAIBlock = true;
	EXPECT_FALSE(Enemy->IsAIBlocked());
}

// A valid index is served from the attack's configuration, with some values clamped; an index
// outside the list gets built-in defaults instead of an error.
TEST_F(FEnemyTest, GettersServeTheAttackOrTheDefaults)
{
	FHV_EnemyAttackConfig& Attack = AddAttack();
	Attack.AttackReactionSpeed = FInputRange(0.0f, 0.05f);
	Attack.MinAttackRange = 20.0f;
	Attack.TurnSpeedMultDuringAttack = 3.0f;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	float A = 0.0f, B = 0.0f, C = 0.0f;
	Enemy->GetAttackReactionTime_Base(0, A, B);
	// Both ends of the configured range, 0 and 0.05, are raised to the minimum of 0.1.
	EXPECT_FLOAT_EQ(A, 0.1f);
	EXPECT_FLOAT_EQ(B, 0.1f);
	Enemy->GetAttackRange_Base(0, A, B);
	EXPECT_FLOAT_EQ(A, 20.0f);
	// The maximum range was not configured above, so this is the configuration's own default.
	EXPECT_FLOAT_EQ(B, 250.0f);
	Enemy->GetAttackRotationOffsetAndTurnRate_Base(0, A, B);
	EXPECT_FLOAT_EQ(A, 3.0f);
	// With a single attack the valid index is 0, so these two lie just below and just past the
	// list.
	for (const int32 Outside : {-1, 1})
	{
		const FHV_EnemyAttackConfig Default = Enemy->GetAttackConfig_Base(Outside);
		EXPECT_EQ(Default.AttackKey, FName(TEXT("Default")));
		EXPECT_EQ(Default.AllowedState, 0);
		EXPECT_EQ(Default.AllowedSubState, -1);
		EXPECT_FLOAT_EQ(Default.CooldownMax, 0.5f);
		Enemy->GetAttackRecoveryTime_Base(Outside, A, B, C);
		EXPECT_FLOAT_EQ(A, 2.0f);
		EXPECT_FLOAT_EQ(B, 5.0f);
		EXPECT_FLOAT_EQ(C, 0.2f);
	}
	float Dist3D = -1.0f, Dist2D = -1.0f;
	// A 30-40-50 triangle on the ground, and with the height of 120 a 50-120-130 triangle in
	// space.
	Target->SetActorLocation(FVector(30.0f, 40.0f, 120.0f));
	Enemy->GetDistanceToPlayerForAI(Dist3D, Dist2D);
	EXPECT_FLOAT_EQ(Dist2D, 50.0f);
	EXPECT_FLOAT_EQ(Dist3D, 130.0f);
	// Without a target both distances are written as 0, not left at their previous values; callers
	// therefore cannot tell a missing player from one at distance 0.
	Target = nullptr;
	Enemy->GetDistanceToPlayerForAI(Dist3D, Dist2D);
	EXPECT_EQ(Dist3D, 0.0f);
	EXPECT_EQ(Dist2D, 0.0f);
}

// NativeData caches the asset. The script is asked only when the cache is empty or a refresh is
// requested, so a changed script answer goes unnoticed until then.
TEST_F(FEnemyTest, TheDataAssetIsAskedForWhileNoneIsCachedAndAgainOnRefresh)
{
	AddAttack();
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	ASSERT_EQ(Enemy->NativeData, Data) << "begin play built the action objects from the asset";
	UWH_EnemyData_base* const Other = NewObject<UWH_EnemyData_base>(GetTransientPackage(), DataClass);
	Other->AttackConfiguration.AddDefaulted(3);
	Other->AttackConfiguration[2].AttackKey = TEXT("Third");
	UWH_EnemyData_base* Answer = Other;
	int32 Asked = 0;
	// The callback captures Answer by reference, so assigning Answer later changes what the script
	// returns without a new override.
	OverrideInstanceEvent(Enemy, TEXT("GetData_BP"),
						  [&](AHV_EnemyCharacterBase*)
						  {
							  ++Asked;
							  return Answer;
						  });
	EXPECT_EQ(Enemy->GetAttackConfig_Base(2).AttackKey, FName(TEXT("Default"))) << "the cached asset has one attack";
	Enemy->ConditionalSelectAttack_Native();
	// Neither the lookup nor the attack selection asked the script, since an asset was cached at
	// begin play.
	EXPECT_EQ(Asked, 0);

	Enemy->RefreshDataCache();
	EXPECT_EQ(Asked, 1);
	EXPECT_EQ(Enemy->NativeData, Other);
	EXPECT_EQ(Enemy->ActionObjects.Num(), 3) << "the refresh rebuilt the action objects";
	EXPECT_EQ(Enemy->GetAttackConfig_Base(2).AttackKey, FName(TEXT("Third")));

	// Without an answer the list is empty, and every need asks again.
	Answer = nullptr;
	// The null answer replaces the cached asset. The refresh asks once itself, which is why the
	// counter is reset after it.
	Enemy->RefreshDataCache();
	Asked = 0;
	EXPECT_EQ(Enemy->GetAttackConfig_Base(0).AttackKey, FName(TEXT("Default")));
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), INDEX_NONE);
	// One question from the lookup and one from the selection: a null answer is not remembered as
	// final.
	EXPECT_EQ(Asked, 2);
	Answer = Other;
	EXPECT_EQ(Enemy->GetAttackConfig_Base(2).AttackKey, FName(TEXT("Third")));
	EXPECT_EQ(Enemy->NativeData, Other);
}

// Both maps are rebuilt from the attack list on load and on save. They are not kept up to date
// while the list is being edited.
TEST_F(FEnemyTest, AttackKeysMapBothWaysAndFollowTheListOnSave)
{
	for (const TCHAR* Key : {TEXT("A"), TEXT("B"), TEXT("A")})
	{
		AddAttack().AttackKey = FName(Key);
	}
	Data->PostLoad();
	// The key "A" occurs at indices 0 and 2. The later one wins in the key map, while the index
	// map keeps an entry for each attack.
	EXPECT_EQ(Data->KeyToAttackIndex.Num(), 2);
	EXPECT_EQ(Data->KeyToAttackIndex.FindRef(TEXT("A")), 2);
	EXPECT_EQ(Data->KeyToAttackIndex.FindRef(TEXT("B")), 1);
	EXPECT_EQ(Data->AttackIndexToKey.Num(), 3);
	EXPECT_EQ(Data->AttackIndexToKey.FindRef(0), FName(TEXT("A")));
	EXPECT_EQ(Data->AttackIndexToKey.FindRef(2), FName(TEXT("A")));
	Data->AttackConfiguration.RemoveAt(2);
	// Saving after the removal drops index 2 and points "A" back to the attack at 0, so no stale
	// entries outlive the edit.
	Data->PreSave(nullptr);
	EXPECT_FALSE(Data->AttackIndexToKey.Contains(2));
	EXPECT_EQ(Data->KeyToAttackIndex.FindRef(TEXT("A")), 0);
	EXPECT_EQ(Data->GetPrimaryAssetId().PrimaryAssetType.GetName(), FName(TEXT("HV_Enemy")));
}

// The mode is worked out when the function is called, from the boss flag first and then the
// camera's distance, so the camera is placed before each call that depends on it.
TEST_F(FEnemyTest, TheMeshTicksByBossFlagAndCameraDistance)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	USkeletalMeshComponent* const Mesh = Enemy->GetMesh();
	EXPECT_TRUE(Mesh->IsA(USkeletalMeshComponentBudgeted::StaticClass()));
	EXPECT_FALSE(Mesh->bTickInEditor);
	Test.PlaceCamera(FVector(5000.0f, 0.0f, 0.0f));
	Enemy->UpdateMeshVisTickMode(false);
	// A distance of exactly 5000 already counts as far; 4999 below is near.
	EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered);
	Enemy->UpdateMeshVisTickMode(true);
	// The camera is still at 5000, so the boss flag overrides the distance.
	EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);
	Test.PlaceCamera(FVector(4999.0f, 0.0f, 0.0f));
	Enemy->UpdateMeshVisTickMode(false);
	EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::AlwaysTickPose);
}

// A preview removes itself before begin play. The flag sits on the class default so that it is
// already set while the actor is being spawned.
TEST_F(FEnemyTest, ASpawnerPreviewNeverBeginsPlay)
{
	UClass* const PreviewClass = Test.Engine.DeclareScriptClass<AHV_EnemyCharacterBase>(
		TEXT("BP_PreviewEnemy_C"), [](AHV_EnemyCharacterBase* Default) { Default->bSpawnerPreviewInstance = true; });
	int32 BeginPlays = 0;
	OverrideScriptEvent(PreviewClass, TEXT("ReceiveBeginPlay"), [&BeginPlays](AActor*) { ++BeginPlays; });
	AHV_EnemyCharacterBase* const Preview = Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(PreviewClass);
	// Spawning may return null or an actor already marked for destruction; either shows that the
	// preview did not stay.
	EXPECT_TRUE(Preview == nullptr || Preview->IsActorBeingDestroyed());
	EXPECT_EQ(BeginPlays, 0);

	// A duplicate made for play in the editor goes too; any other duplicate stays.
	AHV_EnemyCharacterBase* const Placed = SpawnEnemy();
	ASSERT_NE(Placed, nullptr);
	Placed->bSpawnerPreviewInstance = true;
	// The harmless duplicate is tried first, because the second call destroys the actor.
	Placed->PostDuplicate(false);
	EXPECT_FALSE(Placed->IsActorBeingDestroyed());
	Placed->PostDuplicate(true);
	EXPECT_TRUE(Placed->IsActorBeingDestroyed());
	AHV_EnemyCharacterBase* const Fighter = SpawnEnemy();
	Fighter->PostDuplicate(true);
	EXPECT_FALSE(Fighter->IsActorBeingDestroyed()) << "only spawner previews destroy themselves";
}
} // namespace
