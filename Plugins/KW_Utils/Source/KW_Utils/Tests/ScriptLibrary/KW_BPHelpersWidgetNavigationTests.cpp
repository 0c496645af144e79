/*
 * Tests copying the navigation rules of one UMG widget to another, down to the Slate widget that
 * applies them. Small widget and chooser classes supply real Slate boxes and a bindable function.
 * The first test copies into a widget that has no rules and follows them into its Slate metadata;
 * the second covers existing rules, a source without rules and null arguments. Slate widgets are
 * taken before the copy, so the copy has to update a widget that is already built.
 */
#include "Blueprint/WidgetNavigation.h"
#include "Components/Widget.h"
#include "KW_BPHelpers.h"
#include "TestEngine.h"
#include "Types/NavigationMetaData.h"
#include "UObject/Package.h"
#include "Widgets/Layout/SBox.h"

#include <gtest/gtest.h>

/** A widget of a box, which it keeps alive. */
UCLASS()
class UKW_TestBoxWidget : public UWidget
{
	DECLARE_UCLASS(UKW_TestBoxWidget, UWidget)
protected:
	// Called when TakeWidget first needs a Slate widget; each rebuild replaces the box held here.
	TSharedRef<SWidget> RebuildWidget() override
	{
		Box = SNew(SBox);
		return Box.ToSharedRef();
	}

private:
	TSharedPtr<SBox> Box;
};

IMPLEMENT_UCLASS(UKW_TestBoxWidget, "/Script/KW_UtilsTests") {}

/** Chooses a widget for custom navigation rules. */
UCLASS()
class UKW_NavigationChooser : public UObject
{
	DECLARE_UCLASS(UKW_NavigationChooser, UObject)
public:
	// Returns the same widget for any direction. It has to be a reflected function, because the
	// rule's delegate is bound to it by name.
	UFUNCTION()
	UWidget* Choose(EUINavigation Navigation) { return Chosen; }

	UWidget* Chosen = nullptr;
};

IMPLEMENT_UCLASS(UKW_NavigationChooser, "/Script/KW_UtilsTests")
{
	// Registers the name that BindUFunction looks up in the test.
	Builder.Function(TEXT("Choose"), &UKW_NavigationChooser::Choose, FUNC_None, {TEXT("Navigation")});
}

namespace
{
// The six directions that have a rule, listed so that a copy missing one of them is noticed.
const EUINavigation Directions[] = {EUINavigation::Up,	  EUINavigation::Down, EUINavigation::Left,
									EUINavigation::Right, EUINavigation::Next, EUINavigation::Previous};

class KW_BPHelpersWidgetNavigationTest : public testing::Test
{
protected:
	UKW_TestBoxWidget* MakeWidget() { return NewObject<UKW_TestBoxWidget>(GetTransientPackage()); }

	FTestEngine Engine;
};

// Three rule kinds are set on single directions over a common Stop, since each carries different
// data: Explicit needs a widget, Custom needs a delegate, and Wrap and Stop need neither.
TEST_F(KW_BPHelpersWidgetNavigationTest, EveryDirectionIsCopiedWholeAndBuiltIntoTheTarget)
{
	UKW_TestBoxWidget* const From = MakeWidget();
	UKW_TestBoxWidget* const To = MakeWidget();
	UKW_TestBoxWidget* const Target = MakeWidget();
	// Held for the whole test because the metadata points to it weakly, as the Pin call below
	// shows.
	const TSharedRef<SWidget> TargetSlate = Target->TakeWidget();
	const TSharedRef<SWidget> ToSlate = To->TakeWidget();
	UKW_NavigationChooser* const Chooser = NewObject<UKW_NavigationChooser>(GetTransientPackage());
	Chooser->Chosen = Target;

	// Has to come first: it creates the Navigation object that the following lines write to. Up,
	// Down and Left keep this Stop rule.
	From->SetAllNavigationRules(EUINavigationRule::Stop, NAME_None);
	From->Navigation->Right.Rule = EUINavigationRule::Explicit;
	From->Navigation->Right.Widget = Target;
	From->Navigation->Right.WidgetToFocus = TEXT("Target");
	From->Navigation->Next.Rule = EUINavigationRule::Custom;
	From->Navigation->Next.CustomDelegate.BindUFunction(Chooser, TEXT("Choose"));
	From->Navigation->Previous.Rule = EUINavigationRule::Wrap;
	// Makes sure the copy has to create the navigation object instead of filling an existing one.
	ASSERT_EQ(To->Navigation, nullptr);

	UKW_BPHelpers::CopyWidgetNavigation(From, To);
	ASSERT_NE(To->Navigation, nullptr);
	EXPECT_NE(To->Navigation, From->Navigation) << "a navigation of its own";
	for (const EUINavigation Direction : Directions)
	{
		const FWidgetNavigationData& Copied = To->Navigation->GetNavigationData(Direction);
		const FWidgetNavigationData& Source = From->Navigation->GetNavigationData(Direction);
		EXPECT_EQ(Copied.Rule, Source.Rule) << int32(Direction);
		EXPECT_EQ(Copied.WidgetToFocus, Source.WidgetToFocus) << int32(Direction);
		EXPECT_EQ(Copied.Widget.Get(), Source.Widget.Get()) << int32(Direction);
	}
	// The loop would also pass if both sides had lost their widget, so the actual value is pinned
	// here. The delegate is not compared in the loop at all and gets its own check on the next
	// line.
	EXPECT_EQ(To->Navigation->Right.Widget.Get(), Target);
	EXPECT_TRUE(To->Navigation->Next.CustomDelegate.IsBound());

	// The copy is in the target's Slate widget, explicit and custom rules pointing at the target's Slate widget.
	const TSharedPtr<FNavigationMetaData> MetaData = ToSlate->GetMetaData<FNavigationMetaData>();
	ASSERT_TRUE(MetaData.IsValid());
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Up), EUINavigationRule::Stop);
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Previous), EUINavigationRule::Wrap);
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Right), EUINavigationRule::Explicit);
	EXPECT_TRUE(MetaData->GetFocusRecipient(EUINavigation::Right).Pin() == TargetSlate);
	// Fatal, because executing an unbound delegate is an error. Executing it runs Choose, which
	// returns the UMG widget Target, and the result must be that widget's Slate counterpart.
	ASSERT_TRUE(MetaData->GetFocusDelegate(EUINavigation::Next).IsBound());
	EXPECT_TRUE(MetaData->GetFocusDelegate(EUINavigation::Next).Execute(EUINavigation::Next) == TargetSlate);
}

TEST_F(KW_BPHelpersWidgetNavigationTest, ATargetsOwnRulesAreReplacedAndNothingHappensWithoutASource)
{
	UKW_TestBoxWidget* const From = MakeWidget();
	UKW_TestBoxWidget* const To = MakeWidget();
	// Gives the target rules and a focus name that differ from the later copy, so anything left
	// over would be visible.
	To->SetAllNavigationRules(EUINavigationRule::Wrap, TEXT("Old"));
	UWidgetNavigation* const Existing = To->Navigation;

	UKW_BPHelpers::CopyWidgetNavigation(From, To);
	EXPECT_EQ(To->Navigation, Existing);
	EXPECT_EQ(To->Navigation->Up.Rule, EUINavigationRule::Wrap) << "From has no navigation: nothing is copied";

	// The empty name matters: it must replace Old, and a copy that skipped empty fields would fail
	// the name check below.
	From->SetAllNavigationRules(EUINavigationRule::Escape, NAME_None);
	UKW_BPHelpers::CopyWidgetNavigation(From, To);
	EXPECT_EQ(To->Navigation, Existing) << "the target keeps its navigation object";
	for (const EUINavigation Direction : Directions)
	{
		EXPECT_EQ(To->Navigation->GetNavigationRule(Direction), EUINavigationRule::Escape);
		EXPECT_TRUE(To->Navigation->GetNavigationData(Direction).WidgetToFocus.IsNone());
	}
	UKW_BPHelpers::CopyWidgetNavigation(nullptr, To);
	UKW_BPHelpers::CopyWidgetNavigation(From, nullptr);
}
} // namespace
