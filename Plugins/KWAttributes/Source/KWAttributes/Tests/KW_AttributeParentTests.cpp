/*
 * Checks how an attribute component folds its parent's modifiers into its own values, and how
 * parent changes reach it. Parent modifiers join the child's calculation by priority, while the
 * parent's base value stays out of it. A parent change that reaches the child marks its attribute
 * dirty, and a tick or refresh then recalculates it. Which changes reach it depends on order: a
 * child linked after the parent attribute exists reacts to the dirtied notification, whereas one
 * that had to wait for that attribute reacts to its updates.
 */
#include "KW_AttributeTestSupport.h"
#include "KW_SimpleAttribute.h"

namespace
{
class KW_AttributeParentTest : public FKW_AttributeTestBase
{
protected:
	void SetUp() override
	{
		Child = NewComponent();
		Parent = NewComponent();
	}

	UKW_AttributeComponent* Child = nullptr;
	UKW_AttributeComponent* Parent = nullptr;
	// The base class's Engine member is constructed before this initializer runs, so the tag
	// manager is already up when the tag is requested.
	const FGameplayTag Health = Tag(TEXT("Stat.Health"));
};
} // namespace

TEST_F(KW_AttributeParentTest, TheParentAttributesModifiersCountInTheirOwnPriorityGroups)
{
	Child->SetAttributeBaseValue(Health, 10.0f);
	Child->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 5.0f), false);
	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Multiply, 1.0f), false);
	Child->SetParentAttributeComponent(Parent);
	Child->ImmediateAttributeRefresh();
	// Both modifiers share priority 0, so the child's add goes in before the parent's multiply:
	// (10 + 5) * (1 + 1) = 30.
	EXPECT_EQ(Child->GetAttributeValue(Health), 30.0f);
	EXPECT_EQ(Parent->GetAttributeValue(Health), 0.0f) << "the parent's own value is untouched";

	// A priority only the parent uses forms a group of its own.
	Parent->ApplyAttributeModifier(Health, Modifier(7, EAMM_Add, 100.0f), false);
	UKW_Attribute_Base* const ChildHealth = Child->GetAttribute(Health, false);
	// Recalculated by hand because the parent attribute existed before the link, so an immediate
	// change to it leaves the child clean. Priority 7 comes after group 0: 30 + 100 = 130.
	EXPECT_EQ(ChildHealth->RecalculateValue(false), 130.0f);

	Child->ClearAttributeModifiers();
	// Without the child's +5 the sum is 10 * (1 + 1) + 100 = 120.
	EXPECT_EQ(Child->GetAttributeValue(Health), 120.0f) << "clearing the child's modifiers keeps the parent's";
}

TEST_F(KW_AttributeParentTest, TheParentsUpdatesAreRelayedThroughTheChild)
{
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Child->OnAttributeUpdated);
	Child->SetParentAttributeComponent(Parent);

	Parent->SetAttributeBaseValue(Health, 3.0f);
	UKW_Attribute_Base* const ParentHealth = Parent->GetAttribute(Health, false);
	// Guards the loop below, which would pass without checking anything if no update had arrived.
	ASSERT_FALSE(Listener->Attributes.IsEmpty());
	for (UKW_Attribute_Base* Relayed : Listener->Attributes)
	{
		EXPECT_EQ(Relayed, ParentHealth);
	}

	// Empties the recorded list but keeps the binding to the child's delegate, so silence
	// afterwards can come only from the cut link.
	Listener->Reset();
	Child->SetParentAttributeComponent(nullptr);
	Parent->SetAttributeBaseValue(Health, 4.0f);
	EXPECT_TRUE(Listener->Attributes.IsEmpty()) << "clearing the link removed the relay";
}

TEST_F(KW_AttributeParentTest, AChildLinkedToAnExistingParentAttributeFollowsOnlyItsDirtiedNotification)
{
	Parent->SetAttributeBaseValue(Health, 1.0f);
	Child->SetAttributeBaseValue(Health, 10.0f);
	Child->SetParentAttributeComponent(Parent);
	Child->ImmediateAttributeRefresh();
	UKW_Attribute_Base* const ChildHealth = Child->GetAttribute(Health, false);
	ASSERT_FALSE(ChildHealth->IsDirty());

	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 5.0f), false);
	EXPECT_FALSE(ChildHealth->IsDirty()) << "an immediate parent change broadcasts only the update";
	EXPECT_EQ(ChildHealth->GetValue(), 10.0f);
	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 1.0f), true);
	EXPECT_TRUE(ChildHealth->IsDirty());
	TickComponent(Child);
	// 10 + 5 + 1: the earlier immediate +5 is picked up here too, and the parent's base value of 1
	// is not.
	EXPECT_EQ(ChildHealth->GetValue(), 16.0f);
}

TEST_F(KW_AttributeParentTest, AChildThatWaitedForTheParentAttributeFollowsEveryUpdateOfIt)
{
	Child->SetAttributeBaseValue(Health, 10.0f);
	Child->SetParentAttributeComponent(Parent);
	// The parent has no Health attribute yet, so this refresh leaves the child waiting for one to
	// appear.
	Child->ImmediateAttributeRefresh();
	UKW_Attribute_Base* const ChildHealth = Child->GetAttribute(Health, false);

	Parent->GetAttribute(Tag(TEXT("Stat.Mana")), true);
	EXPECT_FALSE(ChildHealth->IsDirty()) << "an update of another tag is ignored";

	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 5.0f), false);
	EXPECT_TRUE(ChildHealth->IsDirty());
	TickComponent(Child);
	EXPECT_EQ(ChildHealth->GetValue(), 15.0f);

	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 5.0f), false);
	EXPECT_TRUE(ChildHealth->IsDirty()) << "now bound to the parent attribute's updates";
	TickComponent(Child);
	// The two identical +5 modifiers count separately: 10 + 5 + 5.
	EXPECT_EQ(ChildHealth->GetValue(), 20.0f);
}

TEST_F(KW_AttributeParentTest, AWaitingChildWhoseParentWasClearedIgnoresTheOldParentsUpdates)
{
	Child->SetAttributeBaseValue(Health, 10.0f);
	Child->SetParentAttributeComponent(Parent);
	Child->SetParentAttributeComponent(nullptr);
	Child->ImmediateAttributeRefresh();
	UKW_Attribute_Base* const ChildHealth = Child->GetAttribute(Health, false);

	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 5.0f), false);
	EXPECT_FALSE(ChildHealth->IsDirty());
	// A clean flag alone would not show a leftover link, so the forced recalculation confirms that
	// the +5 no longer counts.
	EXPECT_EQ(ChildHealth->RecalculateValue(false), 10.0f);
}

TEST_F(KW_AttributeParentTest, AnUpdateRelayedFromAGrandparentKeepsTheChildWaiting)
{
	UKW_AttributeComponent* const Grandparent = NewComponent();
	Parent->SetParentAttributeComponent(Grandparent);
	Child->SetAttributeBaseValue(Health, 1.0f);
	Child->SetParentAttributeComponent(Parent);
	Child->ImmediateAttributeRefresh();
	UKW_Attribute_Base* const ChildHealth = Child->GetAttribute(Health, false);

	// The parent passes this update on, but the attribute it carries belongs to the grandparent
	// and must not be taken for the parent's own.
	Grandparent->SetAttributeBaseValue(Health, 2.0f);
	EXPECT_FALSE(ChildHealth->IsDirty()) << "the parent has no attribute of the tag yet";

	Parent->ApplyAttributeModifier(Health, Modifier(0, EAMM_Add, 4.0f), false);
	EXPECT_TRUE(ChildHealth->IsDirty()) << "the wait ended with the parent's own attribute";
	Child->ImmediateAttributeRefresh();
	EXPECT_EQ(ChildHealth->GetValue(), 5.0f) << "only one level of parents counts";
}
