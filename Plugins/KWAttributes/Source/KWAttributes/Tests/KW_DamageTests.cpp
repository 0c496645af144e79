/*
 * Tests the damage record helpers and the damageable interface, first with its native defaults and
 * then with a scripted override. The helpers take a record and return a changed copy, so the tests
 * compare the result with the untouched original. The interface is called through its Execute_
 * functions, which reach a native default or a script override alike. The last test joins both
 * parts: a helper adds a resistance tag, and the scripted dummy reads it to reduce the damage it
 * takes from an attribute component.
 */
#include "Engine/DataAsset.h"
#include "GameFramework/Actor.h"
#include "KW_AttributeTestSupport.h"
#include "KW_DamageAttributeUtilities.h"
#include "KW_DamageableInterface.h"

/** A native implementer of the damageable interface that keeps every native default. */
UCLASS()
class UKW_NativeDamageableForTest : public UObject, public IKW_DamageableInterface
{
	DECLARE_UCLASS(UKW_NativeDamageableForTest, UObject)
};

IMPLEMENT_UCLASS(UKW_NativeDamageableForTest, "/Script/KWAttributesTests")
{
	// Adds the interface to the class's reflection data, where the Execute_ calls look for it.
	Builder.Interface<IKW_DamageableInterface>();
}

namespace
{
class KW_DamageTest : public FKW_AttributeTestBase
{
protected:
	// Builds a record with every part filled in that the tests compare. Each call makes a new
	// asset and a new GUID, so two results are never the same record; a test that needs a
	// reference must keep one.
	FKW_DamageAttributeSet FireDamage()
	{
		FKW_DamageAttributeSet Damage;
		Damage.DamageAmount = 12.0f;
		Damage.DamageTags.AddTag(Tag(TEXT("Damage.Fire")));
		Damage.DataTags.Add(Tag(TEXT("Damage.Data.Knockback")), 2.0f);
		// The script class is declared on the first call and shared by later calls in the same
		// test, so its name is declared once.
		if (AssetClass == nullptr)
		{
			AssetClass = DeclareScriptClass(TEXT("DA_DamageInfo_C"), UPrimaryDataAsset::StaticClass());
			AssetClass->AddToRoot();
		}
		UPrimaryDataAsset* const Asset = NewObject<UPrimaryDataAsset>(GetTransientPackage(), AssetClass);
		Asset->AddToRoot();
		Damage.AdditionalData.Add(Asset);
		Damage.SourceGUID = FGuid::NewGuid();
		return Damage;
	}

	UClass* AssetClass = nullptr;
};
} // namespace

TEST_F(KW_DamageTest, DataTagsAreAddedOrReplacedOnACopy)
{
	const FKW_DamageAttributeSet Original = FireDamage();
	const FGameplayTag Knockback = Tag(TEXT("Damage.Data.Knockback"));
	const FGameplayTag Stagger = Tag(TEXT("Damage.Data.Stagger"));

	const FKW_DamageAttributeSet Replaced = UKW_DamageAttributeUtilities::AddDataTagToDamage(Original, Knockback, 5.0f);
	EXPECT_EQ(Replaced.DataTags.FindRef(Knockback), 5.0f) << "replaced, not added up";
	EXPECT_EQ(Replaced.DataTags.Num(), 1);
	EXPECT_EQ(Original.DataTags.FindRef(Knockback), 2.0f) << "the caller's record is unchanged";

	const TMap<FGameplayTag, float> More{{Stagger, 1.0f}, {Knockback, 9.0f}};
	// Knockback exists in both maps (2 and 9) and Stagger only in the new one, so one call covers
	// replacing and adding.
	const FKW_DamageAttributeSet Merged = UKW_DamageAttributeUtilities::AddDataTagsToDamage(Original, More);
	EXPECT_EQ(Merged.DataTags.FindRef(Knockback), 9.0f) << "the passed value wins";
	EXPECT_EQ(Merged.DataTags.FindRef(Stagger), 1.0f);
	EXPECT_EQ(Merged.DamageAmount, Original.DamageAmount);
	EXPECT_EQ(Merged.AdditionalData.Num(), 1);
	EXPECT_TRUE(Merged.AdditionalData.Includes(Original.AdditionalData));
	EXPECT_EQ(Merged.SourceGUID, Original.SourceGUID);

	// An empty map must give back an equal record.
	EXPECT_EQ(UKW_DamageAttributeUtilities::AddDataTagsToDamage(Original, {}), Original);
}

TEST_F(KW_DamageTest, DamageTagsAreAppendedOnceWithTheirParents)
{
	const FKW_DamageAttributeSet Original = FireDamage();
	FGameplayTagContainer Extra;
	Extra.AddTag(Tag(TEXT("Damage.Fire")));
	Extra.AddTag(Tag(TEXT("Damage.Magic.Arcane")));
	const FKW_DamageAttributeSet Tagged = UKW_DamageAttributeUtilities::AddTagsToDamage(Original, Extra);
	// Damage.Fire was already present and is not added twice, leaving Fire and Arcane.
	// Damage.Magic matches below as Arcane's parent, without being counted as a tag of its own.
	EXPECT_EQ(Tagged.DamageTags.Num(), 2);
	EXPECT_TRUE(Tagged.DamageTags.HasTag(Tag(TEXT("Damage.Magic"))));
	EXPECT_EQ(Original.DamageTags.Num(), 1);
	EXPECT_EQ(Tagged.DataTags.FindRef(Tag(TEXT("Damage.Data.Knockback"))), 2.0f);
}

TEST_F(KW_DamageTest, TheNativeDefaultsReportNothing)
{
	UKW_NativeDamageableForTest* const Target = NewObject<UKW_NativeDamageableForTest>(GetTransientPackage());
	// The output flags start as true so that a false afterwards proves the default wrote them.
	bool bOverridden = true;
	EXPECT_EQ(IKW_DamageableInterface::Execute_GetLOSCheckPos(Target, bOverridden), FVector::ZeroVector);
	EXPECT_FALSE(bOverridden);
	bool bCrit = true;
	bool bValid = true;
	// The ray starts away from the origin, so a zero result cannot be the start point handed back.
	EXPECT_EQ(IKW_DamageableInterface::Execute_GetOptimalTargetNearRay(Target, FVector(1, 2, 3), FVector::ZeroVector,
																	   FVector(1, 0, 0), 10.0f, bCrit, bValid, {}),
			  FVector::ZeroVector);
	EXPECT_FALSE(bCrit);
	EXPECT_FALSE(bValid);
	EXPECT_FALSE(IKW_DamageableInterface::Execute_ShouldNotBeTargetedByHoming(Target, FGameplayTagContainer()));

	const FKW_DamageAttributeSet Before = FireDamage();
	FKW_DamageAttributeSet Applied = Before;
	// The damage passed in has another GUID and asset than Before, so a default that copied its
	// input to Applied would change the record.
	EXPECT_FALSE(IKW_DamageableInterface::Execute_TryApplyDamage(Target, FHitResult(), FireDamage(), nullptr, Applied,
																 FVector::ZeroVector, false));
	EXPECT_EQ(Applied, Before) << "AppliedDamage is left as it was";
}

TEST_F(KW_DamageTest, AScriptedDamageableAppliesDamageThroughItsAttributes)
{
	UClass* const DummyClass = DeclareScriptClass(TEXT("BP_TrainingDummy_C"), AActor::StaticClass());
	DummyClass->AddInterface(FImplementedInterface{UKW_DamageableInterface::StaticClass(), nullptr});
	DummyClass->AddToRoot();
	// The component does not belong to the dummy; the override reaches it through its capture.
	UKW_AttributeComponent* const Attributes = NewComponent();
	const FGameplayTag Health = Tag(TEXT("Stat.Health"));
	const FGameplayTag Resistance = Tag(TEXT("Damage.Data.Resistance"));
	Attributes->SetAttributeBaseValue(Health, 100.0f);

	// The dummy halves fire damage and reports what it took; the hit location is only read.
	OverrideScriptEvent(DummyClass, TEXT("TryApplyDamage"),
						[Attributes, Health, Resistance](
							AActor* Self, FHitResult Hit, FKW_DamageAttributeSet DamageToApply, AActor* Applier,
							FKW_DamageAttributeSet& AppliedDamage, FVector HitLocation, bool HitLocationIsValid)
						{
							// Refusing comes before any write, so a rejected hit changes neither
							// AppliedDamage nor Health.
							if (!HitLocationIsValid || HitLocation.Z < 0.0)
							{
								return false;
							}
							AppliedDamage = DamageToApply;
							// FindRef gives 0 for a missing tag, which means full damage. With a
							// resistance of 0.5 the result is 12 * (1 - 0.5) = 6.
							AppliedDamage.DamageAmount *= 1.0f - DamageToApply.DataTags.FindRef(Resistance);
							Attributes->AddToAttributeBaseValue(Health, -AppliedDamage.DamageAmount);
							return true;
						});

	AActor* const Dummy = NewObject<AActor>(GetTransientPackage(), DummyClass);
	ASSERT_TRUE(Implements<IKW_DamageableInterface>(Dummy));
	const FKW_DamageAttributeSet Damage =
		UKW_DamageAttributeUtilities::AddDataTagToDamage(FireDamage(), Resistance, 0.5f);

	FKW_DamageAttributeSet Applied;
	EXPECT_TRUE(IKW_DamageableInterface::Execute_TryApplyDamage(Dummy, FHitResult(), Damage, nullptr, Applied,
																FVector(0, 0, 50), true));
	EXPECT_EQ(Applied.DamageAmount, 6.0f);
	EXPECT_EQ(Applied.SourceGUID, Damage.SourceGUID);
	// 100 - 6 = 94, so Health loses the reduced amount and not the original 12.
	EXPECT_EQ(Attributes->GetAttributeValue(Health), 94.0f);

	FKW_DamageAttributeSet Untouched;
	// The same hit with its location marked invalid takes the early return, so the record keeps
	// its default amount and Health stays at 94.
	EXPECT_FALSE(IKW_DamageableInterface::Execute_TryApplyDamage(Dummy, FHitResult(), Damage, nullptr, Untouched,
																 FVector(0, 0, 50), false));
	EXPECT_EQ(Untouched.DamageAmount, 0.0f);
	EXPECT_EQ(Attributes->GetAttributeValue(Health), 94.0f);
}
