/*
 * Checks how a stats component gathers stat values from the save's equipped items and active
 * effects and folds them into single numbers. Refresh does the gathering. A test that writes
 * Equipment directly has to call it, while AddActiveItem reaches it through the save's change
 * event, to which the component is bound while it is in play.
 */
#include "GameFramework/Actor.h"
#include "Items/HV_StatsContainer.h"
#include "Items/HV_WeaponStats.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"
#include "WrenhollowGameFixture.h"

namespace
{
class FStatsContainerTest : public FWrenhollowGameTest
{
protected:
	// The base constructor has already made the game here. The save is fetched or created before
	// the component registers, because registering begins play and binds to that save's event.
	FStatsContainerTest()
	{
		Save = UHV_SaveGameUtils::GetActiveBaseSave(GameInstance);
		Owner = Engine.SpawnActor<AActor>();
		Stats = NewObject<UHV_StatsContainer>(Owner);
		Stats->RegisterComponent();
	}

	UHV_SaveGame* Save = nullptr;
	AActor* Owner = nullptr;
	UHV_StatsContainer* Stats = nullptr;
};
} // namespace

TEST_F(FStatsContainerTest, DerivedNumbersFollowTheirRules)
{
	// Damage adds the parts above 1: 1 + 0.2 + 0.5 = 1.7. Defense multiplies what each item lets
	// through: 0.9 x 0.8 = 0.72. Speed is a plain product, 1.1 x 0.9 = 0.99, and Luck a plain sum,
	// 2 + 3 = 5.
	Save->Equipment = {
		{MakeItem(TEXT("A"), {}, {{TEXT("DamageMultiplier"), 1.2f}, {TEXT("DamageReductionPercent"), 0.1f}}), 0},
		{MakeItem(TEXT("B"), {}, {{TEXT("DamageMultiplier"), 1.5f}, {TEXT("DamageReductionPercent"), 0.2f}}), 1},
		{MakeItem(TEXT("C"), {}, {{TEXT("MovementSpeedMultiplier"), 1.1f}, {TEXT("Luck"), 2.0f}}), 2},
		{MakeItem(TEXT("D"), {}, {{TEXT("MovementSpeedMultiplier"), 0.9f}, {TEXT("Luck"), 3.0f}}), 3}};
	Stats->Refresh();
	EXPECT_NEAR(Stats->GetDamageMultiplierStat(), 1.7f, 1e-5f);
	EXPECT_NEAR(Stats->GetDefenseMultiplierStat(), 0.72f, 1e-5f);
	EXPECT_NEAR(Stats->GetMoveSpeedMultiplierStat(), 0.99f, 1e-5f);
	EXPECT_FLOAT_EQ(Stats->GetSimpleSumStat(TEXT("Luck")), 5.0f);
	EXPECT_FLOAT_EQ(Stats->GetLightRadiusStat(), 0.0f);

	// A reduction of 1 lets nothing through, a factor of 0, and so brings the whole product to 0.
	Save->Equipment.Add(MakeItem(TEXT("E"), {}, {{TEXT("DamageReductionPercent"), 1.0f}}), 4);
	Stats->Refresh();
	EXPECT_FLOAT_EQ(Stats->GetDefenseMultiplierStat(), 0.0f);

	// With nothing collected, the multipliers fall back to the neutral 1 and sums to 0.
	Save->Equipment.Reset();
	Stats->Refresh();
	EXPECT_TRUE(Stats->Stats.IsEmpty());
	EXPECT_FLOAT_EQ(Stats->GetDamageMultiplierStat(), 1.0f);
	EXPECT_FLOAT_EQ(Stats->GetDefenseMultiplierStat(), 1.0f);
	EXPECT_FLOAT_EQ(Stats->GetMoveSpeedMultiplierStat(), 1.0f);
	EXPECT_FLOAT_EQ(Stats->GetSimpleSumStat(TEXT("Luck")), 0.0f);
}

TEST_F(FStatsContainerTest, EquippedWeaponsAddNothingButActiveEffectsAlwaysCount)
{
	UHV_Item* const Lantern = MakeItem(TEXT("Lantern"), {}, {{TEXT("LightRadius"), 300.0f}});
	// Weapon stats make Lantern a weapon, so its 300 is left out while it is merely equipped.
	Lantern->StatData = NewObject<UHV_WeaponStats>(Lantern);
	UHV_Item* const Charm = MakeItem(TEXT("Charm"), {}, {{TEXT("LightRadius"), 50.0f}});
	Save->Equipment = {{Lantern, 0}, {Charm, 1}};
	Stats->Refresh();
	EXPECT_FLOAT_EQ(Stats->GetLightRadiusStat(), 50.0f) << "an item without stats still contributes";

	// Active effects rebuild the container through the save's notification, weapons included.
	Save->AddActiveItem(Lantern);
	EXPECT_FLOAT_EQ(Stats->GetLightRadiusStat(), 350.0f);
	Save->AddActiveItem(Charm);
	EXPECT_FLOAT_EQ(Stats->GetLightRadiusStat(), 400.0f) << "equipped and active: counted twice";
	// Values are kept singly and in order: the equipped Charm first, then the active items as they
	// were added.
	EXPECT_EQ(Stats->Stats.FindChecked(TEXT("LightRadius")).Values, (TArray<float>{50.0f, 300.0f, 50.0f}));
}

TEST_F(FStatsContainerTest, BindingLastsFromBeginPlayToEndPlay)
{
	EXPECT_TRUE(Stats->Stats.IsEmpty()) << "nothing is collected at BeginPlay";
	EXPECT_TRUE(Save->ItemChangedEvent.Contains(Stats, TEXT("Refresh")));
	Owner->Destroy();
	EXPECT_FALSE(Save->ItemChangedEvent.Contains(Stats, TEXT("Refresh")));
}
