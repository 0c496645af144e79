/*
 * Checks the data classes for items, weapon stats, shop stock and the journal: tag matching, asset
 * names and ids, default values, and the arithmetic that combines two weapon poses. The tests
 * build fresh objects and compare them with written-out values, without starting a game; the
 * fixture's engine supplies the object system and the tag manager they need. The pose tests go
 * through one helper that gathers the many output parameters into a single result.
 */
#include "GameplayTagsManager.h"
#include "Items/HV_DaggerStats.h"
#include "Items/HV_Item.h"
#include "Items/HV_WeaponPoseUtil.h"
#include "Items/HV_WeaponStats.h"
#include "Journal/WH_Journal_Data.h"
#include "Shop/ShopConfigData.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
class FHV_ItemsTest : public testing::Test
{
protected:
	// Registers the tag and returns it, so tests need no tag configuration. A tag the item lacks
	// is thus still a valid one, and a false answer means "not there" instead of "unknown tag".
	static FGameplayTag Tag(const TCHAR* Name) { return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name)); }

	FTestEngine Engine;
};

TEST_F(FHV_ItemsTest, AnItemHasItsTagsAndTheirParentsButNeverTheNoneTag)
{
	UHV_Item* const Item = NewObject<UHV_Item>(GetTransientPackage(), TEXT("Item_Sword"));
	Item->ItemTags.AddTag(Tag(TEXT("Item.Weapon.Sword")));
	Item->ItemTags.AddTag(Tag(TEXT("Quest.Key")));
	struct FCase
	{
		FGameplayTag Tag;
		bool bExpected;
	};
	// Matching runs upwards alone: an item tagged Item.Weapon.Sword also has Item.Weapon and Item,
	// but not the more specific Item.Weapon.Sword.Long. The last case is the empty tag.
	for (const FCase& Case : {FCase{Tag(TEXT("Item.Weapon.Sword")), true}, FCase{Tag(TEXT("Item.Weapon")), true},
							  FCase{Tag(TEXT("Item")), true}, FCase{Tag(TEXT("Quest.Key")), true},
							  FCase{Tag(TEXT("Item.Weapon.Sword.Long")), false}, FCase{Tag(TEXT("Item.Armour")), false},
							  FCase{FGameplayTag(), false}})
	{
		EXPECT_EQ(Item->HasItemTag(Case.Tag), Case.bExpected) << TCHAR_TO_UTF8(*Case.Tag.ToString());
	}
	EXPECT_FALSE(NewObject<UHV_Item>()->HasItemTag(Tag(TEXT("Item"))));
}

TEST_F(FHV_ItemsTest, ASoftItemReferenceBecomesItsAssetPathWithoutLoading)
{
	EXPECT_TRUE(UHV_Item::ConvertSoftItemRefToName(TSoftObjectPtr<UHV_Item>()).IsNone());
	// The path carries a sub-object, "Inner", which the name below leaves out.
	const TSoftObjectPtr<UHV_Item> Sword(FSoftObjectPath(FName(TEXT("/Game/Items/Sword.Sword")), TEXT("Inner")));
	EXPECT_EQ(UHV_Item::ConvertSoftItemRefToName(Sword), FName(TEXT("/Game/Items/Sword.Sword")));
	// Get() resolves to an object already in memory and does not load, so null shows that the
	// conversion loaded nothing.
	EXPECT_EQ(Sword.Get(), nullptr);
}

TEST_F(FHV_ItemsTest, EachDataClassReportsItsPrimaryAssetTypeWithItsName)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Type;
	};
	// The dagger stats report a type that differs from their class name, so the type cannot be
	// derived from the class. The id reads "Type:Name", for example "HV_Item:DA_HV_Item".
	for (const FCase& Case :
		 {FCase{UHV_Item::StaticClass(), TEXT("HV_Item")}, FCase{UHV_ItemStats::StaticClass(), TEXT("HV_Stats")},
		  FCase{UHV_WeaponStats::StaticClass(), TEXT("HV_WeaponStats")},
		  FCase{UHV_DaggerStats::StaticClass(), TEXT("HV_ThrowingWeaponStats")}})
	{
		const UPrimaryDataAsset* const Asset =
			NewObject<UPrimaryDataAsset>(GetTransientPackage(), Case.Class, FName(FString(TEXT("DA_")) + Case.Type));
		ASSERT_NE(Asset, nullptr);
		EXPECT_EQ(Asset->GetPrimaryAssetId().ToString(), FString(Case.Type) + TEXT(":DA_") + Case.Type);
	}
}

TEST_F(FHV_ItemsTest, NewStatsAssetsCarryTheirDefaults)
{
	const UHV_WeaponStats* const Weapon = NewObject<UHV_WeaponStats>();
	EXPECT_FLOAT_EQ(Weapon->PrimaryResourceGenMult, 1.0f);
	EXPECT_FLOAT_EQ(Weapon->SecondaryAttackPower_Upgraded, 1.1f);
	EXPECT_FLOAT_EQ(Weapon->GunFireRate, 60.0f);
	EXPECT_FLOAT_EQ(Weapon->AttackPowerIncreasePerLevel, 0.03f);
	EXPECT_EQ(Weapon->MaxWeaponLevel, 10);
	EXPECT_EQ(uint8(Weapon->WeaponRange), 0);
	EXPECT_EQ(Weapon->ChargeVisuals.ChargeGlowScale, FVector2D(1.0f, 1.0f));
	EXPECT_FLOAT_EQ(Weapon->EvolutionGraphics.FXHeight, 50.0f);
	EXPECT_FLOAT_EQ(Weapon->PoseAdjustments.IdleAnimIntensity, 1.0f);
	const UHV_DaggerStats* const Dagger = NewObject<UHV_DaggerStats>();
	EXPECT_FLOAT_EQ(Dagger->CooldownTime, 15.0f);
	EXPECT_FLOAT_EQ(Dagger->Force, 0.33f);
	EXPECT_EQ(Dagger->DamageTypeDisplay, EHV_WeaponDamageTypeDisplay::EWDTD_Slash);
	// The range enumeration lists Normal fourth with the value 0.
	const UEnum* const Range = StaticEnum<EHV_WeaponRange>();
	ASSERT_NE(Range, nullptr);
	// GetValueByIndex takes a position, not a value. Position 3 holds 0 and position 0 holds 1, so
	// a default of 0 means Normal, and code must not treat position and value as the same.
	EXPECT_EQ(Range->GetValueByIndex(3), 0);
	EXPECT_EQ(Range->GetValueByIndex(0), 1);
	// No entry has the value 11, so the lookup reports that it found none.
	EXPECT_EQ(StaticEnum<EHV_WeaponDamageTypeDisplay>()->GetIndexByValue(11), INDEX_NONE);
}

// The floats start at 0, away from the rest value of 1, so an intensity that was never written
// shows up in the checks.
struct FPoseResult
{
	float Blend = 0, Jump = 0, Walk = 0, Idle = 0;
	FRotator HandRotation;
	FVector HandLocation, Clavicle, Joint, ArmLocation;
	FRotator ArmRotation;
};

FPoseResult Pose(const FHV_WeaponViewConfig& Weapon, const FHV_WeaponViewConfig& Base,
				 const FTransform& Arm = FTransform::Identity)
{
	FPoseResult R;
	UHV_WeaponPoseUtil::CalculateFullWeaponPose(Weapon, Base, Arm, R.Blend, R.Jump, R.Walk, R.Idle, R.HandRotation,
												R.HandLocation, R.Clavicle, R.Joint, R.ArmLocation, R.ArmRotation);
	return R;
}

TEST_F(FHV_ItemsTest, OnlyTheHandAndShoulderOfAPoseAreAdvanced)
{
	// The iterator follows declaration order, so the first eight of the sixteen fields have to be
	// those of the hand and shoulder. A field added among them shifts the boundary and fails this
	// test.
	int32 Index = 0;
	for (TFieldIterator<FProperty> It(FHV_WeaponViewConfig::StaticStruct()); It; ++It, ++Index)
	{
		const bool bHandOrShoulder = Index < 8;
		EXPECT_EQ(It->HasAnyPropertyFlags(CPF_AdvancedDisplay), bHandOrShoulder) << TCHAR_TO_UTF8(*It->GetName());
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << TCHAR_TO_UTF8(*It->GetName());
	}
	EXPECT_EQ(Index, 16);
}

TEST_F(FHV_ItemsTest, TwoDefaultPosesGiveTheRestPose)
{
	const FPoseResult R = Pose(FHV_WeaponViewConfig(), FHV_WeaponViewConfig());
	EXPECT_FLOAT_EQ(R.Blend, 1.0f);
	EXPECT_FLOAT_EQ(R.Jump, 1.0f);
	EXPECT_FLOAT_EQ(R.Walk, 1.0f);
	EXPECT_FLOAT_EQ(R.Idle, 1.0f);
	EXPECT_TRUE(R.HandRotation.IsNearlyZero(1e-4f));
	EXPECT_TRUE(R.HandLocation.IsZero());
	EXPECT_TRUE(R.Clavicle.IsZero());
	// With no shoulder rotation the joint sits at its fixed rest offset, though both poses hold no
	// position of their own.
	EXPECT_TRUE(R.Joint.Equals(FVector(-50.0f, 0.0f, -40.0f), 1e-3f));
	EXPECT_TRUE(R.ArmLocation.IsZero());
	EXPECT_TRUE(R.ArmRotation.IsNearlyZero(1e-4f));
}

TEST_F(FHV_ItemsTest, PosesCombineAsTheirPartsSay)
{
	FHV_WeaponViewConfig Weapon;
	FHV_WeaponViewConfig Base;
	// A quarter turn about Z carries the rest offset (-50, 0, -40) to (0, -50, -40); the height is
	// unaffected.
	Weapon.ShoulderRotationZ = 90.0f;
	// Deliberately different from the base: the clavicle takes the base's shoulder position, and
	// the weapon's nines must not appear in it.
	Weapon.ShoulderPosition = FVector(9.0f, 9.0f, 9.0f);
	Base.ShoulderPosition = FVector(1.0f, 2.0f, 3.0f);
	// Hand positions add up: (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
	Weapon.HandPosition = FVector(1.0f, 0.0f, 0.0f);
	Base.HandPosition = FVector(0.0f, 2.0f, 0.0f);
	// Intensities multiply, 0.5 * 0.4 = 0.2, which is why two defaults of 1 give 1.
	Weapon.WalkAnimIntensity = 0.5f;
	Base.WalkAnimIntensity = 0.4f;
	// Hand rotations add, 10 + 20 = 30, and a rotation about Y appears as pitch.
	Weapon.HandRotationY = 10.0f;
	Base.HandRotationY = 20.0f;
	// The weapon's offset is added to the arm transform, (1, 1, 1) + (0, 0, 5) = (1, 1, 6). The
	// base's 100 along X must not enter the result.
	Weapon.WholeArmOffset = FVector(0.0f, 0.0f, 5.0f);
	Base.WholeArmOffset = FVector(100.0f, 0.0f, 0.0f);
	const FPoseResult R = Pose(Weapon, Base, FTransform(FVector(1.0f, 1.0f, 1.0f)));
	EXPECT_TRUE(R.Joint.Equals(FVector(0.0f, -50.0f, -40.0f), 1e-3f)) << TCHAR_TO_UTF8(*R.Joint.ToString());
	EXPECT_EQ(R.Clavicle, Base.ShoulderPosition);
	EXPECT_EQ(R.HandLocation, FVector(1.0f, 2.0f, 0.0f));
	EXPECT_FLOAT_EQ(R.Walk, 0.2f);
	EXPECT_NEAR(R.HandRotation.Pitch, 30.0f, 1e-3f);
	EXPECT_EQ(R.ArmLocation, FVector(1.0f, 1.0f, 6.0f));
}

TEST_F(FHV_ItemsTest, NewShopEntriesAndJournalDataStartAtTheirDefaults)
{
	UShopConfigData* const Shop = NewObject<UShopConfigData>();
	// Adding a key alone default-constructs its value, so this is the entry a new row starts with.
	// The reference holds as long as the map is not changed.
	const FHV_ShopConfigData& Entry = Shop->Stock.Add(FName(TEXT("Potion")));
	EXPECT_EQ(Entry, FHV_ShopConfigData());
	EXPECT_EQ(Entry.Price, 0);
	EXPECT_FALSE(Entry.bInfiniteStock);
	EXPECT_FALSE(Entry.bSetNamedSaveDataWhenPurchased);
	EXPECT_TRUE(Entry.ItemsToGrant.IsEmpty());
	EXPECT_TRUE(Entry.RequiredNSD.IsNone());
	EXPECT_EQ(Entry.Restocks.Num(), 0);

	const UWH_Journal_Data* const Journal = NewObject<UWH_Journal_Data>();
	// The expected values are written out field by field, so the comparison tests what the journal
	// asset sets and does not lean on the struct's own defaults for them.
	FJournal_ViewConfig Expected;
	Expected.Pos = FVector::ZeroVector;
	Expected.Scale = 1.0f;
	Expected.InitialRotation = -30.0f;
	Expected.Pitch = -15.0f;
	Expected.ClampRotation = false;
	EXPECT_EQ(Journal->ViewConfig, Expected);
	EXPECT_FLOAT_EQ(Journal->ViewConfig.InitialRotation, -30.0f);
	EXPECT_FLOAT_EQ(Journal->ViewConfig.Pitch, -15.0f);
}
} // namespace
