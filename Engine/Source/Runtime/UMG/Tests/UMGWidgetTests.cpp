#include "Blueprint/WidgetNavigation.h"
#include "Components/RichTextBlock.h"
#include "Components/SlateWrapperTypes.h"
#include "Framework/Text/SlateTextRun.h"
#include "ReflectionChecks.h"
#include "Styling/ISlateStyle.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "Types/NavigationMetaData.h"
#include "UMGTestTypes.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
/** The displayed characters of every run of the block's layout. */
FString ModelText(URichTextBlockProbe* Block)
{
	FString Text;
	Block->Slate()->GetTextBlockLayout().GetTextLayout()->GetAsText(Text);
	return Text;
}
} // namespace

TEST(FUMGWidgetTest, TakeWidgetBuildsOnceUntilTheResourcesAreReleased)
{
	FTestEngine Engine;
	UCountingWidget* const Widget = NewObject<UCountingWidget>();
	EXPECT_FALSE(Widget->GetCachedWidget().IsValid());
	const TSharedRef<SWidget> First = Widget->TakeWidget();
	const TSharedRef<SWidget> Again = Widget->TakeWidget();
	EXPECT_TRUE(First == Again);
	EXPECT_EQ(Widget->Builds, 1);
	EXPECT_EQ(Widget->Synchronized, 1);
	EXPECT_TRUE(Widget->GetCachedWidget() == First);
	Widget->ReleaseSlateResources(true);
	EXPECT_FALSE(Widget->GetCachedWidget().IsValid());
	EXPECT_FALSE(Widget->TakeWidget() == First);
	EXPECT_EQ(Widget->Builds, 2);
	EXPECT_EQ(Widget->GetWorld(), nullptr);
}

TEST(FUMGWidgetTest, TheWidgetHoldsItsSlateWidgetOnlyWeakly)
{
	FTestEngine Engine;
	UCountingWidget* const Widget = NewObject<UCountingWidget>();
	Widget->TakeWidget();
	EXPECT_FALSE(Widget->GetCachedWidget().IsValid());
	Widget->ForceLayoutPrepass();
}

TEST(FUMGWidgetTest, ALayoutPrepassFlowsTheTextNow)
{
	FTestEngine Engine;
	URichTextBlockProbe* const Block = NewObject<URichTextBlockProbe>();
	Block->SetText(FText::FromString(TEXT("two\nlines")));
	const TSharedRef<SWidget> Slate = Block->TakeWidget();
	const TSharedRef<FSlateTextLayout> Layout = Block->Slate()->GetTextBlockLayout().GetTextLayout();
	EXPECT_EQ(Layout->GetLineViews().Num(), 0);
	Block->ForceLayoutPrepass();
	EXPECT_EQ(Layout->GetLineViews().Num(), 2);
	EXPECT_GT(Slate->GetDesiredSize().Y, 0.0f);
}

TEST(FUMGNavigationTest, SetAllNavigationRulesMakesTheNavigationAndBuildsItIntoTheSlateWidget)
{
	FTestEngine Engine;
	UCountingWidget* const Widget = NewObject<UCountingWidget>();
	EXPECT_EQ(Widget->Navigation, nullptr);
	const TSharedRef<SWidget> Slate = Widget->TakeWidget();
	EXPECT_FALSE(Slate->GetMetaData<FNavigationMetaData>().IsValid());

	Widget->SetAllNavigationRules(EUINavigationRule::Stop, FName(TEXT("Other")));
	ASSERT_NE(Widget->Navigation, nullptr);
	EXPECT_EQ(Widget->Navigation->GetOuter(), Widget);
	for (const EUINavigation Direction : {EUINavigation::Up, EUINavigation::Down, EUINavigation::Left,
										  EUINavigation::Right, EUINavigation::Next, EUINavigation::Previous})
	{
		EXPECT_EQ(Widget->Navigation->GetNavigationRule(Direction), EUINavigationRule::Stop);
		EXPECT_EQ(Widget->Navigation->GetNavigationData(Direction).WidgetToFocus, FName(TEXT("Other")));
	}
	const TSharedPtr<FNavigationMetaData> MetaData = Slate->GetMetaData<FNavigationMetaData>();
	ASSERT_TRUE(MetaData.IsValid());
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Next), EUINavigationRule::Stop);
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Invalid), EUINavigationRule::Invalid);

	// A second call reuses the navigation object and the metadata.
	UWidgetNavigation* const Navigation = Widget->Navigation;
	Widget->SetAllNavigationRules(EUINavigationRule::Wrap, NAME_None);
	EXPECT_EQ(Widget->Navigation, Navigation);
	EXPECT_TRUE(Slate->GetMetaData<FNavigationMetaData>() == MetaData);
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Left), EUINavigationRule::Wrap);
	EXPECT_FALSE(Navigation->IsDefault());
}

TEST(FUMGNavigationTest, ExplicitAndCustomRulesPointAtWidgets)
{
	FTestEngine Engine;
	UCountingWidget* const From = NewObject<UCountingWidget>();
	UCountingWidget* const Target = NewObject<UCountingWidget>();
	const TSharedRef<SWidget> TargetSlate = Target->TakeWidget();
	From->SetAllNavigationRules(EUINavigationRule::Escape, NAME_None);
	EXPECT_TRUE(From->Navigation->IsDefault());

	// Rules set before the Slate widget exists are built when it is.
	From->Navigation->Right.Rule = EUINavigationRule::Explicit;
	From->Navigation->Right.Widget = Target;
	From->Navigation->Right.WidgetToFocus = FName(TEXT("Target"));
	From->Navigation->Down.Rule = EUINavigationRule::Custom;
	const TSharedRef<SWidget> Slate = From->TakeWidget();
	const TSharedPtr<FNavigationMetaData> MetaData = Slate->GetMetaData<FNavigationMetaData>();
	ASSERT_TRUE(MetaData.IsValid());
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Right), EUINavigationRule::Explicit);
	EXPECT_TRUE(MetaData->GetFocusRecipient(EUINavigation::Right).Pin() == TargetSlate);
	EXPECT_EQ(MetaData->GetRule(EUINavigation::Right).FocusRecipientName, FName(TEXT("Target")));
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Down), EUINavigationRule::Custom);
	ASSERT_TRUE(MetaData->GetFocusDelegate(EUINavigation::Down).IsBound());
	// The custom delegate is unbound: it chooses no widget.
	EXPECT_FALSE(MetaData->GetFocusDelegate(EUINavigation::Down).Execute(EUINavigation::Down).IsValid());
	EXPECT_EQ(MetaData->GetBoundaryRule(EUINavigation::Up), EUINavigationRule::Escape);
}

TEST(FUMGRichTextTest, DecoratorInstancesAreMadeOnceAtTheFirstBuildInClassOrder)
{
	FTestEngine Engine;
	URichTextBlockProbe* const Block = NewObject<URichTextBlockProbe>();
	Block->DecoratorClasses = {USecondClaimingDecorator::StaticClass(), UAbstractDecorator::StaticClass(), nullptr,
							   UClaimingDecorator::StaticClass()};
	EXPECT_EQ(Block->Instances().Num(), 0);
	Block->SetText(FText::FromString(TEXT("a<mark>b</>")));
	Block->TakeWidget();
	const TArray<URichTextBlockDecorator*>& Instances = Block->Instances();
	ASSERT_EQ(Instances.Num(), 2);
	EXPECT_EQ(Instances[0]->GetClass(), USecondClaimingDecorator::StaticClass());
	EXPECT_EQ(Instances[1]->GetClass(), UClaimingDecorator::StaticClass());
	EXPECT_EQ(Instances[0]->GetOuter(), Block);
	EXPECT_EQ(Block->GetDecoratorByClass(UClaimingDecorator::StaticClass()), Instances[0]);

	// The first decorator in the list takes the run.
	Block->ForceLayoutPrepass();
	EXPECT_TRUE(ExactlyEqual(ModelText(Block), TEXT("abSecondClaimingDecorator")));

	// A rebuild asks the same instances for new Slate decorators.
	Block->ReleaseSlateResources(true);
	Block->TakeWidget();
	EXPECT_EQ(Block->Instances().Num(), 2);
	EXPECT_EQ(static_cast<UClaimingDecorator*>(Instances[0])->DecoratorsMade, 2);
}

TEST(FUMGRichTextTest, TheStyleTableGivesNamedStylesAndItsDefaultRow)
{
	FTestEngine Engine;
	UDataTable* const Table = NewObject<UDataTable>();
	Table->RowStruct = FRichTextStyleRow::StaticStruct();
	FRichTextStyleRow Row;
	Row.TextStyle.SetFontSize(11);
	Table->AddRow(TEXT("Default"), Row);
	Row.TextStyle.SetFontSize(30);
	Table->AddRow(TEXT("Big"), Row);

	URichTextBlockProbe* const Block = NewObject<URichTextBlockProbe>();
	Block->TextStyleSet = Table;
	Block->SetText(FText::FromString(TEXT("<Big>B</>s")));
	Block->TakeWidget();
	Block->ForceLayoutPrepass();
	EXPECT_EQ(Block->GetCurrentDefaultTextStyle().Font.Size, 11);
	EXPECT_EQ(Block->Styles()->Num(), 2);
	const TSharedRef<FSlateTextLayout> Layout = Block->Slate()->GetTextBlockLayout().GetTextLayout();
	const TArray<FTextLayout::FRunModel>& Runs = Layout->GetLineModels()[0].Runs;
	ASSERT_EQ(Runs.Num(), 2);
	EXPECT_EQ(static_cast<const FSlateTextRun&>(Runs[0].Run.Get()).GetTextStyle().Font.Size, 30);
	EXPECT_EQ(static_cast<const FSlateTextRun&>(Runs[1].Run.Get()).GetTextStyle().Font.Size, 11);

	// An override replaces the default style and the widget parses again with it.
	FTextBlockStyle Override;
	Override.SetFontSize(9);
	Block->SetDefaultTextStyle(Override);
	EXPECT_TRUE(Block->bOverrideDefaultStyle);
	Block->ForceLayoutPrepass();
	EXPECT_EQ(static_cast<const FSlateTextRun&>(Layout->GetLineModels()[0].Runs[1].Run.Get()).GetTextStyle().Font.Size,
			  9);
	Block->ClearAllDefaultStyleOverrides();
	EXPECT_EQ(Block->GetCurrentDefaultTextStyle().Font.Size, 11);
}

TEST(FUMGRichTextTest, TextIsTheSlateWidgetsOnceBuilt)
{
	FTestEngine Engine;
	URichTextBlockProbe* const Block = NewObject<URichTextBlockProbe>();
	Block->SetText(FText::FromString(TEXT("before")));
	EXPECT_TRUE(ExactlyEqual(Block->GetText().ToString(), TEXT("before")));
	Block->TakeWidget();
	EXPECT_TRUE(ExactlyEqual(Block->Slate()->GetText().ToString(), TEXT("before")));
	Block->SetText(FText::FromString(TEXT("after")));
	EXPECT_TRUE(ExactlyEqual(Block->Slate()->GetText().ToString(), TEXT("after")));
	EXPECT_TRUE(ExactlyEqual(Block->GetText().ToString(), TEXT("after")));
	Block->ReleaseSlateResources(true);
	EXPECT_FALSE(Block->Slate().IsValid());
}

TEST(FUMGReflectionTest, TypesAreRegisteredInTheUMGPackage)
{
	FTestEngine Engine;
	const UEnum* const Stretch = StaticEnum<EStretch::Type>();
	ASSERT_NE(Stretch, nullptr);
	EXPECT_TRUE(ExactlyEqual(Stretch->GetOutermost()->GetName(), TEXT("/Script/UMG")));
	EXPECT_EQ(Stretch->GetValueByNameString(TEXT("ScaleToFill")), int64(EStretch::ScaleToFill));
	EXPECT_EQ(Stretch->GetValueByNameString(TEXT("UserSpecified")), int64(EStretch::UserSpecified));
	EXPECT_EQ(Stretch->GetValueByNameString(TEXT("Sideways")), INDEX_NONE);
	for (const UClass* Class : {UWidget::StaticClass(), URichTextBlock::StaticClass(), UWidgetNavigation::StaticClass(),
								URichTextBlockDecorator::StaticClass(), URichTextBlockImageDecorator::StaticClass()})
	{
		EXPECT_TRUE(ExactlyEqual(Class->GetOutermost()->GetName(), TEXT("/Script/UMG")))
			<< TCHAR_TO_UTF8(*Class->GetName());
	}
	EXPECT_TRUE(URichTextBlockImageDecorator::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_NE(UWidget::StaticClass()->FindPropertyByName(TEXT("Navigation")), nullptr);
	EXPECT_NE(UWidget::StaticClass()->FindFunctionByName(TEXT("SetAllNavigationRules")), nullptr);
	ExpectEveryRegisteredTypeRoundTrips();
}
