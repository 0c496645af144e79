/*
 * Checks how an enemy selects an attack and how cooldown and recovery timers run, by driving real
 * enemies and comparing their state with expected results. The parameterised test builds attacks
 * from each case's weights, lets the case alter them or the enemy, then compares 200 seeded
 * selections with a replay of the same draw. The remaining tests cover script overrides, the
 * forcing console variable, and the timers. They share the fixture's Data, Target and Log, while
 * the forcing variable spans the whole process, so a test that sets it must return it to -1.
 */
#include "EnemyTestFixture.h"
#include "HAL/IConsoleManager.h"
#include "KW_RandomSubsystem.h"
#include "KW_RandomUtils.h"
#include "Misc/Optional.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <limits>

namespace
{
// The game does not register the forcing variable; configuration would.
// It exists before the first selection of this process, as it would when
// set in the shipped configuration, so the one lookup finds it.
IConsoleVariable* GForcedAttackIndex = nullptr;

class FForcedAttackIndexEnvironment : public testing::Environment
{
public:
	void SetUp() override
	{
		GForcedAttackIndex = IConsoleManager::Get().RegisterConsoleVariable(TEXT("hv.ForcedEnemyAttackIndex"), -1,
																			TEXT("Forces the attack enemies select"));
	}
};

// This initialiser runs during static initialisation, because an environment must be added before
// the tests start. GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const ForcedAttackIndexEnvironment =
	testing::AddGlobalTestEnvironment(new FForcedAttackIndexEnvironment);

void SetForcedIndex(int32 Value)
{
	GForcedAttackIndex->Set(*FString::FromInt(Value), ECVF_SetByCode);
}

// The weighted draw replayed: the candidate reached by R = FRand x Total, or -1.
int32 ExpectedPick(int32 Seed, const TArray<int32>& Candidates, const TArray<float>& Weights)
{
	// Reseeding makes the result depend on the seed alone, however many draws came before.
	FMath::RandInit(Seed);
	float Total = 0.0f;
	for (const int32 Index : Candidates)
	{
		Total += Weights[Index];
	}
	// With weights {1, 0, 3} and candidates {2, 0}, Total is 4. A draw of 0.5 gives R = 2, and
	// subtracting 3 passes zero at index 2; a draw of 0.9 gives 3.6, which leaves 0.6 after index
	// 2 and so reaches index 0. The order of the candidates therefore decides the result as much
	// as the weights do.
	float R = FMath::FRand() * Total;
	for (const int32 Index : Candidates)
	{
		R -= Weights[Index];
		if (R <= 0.0f)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

struct FSelectionCase
{
	// Becomes the last part of the test's name, so it must be unique and contain only characters
	// GoogleTest accepts there.
	const char* Name;
	// One attack is made per entry, and the same values are expected back in
	// CurrentSelectionWeights.
	TArray<float> Weights;
	/** Changes the attacks or the enemy after they are made. */
	TFunction<void(TArray<FHV_EnemyAttackConfig>&, AHV_EnemyCharacterBase*, AActor*)> Setup;
	/** The usable attacks, highest index first (the candidates' order). */
	TArray<int32> Candidates;
};

class FHV_EnemySelectionTest : public FEnemyTest, public testing::WithParamInterface<FSelectionCase>
{
};

TEST_P(FHV_EnemySelectionTest, PicksByWeightAmongTheAttacksThatPassTheirChecks)
{
	const FSelectionCase& Case = GetParam();
	for (const float Weight : Case.Weights)
	{
		AddAttack(Weight);
	}
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	ASSERT_NE(Enemy, nullptr);
	// Runs after the spawn, so the case relies on the enemy reading the changed configuration at
	// selection time. Cases that need no change pass nullptr.
	if (Case.Setup)
	{
		Case.Setup(Data->AttackConfiguration, Enemy, Target);
	}
	TArray<int32> Usable;
	// Counts down so that Usable is built in the same order as Case.Candidates; the array
	// comparison is order-sensitive.
	for (int32 Index = Case.Weights.Num() - 1; Index >= 0; --Index)
	{
		Enemy->ConditionalSelectAttack_Native();
		if (Enemy->CanUseAttack(false, Index))
		{
			Usable.Add(Index);
		}
	}
	EXPECT_EQ(Usable, Case.Candidates);
	for (int32 Seed = 1; Seed <= 200; ++Seed)
	{
		const int32 Expected = ExpectedPick(Seed, Case.Candidates, Case.Weights);
		// ExpectedPick has already used up a draw, so the seed is set again to give the selection
		// the same first random number.
		FMath::RandInit(Seed);
		ASSERT_EQ(Enemy->ConditionalSelectAttack_Native(), Expected) << "seed " << Seed;
	}
	// Weights are recorded for the refused attacks too: in the cooldown case attack 0 still shows
	// 1.
	EXPECT_EQ(Enemy->CurrentSelectionWeights, Case.Weights);
}

// A negative weight still leaves its attack a candidate. With the single weight -1 the total is
// -1, so a draw of 0.25 gives R = -0.25; subtracting -1 raises it to 0.75, and nothing is picked.
INSTANTIATE_TEST_SUITE_P(
	Checks, FHV_EnemySelectionTest,
	testing::Values(FSelectionCase{"ZeroWeightNeverCandidate", {1.0f, 0.0f, 3.0f}, nullptr, {2, 0}},
					FSelectionCase{"OnCooldown",
								   {1.0f, 1.0f},
								   [](auto&, AHV_EnemyCharacterBase* Enemy, AActor*)
								   { Enemy->StartAttackCooldown(0, true, 2.0f); },
								   {1}},
					FSelectionCase{"OtherStateOrPhase",
								   {1.0f, 1.0f, 1.0f, 1.0f},
								   [](TArray<FHV_EnemyAttackConfig>& Attacks, AHV_EnemyCharacterBase* Enemy, AActor*)
								   {
									   // With the enemy in state 2, sub-state 1, attack 0 passes
									   // because -1 accepts any state, attack 1 fails on its
									   // sub-state, and attack 2 matches both. Attack 3 keeps its
									   // initial settings and is expected to be refused.
									   Enemy->CurrentStateIndex = 2;
									   Enemy->CurrentSubState = 1;
									   Attacks[0].AllowedState = -1;
									   Attacks[1].AllowedState = 2;
									   Attacks[1].AllowedSubState = 0;
									   Attacks[2].AllowedState = 2;
									   Attacks[2].AllowedSubState = 1;
								   },
								   {2, 0}},
					FSelectionCase{"RangeBoundsCountAsInside",
								   {1.0f, 1.0f, 1.0f, 1.0f},
								   [](TArray<FHV_EnemyAttackConfig>& Attacks, AHV_EnemyCharacterBase*, AActor*)
								   {
									   // These bounds agree only for a target at distance exactly
									   // 100: a maximum of 100 and a minimum of 100 pass, while 99
									   // and 101 just miss.
									   Attacks[0].AttackRange = 100.0f;
									   Attacks[1].MinAttackRange = 100.0f;
									   Attacks[2].AttackRange = 99.0f;
									   Attacks[3].MinAttackRange = 101.0f;
								   },
								   {1, 0}},
					FSelectionCase{"HeightCountsOnlyInThreeD",
								   {1.0f, 1.0f},
								   [](TArray<FHV_EnemyAttackConfig>& Attacks, AHV_EnemyCharacterBase*, AActor* Target)
								   {
									   // Measured from the origin, the target is 100 away on the
									   // ground but about 412 away in three dimensions, so only
									   // the attack that counts height falls out of range.
									   Target->SetActorLocation(FVector(100.0f, 0.0f, 400.0f));
									   Attacks[1].b3DDistanceCheck = true;
								   },
								   {0}},
					FSelectionCase{"TargetBehindFailsTheFacingTest",
								   {1.0f},
								   [](auto&, AHV_EnemyCharacterBase*, AActor* Target)
								   { Target->SetActorLocation(FVector(-100.0f, 10.0f, 0.0f)); },
								   {}},
					FSelectionCase{"LocalAngleWindowTurnsTheForward",
								   {1.0f, 1.0f},
								   [](TArray<FHV_EnemyAttackConfig>& Attacks, AHV_EnemyCharacterBase*, AActor* Target)
								   {
									   // The target straight to the right of the +X forward.
									   Target->SetActorLocation(FVector(0.0f, 100.0f, 0.0f));
									   for (FHV_EnemyAttackConfig& Attack : Attacks)
									   {
										   Attack.bUseLocalAngleRestriction = true;
										   Attack.LocalAngleCheckWidth = 45.0f;
									   }
									   // The target lies at 90 degrees. Turning this attack's
									   // window to 90 centres it on the target, while attack 0's
									   // unturned window leaves the target outside its 45 degree
									   // width.
									   Attacks[1].LocalAngleCheckForward = 90.0f;
								   },
								   {1}},
					FSelectionCase{"NegativeWeightLowersTheTotal", {-1.0f}, nullptr, {0}}),
	[](const testing::TestParamInfo<FSelectionCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FEnemyTest, SelectionAsksTheScriptForWeightsAndActionsAndNeedsATargetAndData)
{
	AddAttack(1.0f);
	AddAttack(1.0f);
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	// The script's answer replaces the configured weight: attack 0 drops to 0 and attack 1 becomes
	// 1 x 4 = 4, leaving attack 1 as the only possible pick.
	OverrideInstanceEvent(Enemy, TEXT("ModifyAttackWeight"),
						  [](AHV_EnemyCharacterBase*, int32 Index, float Base)
						  { return Index == 0 ? 0.0f : Base * 4; });
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), 1);
	EXPECT_EQ(Enemy->CurrentSelectionWeights, (TArray<float>{0.0f, 4.0f}));
	EXPECT_FALSE(Enemy->CanUseAttack(false, 0));
	// Passing true lets the zero-weight attack through, but does not excuse an index outside the
	// two attacks, as the check of index 2 shows.
	EXPECT_TRUE(Enemy->CanUseAttack(true, 0));
	EXPECT_FALSE(Enemy->CanUseAttack(false, -1));
	EXPECT_FALSE(Enemy->CanUseAttack(true, 2));

	Target = nullptr;
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), INDEX_NONE);

	// Cleared before the spawn so that the new enemy starts without attack data. Selection,
	// cooldowns and configuration lookups must then all fall back quietly.
	bGiveData = false;
	AHV_EnemyCharacterBase* const WithoutData = SpawnEnemy(FVector(0.0f, 500.0f, 0.0f));
	EXPECT_EQ(WithoutData->ConditionalSelectAttack_Native(), INDEX_NONE);
	WithoutData->StartAttackCooldown(0, true, 5.0f);
	EXPECT_TRUE(WithoutData->RemainingCooldownTimeOnAttacks.IsEmpty());
	EXPECT_EQ(WithoutData->GetAttackConfig_Base(0).AttackKey, FName(TEXT("Default")));
}

TEST_F(FEnemyTest, AnActionThatCannotExecuteKeepsItsAttackOut)
{
	UClass* const ActionClass = DeclareScriptClass(TEXT("BP_RefusingAction_C"), UHV_EnemyAction::StaticClass());
	bool bCanExecute = false;
	// The flag is captured by reference, so changing it later changes the script's answer. The
	// second selection succeeds only if the action is asked again each time.
	OverrideScriptEvent(ActionClass, TEXT("CanExecuteAction"),
						[&bCanExecute](UHV_EnemyAction*) { return bCanExecute; });
	AddAttack().ActionOverride = ActionClass;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), INDEX_NONE);
	bCanExecute = true;
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), 0);
}

TEST_F(FEnemyTest, AForcedAttackIndexWinsOverEveryCheckWhileItNamesAnAttack)
{
	for (int32 Index = 0; Index < 3; ++Index)
	{
		AddAttack();
	}
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	// Attack 1 is made to fail twice, by cooldown and by range, so only forcing can select it.
	Enemy->StartAttackCooldown(1, true, 10.0f);
	Data->AttackConfiguration[1].AttackRange = 1.0f;
	Enemy->ConditionalSelectAttack_Native();
	const TArray<float> WeightsBefore = Enemy->CurrentSelectionWeights;
	SetForcedIndex(1);
	// A fresh weight calculation would now record 7 for attack 0. Unchanged weights show that a
	// forced selection returns without recalculating them.
	Data->AttackConfiguration[0].Weight = 7.0f;
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), 1);
	EXPECT_EQ(Enemy->CurrentSelectionWeights, WeightsBefore);
	// The value 3 is one past the last index and -1 forces nothing, so both return to the normal
	// draw, where attack 1 is still barred.
	for (const int32 Value : {3, -1})
	{
		SetForcedIndex(Value);
		const int32 Selected = Enemy->ConditionalSelectAttack_Native();
		EXPECT_TRUE(Selected == 0 || Selected == 2) << Value;
	}
	SetForcedIndex(-1);
}

TEST_F(FEnemyTest, TheForcingVariableIsLookedUpOnlyOnce)
{
	AddAttack();
	AddAttack();
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	// This selection makes the lookup happen while the first variable is still registered.
	Enemy->ConditionalSelectAttack_Native();
	// A variable of the same name made later is never read.
	IConsoleManager::Get().UnregisterConsoleObject(GForcedAttackIndex);
	IConsoleVariable* const Later =
		IConsoleManager::Get().RegisterConsoleVariable(TEXT("hv.ForcedEnemyAttackIndex"), 0, TEXT("later"));
	ASSERT_NE(Later, GForcedAttackIndex);
	// Without weight, attack 0 can be reached only by forcing. Selecting 1 shows that the later
	// variable's 0 is ignored, and setting the first variable to 0 then shows that it still steers
	// the selection.
	Data->AttackConfiguration[0].Weight = 0.0f;
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), 1);
	SetForcedIndex(0);
	EXPECT_EQ(Enemy->ConditionalSelectAttack_Native(), 0);
	SetForcedIndex(-1);
	IConsoleManager::Get().UnregisterConsoleObject(Later);
}

TEST_F(FEnemyTest, CooldownsDrawFromTheDefaultPoolAndOnlyGrow)
{
	FHV_EnemyAttackConfig& Attack = AddAttack();
	Attack.CooldownMin = 1.0f;
	Attack.CooldownMax = 3.0f;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	UKW_RandomSubsystem* const Random = UKW_RandomSubsystem::Get();
	ASSERT_NE(Random, nullptr);
	// A copy of the generator's state. Putting it back after the cooldown draw lets the same
	// number be drawn again, so the two floats can be compared exactly.
	const FKW_UnrealXoshiroContainer Saved = Random->GetPool(NAME_None);
	Enemy->StartAttackCooldown(0, false, 0.0f);
	const float Drawn = Enemy->RemainingCooldownTimeOnAttacks.FindRef(0);
	Random->GetPool(NAME_None) = Saved;
	EXPECT_EQ(Drawn, UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, 1.0f, 3.0f));
	EXPECT_FALSE(Enemy->IsAttackOffCooldown(0));

	// An override draws nothing and never shortens a longer cooldown.
	Enemy->ClearAllAttackCooldowns();
	// The earlier cooldown was cleared first, since a drawn value of up to 3 seconds could hide
	// this 1.5.
	Enemy->StartAttackCooldown(0, true, 1.5f);
	const FKW_UnrealXoshiroContainer BeforeOverride = Random->GetPool(NAME_None);
	Enemy->StartAttackCooldown(0, true, 0.2f);
	EXPECT_FLOAT_EQ(Enemy->RemainingCooldownTimeOnAttacks.FindRef(0), 1.5f);
	// If the override had used a random number, this draw would differ from the one made after
	// restoring the state.
	const float NextDraw = UKW_RandomUtils::KW_GetRandomFloat(NAME_None);
	Random->GetPool(NAME_None) = BeforeOverride;
	EXPECT_EQ(NextDraw, UKW_RandomUtils::KW_GetRandomFloat(NAME_None));

	Enemy->StartAttackCooldown(5, true, 1.0f);
	EXPECT_FALSE(Enemy->RemainingCooldownTimeOnAttacks.Contains(5));

	// Two seconds outlast the 1.5 second cooldown. The entry stops at exactly 0 and stays in the
	// map until it is cleared.
	Test.Engine.Advance(2.0f);
	ASSERT_TRUE(Enemy->RemainingCooldownTimeOnAttacks.Contains(0));
	EXPECT_EQ(Enemy->RemainingCooldownTimeOnAttacks.FindRef(0), 0.0f);
	EXPECT_TRUE(Enemy->IsAttackOffCooldown(0));
	Enemy->ClearAttackCooldown(0);
	EXPECT_FALSE(Enemy->RemainingCooldownTimeOnAttacks.Contains(0));
}

TEST_F(FEnemyTest, OnlyCooldownLeftAboveZeroHoldsAnAttackBack)
{
	struct FRow
	{
		const char* Name;
		// Unset means no map entry at all, which is a different case from an entry of 0.
		TOptional<float> Remaining;
		bool bOffCooldown;
	};
	// NaN counts as off cooldown because every ordered comparison with it is false, so a test for
	// time above zero fails. A test for zero or less would hold the attack back for good.
	const FRow Rows[] = {
		{"NoEntry", {}, true},
		{"CountedDownToZero", 0.0f, true},
		{"BelowZero", -1.0f, true},
		{"TimeLeft", 0.5f, false},
		{"NotANumber", std::numeric_limits<float>::quiet_NaN(), true},
	};
	AddAttack();
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	for (const FRow& Row : Rows)
	{
		Enemy->ClearAllAttackCooldowns();
		if (Row.Remaining.IsSet())
		{
			Enemy->RemainingCooldownTimeOnAttacks.Add(0, Row.Remaining.GetValue());
		}
		EXPECT_EQ(Enemy->IsAttackOffCooldown(0), Row.bOffCooldown) << Row.Name;
		EXPECT_EQ(Enemy->CanUseAttack(false, 0), Row.bOffCooldown) << Row.Name;
	}
}

TEST_F(FEnemyTest, RecoveryEndsOnceByCountdownCancelOrAShortStart)
{
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	// A start this short ends inside the call, with its event sent and no time advanced, while
	// 0.02 below begins a real countdown.
	Enemy->StartRecoveryTime(0.01f);
	EXPECT_FALSE(Enemy->bInRecoveryTime);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("RecoveryTimeEnded")}));

	Log.Reset();
	Enemy->StartRecoveryTime(0.02f);
	EXPECT_TRUE(Enemy->bInRecoveryTime);
	EXPECT_FLOAT_EQ(Enemy->RecoveryTimeRemaining, 0.02f);
	Test.Engine.Advance(0.5f);
	EXPECT_FALSE(Enemy->bInRecoveryTime);
	EXPECT_EQ(Enemy->RecoveryTimeRemaining, 0.0f);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("RecoveryTimeEnded")}));

	Log.Reset();
	Enemy->CancelRecoveryTime();
	EXPECT_TRUE(Log.IsEmpty());
	Enemy->StartRecoveryTime(5.0f);
	// A new start replaces the time left even when it is shorter, unlike a cooldown, and sends no
	// end event for the one it replaces.
	Enemy->StartRecoveryTime(1.0f);
	EXPECT_FLOAT_EQ(Enemy->RecoveryTimeRemaining, 1.0f);
	Enemy->CancelRecoveryTime();
	EXPECT_FALSE(Enemy->bInRecoveryTime);
	// Called directly, this reports an end even though recovery is already over, so the log holds
	// two entries: one from the cancel and one from here.
	Enemy->RecoveryTimeEnded_Internal();
	EXPECT_EQ(Log, (TArray<FString>{TEXT("RecoveryTimeEnded"), TEXT("RecoveryTimeEnded")}));
}
} // namespace
