/*
 * Drives an attribute component by hand: calls change attributes, modifiers or tags, and
 * TickComponent stands for the frame in which deferred work is settled. Results are read back
 * through the component's lookups or through a listener bound to an update event. Where the number
 * of recalculations or ticks matters, attributes of a script class count them per instance in the
 * fixture's maps, so the counts have to be reset after any setup that also raises them.
 */
#include "KW_AdvancedClampedAttribute.h"
#include "KW_AttributeTestSupport.h"
#include "KW_SimpleAttribute.h"

namespace
{
class KW_AttributeComponentTest : public FKW_AttributeTestBase
{
protected:
	/** A script attribute class whose recalculations and ticks are counted before the native default runs. */
	UClass* DeclareCountingAttributeClass(const TCHAR* Name)
	{
		UClass* const ScriptClass = DeclareScriptClass(Name, UKW_SimpleAttribute::StaticClass());
		OverrideScriptEvent(ScriptClass, TEXT("RecalculateValue"),
							[this](UKW_Attribute_Base* Self, bool DeferEvent)
							{
								++Recalculations.FindOrAdd(Self);
								// The native default still computes the value and clears the dirty
								// flag. Without this call a dirtied attribute would stay dirty and
								// be recalculated again at the following tick.
								return Self->RecalculateValue_Implementation(DeferEvent);
							});
		OverrideScriptEvent(ScriptClass, TEXT("TickAttribute"),
							[this](UKW_Attribute_Base* Self, float DeltaTime) { ++Ticks.FindOrAdd(Self); });
		return ScriptClass;
	}

	UKW_Attribute_Base* NewCountingAttribute(const FGameplayTag& AttributeTag, float BaseValue)
	{
		if (CountingClass == nullptr)
		{
			CountingClass = DeclareCountingAttributeClass(TEXT("Attribute_Counting_C"));
		}
		UKW_Attribute_Base* const Attribute = NewAttribute<UKW_Attribute_Base>(AttributeTag, BaseValue, CountingClass);
		// Giving the attribute its base value can recalculate it, so the counts restart here.
		// Counts of earlier attributes are emptied too: create them all before the step to be
		// counted.
		Recalculations.Reset();
		return Attribute;
	}

	UClass* CountingClass = nullptr;
	TMap<UKW_Attribute_Base*, int32> Recalculations;
	TMap<UKW_Attribute_Base*, int32> Ticks;
};
} // namespace

TEST_F(KW_AttributeComponentTest, LookupsCreateMissingAttributesExceptForTheEmptyTag)
{
	UKW_AttributeComponent* const Component = NewComponent();
	const FGameplayTag Health = Tag(TEXT("Stat.Health"));

	EXPECT_EQ(Component->GetAttribute(Health, false), nullptr);
	// Reading the value is what creates the attribute: the lookup before this line finds none, the
	// one after it finds an attribute with base value 0.
	EXPECT_EQ(Component->GetAttributeValue(Health), 0.0f);
	UKW_Attribute_Base* const Created = Component->GetAttribute(Health, false);
	ASSERT_NE(Created, nullptr);
	EXPECT_EQ(Created->GetClass(), UKW_SimpleAttribute::StaticClass());
	EXPECT_EQ(Created->GetOuter(), Component);
	EXPECT_EQ(Created->OwningAttributeComponent, Component);
	EXPECT_EQ(Created->AttributeTag, Health);
	EXPECT_EQ(Created->GetBaseValue(), 0.0f);
	EXPECT_EQ(Component->GetAttribute(Health, true), Created);

	EXPECT_EQ(Component->GetAttribute(Tag(TEXT("Stat")), false), nullptr) << "a parent tag does not match";
	EXPECT_EQ(Component->GetAttribute(Tag(TEXT("Stat.Health.Max")), false), nullptr) << "a child tag does not match";

	const FGameplayTag Empty;
	// An empty tag gets a temporary attribute that the component does not keep. Setting 5 and then
	// adding 5 therefore leaves nothing behind, and the base value read afterwards is still 0.
	EXPECT_EQ(Component->GetAttributeValue(Empty), 0.0f);
	Component->SetAttributeBaseValue(Empty, 5.0f);
	Component->AddToAttributeBaseValue(Empty, 5.0f);
	EXPECT_EQ(Component->GetAttributeBaseValue(Empty), 0.0f) << "each call acts on a fresh attribute";
	UKW_Attribute_Base* const Unkept = Component->GetAttribute(Empty, true);
	ASSERT_NE(Unkept, nullptr);
	EXPECT_EQ(Unkept->OwningAttributeComponent, nullptr);
	EXPECT_EQ(Component->GetAttribute(Empty, false), nullptr);
}

TEST_F(KW_AttributeComponentTest, AddingZeroOrNaNToABaseValueDoesNothingAtAll)
{
	UKW_AttributeComponent* const Component = NewComponent();
	const FGameplayTag Mana = Tag(TEXT("Stat.Mana"));
	// A change of zero or NaN is dropped before the attribute is looked up; otherwise the missing
	// attribute would be created and found below.
	Component->AddToAttributeBaseValue(Mana, 0.0f);
	Component->AddToAttributeBaseValue(Mana, std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(Component->GetAttribute(Mana, false), nullptr);

	Component->AddToAttributeBaseValue(Mana, -2.5f);
	Component->SetAttributeBaseValue(Tag(TEXT("Stat.Stamina")), 7.0f);
	EXPECT_EQ(Component->GetAttributeBaseValue(Mana), -2.5f);
	EXPECT_EQ(Component->GetAttributeValue(Tag(TEXT("Stat.Stamina"))), 7.0f);
}

TEST_F(KW_AttributeComponentTest, AppliedModifiersGetFreshIdentifiersAndRecalculateAtOnceOrAtTheNextTick)
{
	UKW_AttributeComponent* const Component = NewComponent();
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Component->OnAttributeUpdated);
	const FGameplayTag Health = Tag(TEXT("Stat.Health"));

	// The same record is applied twice. Each application gets an identifier of its own, so both
	// entries count, 0 + 5 + 5 = 10, and either can be removed alone.
	const FKW_AttributeModifier Record = Modifier(0, EAMM_Add, 5.0f);
	const FKW_AttributeModifierUID First = Component->ApplyAttributeModifier(Health, Record, false);
	EXPECT_EQ(Listener->Attributes.Num(), 2) << "the new attribute's addition recalculated it too";
	EXPECT_EQ(Component->GetAttributeValue(Health), 5.0f);

	Listener->Reset();
	const FKW_AttributeModifierUID Second = Component->ApplyAttributeModifier(Health, Record, false);
	EXPECT_EQ(Listener->Attributes.Num(), 1);
	EXPECT_NE(First, Second);
	EXPECT_NE(First, Record.ID);
	EXPECT_EQ(Component->GetAttributeValue(Health), 10.0f);

	Listener->Reset();
	// A multiplier of 1 joins a factor that starts at 1, so the pending result is 10 x (1 + 1) =
	// 20. The last argument true defers it: the value stays 10 until a refresh or tick.
	const FKW_AttributeModifierUID Deferred =
		Component->ApplyAttributeModifier(Health, Modifier(1, EAMM_Multiply, 1.0f), true);
	EXPECT_EQ(Component->GetAttributeValue(Health), 10.0f);
	EXPECT_TRUE(Listener->Attributes.IsEmpty());
	Component->ImmediateAttributeRefresh();
	EXPECT_EQ(Component->GetAttributeValue(Health), 20.0f);
	EXPECT_EQ(Listener->Attributes.Num(), 1);

	// Removal defers in the same way: the factor of 2 still counts until the tick brings the value
	// back to 10.
	Component->RemoveAttributeModifier(Deferred, true);
	EXPECT_EQ(Component->GetAttributeValue(Health), 20.0f);
	TickComponent(Component);
	EXPECT_EQ(Component->GetAttributeValue(Health), 10.0f);

	Component->RemoveAttributeModifier(First, false);
	EXPECT_EQ(Component->GetAttributeValue(Health), 5.0f);
	Component->ClearAttributeModifiers();
	EXPECT_EQ(Component->GetAttributeValue(Health), 0.0f);
}

TEST_F(KW_AttributeComponentTest, DeferredChangesOfOneFrameCostOneRecalculationPerDirtyAttribute)
{
	UKW_AttributeComponent* const Component = NewComponent();
	UKW_Attribute_Base* const Health = NewCountingAttribute(Tag(TEXT("Stat.Health")), 10.0f);
	UKW_Attribute_Base* const Mana = NewCountingAttribute(Tag(TEXT("Stat.Mana")), 3.0f);
	Component->AddNewAttribute(Health);
	Component->AddNewAttribute(Mana);
	// Adding an attribute recalculates it, so those counts are dropped before the deferred changes
	// begin.
	Recalculations.Reset();

	for (int32 Index = 0; Index < 4; ++Index)
	{
		// Four deferred additions of 1 in four priority groups mark the same attribute dirty, and
		// the tick settles them together: 10 + 4 = 14.
		Component->ApplyAttributeModifier(Health->AttributeTag, Modifier(Index, EAMM_Add, 1.0f), true);
	}
	EXPECT_TRUE(Recalculations.IsEmpty());
	TickComponent(Component);
	EXPECT_EQ(Recalculations.FindRef(Health), 1);
	EXPECT_EQ(Recalculations.FindRef(Mana), 0) << "a clean attribute is left alone";
	EXPECT_EQ(Health->GetValue(), 14.0f);
	TickComponent(Component);
	EXPECT_EQ(Recalculations.FindRef(Health), 1);
}

TEST_F(KW_AttributeComponentTest, ALaterAttributeOfATagTakesTheLookupWhileTheEarlierOneStillRunsAndTicks)
{
	UKW_AttributeComponent* const Component = NewComponent();
	const FGameplayTag Health = Tag(TEXT("Stat.Health"));
	UKW_Attribute_Base* const Earlier = NewCountingAttribute(Health, 1.0f);
	UKW_Attribute_Base* const Later = NewCountingAttribute(Health, 2.0f);
	Earlier->bShouldTick = true;
	Later->bShouldTick = true;
	Component->AddNewAttribute(Earlier);
	Component->AddNewAttribute(Later);
	EXPECT_EQ(Component->GetAttribute(Health, false), Later);

	// The tag now leads to the later attribute, but the earlier one is still in the component's
	// tick walk, so marking it dirty through its pointer gets it recalculated.
	Earlier->SetDirty();
	TickComponent(Component);
	EXPECT_EQ(Recalculations.FindRef(Earlier), 2) << "once at its addition, once in the tick";
	EXPECT_EQ(Ticks.FindRef(Earlier), 1);
	EXPECT_EQ(Ticks.FindRef(Later), 1);
}

TEST_F(KW_AttributeComponentTest, AnAttributeAddedTwiceIsRelayedAndTickedTwice)
{
	UKW_AttributeComponent* const Component = NewComponent();
	UKW_Attribute_Base* const Health = NewCountingAttribute(Tag(TEXT("Stat.Health")), 1.0f);
	Health->bShouldTick = true;
	Component->AddNewAttribute(Health);
	// A second addition is not ignored: the component listens to the attribute twice and walks it
	// twice, so one base change is relayed two times and one tick reaches it two times.
	Component->AddNewAttribute(Health);
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Component->OnAttributeUpdated);

	Health->SetBaseValue(4.0f);
	EXPECT_EQ(Listener->Attributes, (TArray<UKW_Attribute_Base*>{Health, Health}));
	TickComponent(Component);
	EXPECT_EQ(Ticks.FindRef(Health), 2);

	Component->AddNewAttribute(nullptr);
	Component->AddNewAttribute(NewAttribute<UKW_SimpleAttribute>(FGameplayTag(), 1.0f));
	TickComponent(Component);
	EXPECT_EQ(Ticks.FindRef(Health), 4) << "refused attributes joined nothing";
}

TEST_F(KW_AttributeComponentTest, AScriptThatCreatesAnAttributeDuringTheTickWalkIsSafe)
{
	UKW_AttributeComponent* const Component = NewComponent();
	UClass* const ScriptClass = DeclareScriptClass(TEXT("Attribute_Spawning_C"), UKW_SimpleAttribute::StaticClass());
	int32 Created = 0;
	OverrideScriptEvent(ScriptClass, TEXT("RecalculateValue"),
						[&Created](UKW_Attribute_Base* Self, bool DeferEvent)
						{
							// Both conditions keep creation to the tick walk: a recalculation
							// before the attribute has an owner, or at its addition while it is
							// clean, creates nothing. Three dirtied spawners thus create exactly
							// three attributes.
							if (Self->IsDirty() && Self->OwningAttributeComponent != nullptr)
							{
								const FString Name = FString::Printf(TEXT("Stat.Spawned%d"), Created++);
								// The new attribute is marked dirty while the component is still
								// walking its attributes. Growing an array can move its storage,
								// so the walk has to survive that and go on to the new end.
								Self->OwningAttributeComponent->GetAttribute(Tag(*Name), true)->SetDirty();
							}
							return Self->RecalculateValue_Implementation(DeferEvent);
						});
	TArray<UKW_Attribute_Base*> Spawners;
	for (const TCHAR* Name : {TEXT("Stat.A"), TEXT("Stat.B"), TEXT("Stat.C")})
	{
		Spawners.Add(NewAttribute<UKW_Attribute_Base>(Tag(Name), 1.0f, ScriptClass));
		Component->AddNewAttribute(Spawners.Last());
	}
	for (UKW_Attribute_Base* Spawner : Spawners)
	{
		Spawner->SetDirty();
	}
	TickComponent(Component);
	EXPECT_EQ(Created, 3);
	for (int32 Index = 0; Index < Created; ++Index)
	{
		const FString Name = FString::Printf(TEXT("Stat.Spawned%d"), Index);
		UKW_Attribute_Base* const Spawned = Component->GetAttribute(Tag(*Name), false);
		ASSERT_NE(Spawned, nullptr);
		EXPECT_FALSE(Spawned->IsDirty()) << "attributes added during the walk are reached by it";
	}
}

TEST_F(KW_AttributeComponentTest, GameplayTagsAreAddedOnceAndRemovedOnlyWhenExplicit)
{
	UKW_AttributeComponent* const Component = NewComponent();
	const FGameplayTag Poisoned = Tag(TEXT("State.Debuff.Poisoned"));
	const FGameplayTag Debuff = Tag(TEXT("State.Debuff"));
	Component->AddGameplayTag(Poisoned);
	Component->AddGameplayTag(Poisoned);
	Component->AddGameplayTag(Debuff);
	Component->AddGameplayTag(FGameplayTag());
	Component->AddGameplayTag(FGameplayTag());
	EXPECT_EQ(Component->GameplayTags.Num(), 1) << "a tag held as a parent is not added again, an empty tag never";

	// Debuff is held just as the parent of Poisoned, so there is no explicit entry to remove; it
	// disappears with Poisoned below.
	Component->RemoveGameplayTag(Debuff);
	EXPECT_TRUE(Component->GameplayTags.HasTag(Debuff)) << "a parent-only tag stays";
	Component->RemoveGameplayTag(FGameplayTag());
	Component->RemoveGameplayTag(Poisoned);
	EXPECT_TRUE(Component->GameplayTags.IsEmpty());
	EXPECT_FALSE(Component->GameplayTags.HasTag(Debuff));
}

TEST_F(KW_AttributeComponentTest, AnAdvancedClampedAttributeFollowsItsLimitAttribute)
{
	UKW_AttributeComponent* const Component = NewComponent();
	const FGameplayTag MaxHealth = Tag(TEXT("Stat.MaxHealth"));
	UKW_AdvancedClampedAttribute* const Health =
		NewObject<UKW_AdvancedClampedAttribute>(Component, UKW_AdvancedClampedAttribute::StaticClass());
	Health->AttributeTag = Tag(TEXT("Stat.Health"));
	Health->MaxValueAttribute = MaxHealth;
	EXPECT_EQ(Health->AddBaseValue(5.0f), 1.0f) << "without a component the limit is 1";

	Component->AddNewAttribute(Health);
	UKW_Attribute_Base* const Limit = Component->GetAttribute(MaxHealth, false);
	ASSERT_NE(Limit, nullptr) << "the missing limit attribute was created";
	// The limit attribute was created with value 0, so joining the component brings the earlier
	// value of 1 down to 0.
	EXPECT_EQ(Health->GetValue(), 0.0f);
	EXPECT_EQ(Health->GetBaseValue(), 0.0f);

	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Health->OnAttributeUpdated);
	Limit->SetBaseValue(50.0f);
	EXPECT_EQ(Listener->Attributes.Num(), 1) << "a limit update re-clamps and broadcasts";
	EXPECT_EQ(Health->AddBaseValue(80.0f), 50.0f);
	EXPECT_EQ(Health->GetBaseValue(), 50.0f);
	Component->ApplyAttributeModifier(Health->AttributeTag, Modifier(0, EAMM_Add, -10.0f), false);
	EXPECT_EQ(Health->GetValue(), 40.0f);

	// The limit update recalculates from the old base value, min(20, 50 - 10) = 20, and caps the
	// base value to 20 as well. The -10 is not taken off the new base value until the next
	// recalculation.
	Limit->SetBaseValue(20.0f);
	EXPECT_EQ(Health->GetValue(), 20.0f);
	EXPECT_EQ(Health->GetBaseValue(), 20.0f);
	// 20 x 3 = 60 is capped to 20, and the recalculation then gives 20 - 10 = 10.
	EXPECT_EQ(Health->MultiplyBaseValue(3.0f), 10.0f) << "the value, after the -10 modifier";
	EXPECT_EQ(Health->GetBaseValue(), 20.0f);
}
