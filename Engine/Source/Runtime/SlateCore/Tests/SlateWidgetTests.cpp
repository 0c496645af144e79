/*
 * Runs small widgets through declaration, measuring, arranging and painting, then inspects the
 * draw elements they leave behind. A leaf swatch emits one box, and a compound frame holds it in
 * its child slot, which shows how alignment, tint, foreground, enabled state and layer pass from
 * parent to child. The paint helper measures the tree before painting it, as arranging depends on
 * the desired sizes. The last test works on the element list directly and checks that text storage
 * survives a reset.
 */
#include "Layout/ArrangedChildren.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
/** A leaf that draws its brush over its whole geometry and wants a given size. */
class STestSwatch : public SLeafWidget
{
public:
	// The initial value applies when a declaration leaves Size out; the tests of hidden children
	// rely on this 10 by 10 default.
	SLATE_BEGIN_ARGS(STestSwatch) : _Size(FVector2D(10.0f, 10.0f)) {}
	SLATE_ARGUMENT(FVector2D, Size)
	SLATE_ARGUMENT(FSlateColor, Color)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Size = InArgs._Size;
		Color = InArgs._Color;
	}

	FSlateBrush Brush;
	FVector2D Size;
	FSlateColor Color;

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override
	{
		// The inherited tint multiplies the swatch's own colour, which is resolved against the
		// incoming style, so a foreground rule follows whatever the parent set. The enabled state
		// combines the widget's own with its parent's.
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Brush,
								   ShouldBeEnabled(bParentEnabled) ? ESlateDrawEffect::None
																   : ESlateDrawEffect::DisabledEffect,
								   InWidgetStyle.GetColorAndOpacityTint() * Color.GetColor(InWidgetStyle));
		// Returns the highest layer used, which is the layer it was given because it draws a
		// single box.
		return LayerId;
	}
	// The layout scale is ignored; the wanted size is fixed in local units.
	FVector2D ComputeDesiredSize(float) const override { return Size; }
};

/** A compound widget with a required argument and a default slot. */
class STestFrame : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STestFrame) : _HAlign(HAlign_Fill) {}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_NAMED_SLOT(FArguments, Footer)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, int32 InRequired, FString& InOutVisited)
	{
		// The extra parameters come straight from the SNew call after the widget type. The string
		// is taken by reference, so the caller can see that Construct ran.
		Required = InRequired;
		InOutVisited += TEXT("constructed");
		// The footer is just kept in a field and not put into a child slot, so it is neither
		// arranged nor painted and does not count as a child.
		Footer = InArgs._Footer.Widget;
		ChildSlot.HAlign(InArgs._HAlign)[InArgs._Content.Widget];
	}

	int32 Required = 0;
	TSharedPtr<SWidget> Footer;
};

// Gathers what one paint pass produced. Use a new one for each pass, because elements are appended
// to the list.
struct FPainted
{
	FSlateWindowElementList Elements;
	int32 MaxLayer = 0;
};

void PaintAt(const TSharedRef<SWidget>& Widget, FPainted& Out, const FVector2D& Size,
			 const FWidgetStyle& Style = FWidgetStyle())
{
	// Must come before Paint: centring a child, for instance, needs the desired size computed
	// here.
	Widget->SlatePrepass(1.0f);
	// Painting starts at layer 3 with an enabled parent, and the culling rectangle covers the
	// whole root at scale 1. The tests' expected layers and positions follow from these values.
	Out.MaxLayer = Widget->Paint(FPaintArgs(nullptr, 5.0, 0.1f), FGeometry::MakeRoot(Size, FSlateLayoutTransform()),
								 FSlateRect(FVector2D::ZeroVector, Size), Out.Elements, 3, Style, true);
}
} // namespace

TEST(FDeclarativeSyntaxTest, SNewPassesNamedRequiredAndCommonArguments)
{
	FString Visited;
	TSharedPtr<STestSwatch> Swatch;
	// The first bracket after Footer() fills the footer slot and hands back the arguments, so the
	// second bracket fills the default slot. Swapping the two would swap the widgets.
	const TSharedRef<STestFrame> Frame =
		SNew(STestFrame, 7, Visited)
			.HAlign(HAlign_Right)
			.Visibility(EVisibility::SelfHitTestInvisible)
			.RenderTransform(FSlateRenderTransform(FVector2D(12.0f, 12.0f)))
			.Tag(FName(TEXT("Frame")))
			.Footer()[SNew(STestSwatch)][SAssignNew(Swatch, STestSwatch).Size(FVector2D(4.0f, 6.0f)).IsEnabled(false)];

	EXPECT_EQ(Frame->Required, 7);
	EXPECT_TRUE(Visited == TEXT("constructed"));
	EXPECT_EQ(Frame->GetType(), FName(TEXT("STestFrame")));
	EXPECT_EQ(Frame->GetTag(), FName(TEXT("Frame")));
	EXPECT_TRUE(Frame->GetVisibility() == EVisibility::SelfHitTestInvisible);
	// Fatal, because the next line reads the value inside the optional.
	ASSERT_TRUE(Frame->GetRenderTransform().IsSet());
	EXPECT_EQ(Frame->GetRenderTransform()->GetTranslation(), FVector2D(12.0f, 12.0f));
	EXPECT_EQ(Frame->ChildSlot.GetHorizontalAlignment(), HAlign_Right);
	ASSERT_TRUE(Swatch.IsValid());
	EXPECT_TRUE(Frame->ChildSlot.GetWidget() == Swatch);
	EXPECT_EQ(Swatch->Size, FVector2D(4.0f, 6.0f));
	EXPECT_FALSE(Swatch->IsEnabled());
	EXPECT_TRUE(Frame->Footer.IsValid());
	EXPECT_EQ(Frame->Footer->GetType(), FName(TEXT("STestSwatch")));
	// Two swatches were declared, but just the one in the child slot is a child.
	EXPECT_EQ(Frame->GetChildren()->Num(), 1);
}

TEST(FDeclarativeSyntaxTest, AnEmptySlotHoldsTheNullWidget)
{
	FString Visited;
	const TSharedRef<STestFrame> Frame = SNew(STestFrame, 0, Visited);
	// An empty slot holds the shared null widget instead of a null pointer, so it can be measured
	// without a check. Detaching from it still returns an invalid pointer, as there was no real
	// content.
	EXPECT_TRUE(Frame->ChildSlot.GetWidget() == SNullWidget::NullWidget);
	EXPECT_FALSE(Frame->ChildSlot.DetachWidget().IsValid());
	Frame->SlatePrepass();
	EXPECT_EQ(Frame->GetDesiredSize(), FVector2D::ZeroVector);
}

TEST(FCompoundWidgetTest, TheChildIsAlignedPaintedAboveAndTintedByTheFrame)
{
	FString Visited;
	TSharedPtr<STestSwatch> Swatch;
	const TSharedRef<STestFrame> Frame = SNew(STestFrame, 0, Visited)
											 .HAlign(HAlign_Center)[SAssignNew(Swatch, STestSwatch)
																		.Size(FVector2D(20.0f, 10.0f))
																		.Color(FSlateColor::UseSubduedForeground())];
	Frame->SetColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 0.5f));
	Frame->SetForegroundColor(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));

	FPainted Painted;
	PaintAt(Frame, Painted, FVector2D(100.0f, 50.0f));
	EXPECT_EQ(Frame->GetDesiredSize(), FVector2D(20.0f, 10.0f));
	ASSERT_EQ(Painted.Elements.Num(), 1);
	const FSlateDrawElement& Box = Painted.Elements.GetDrawElements()[0];
	EXPECT_EQ(Box.GetElementType(), FSlateDrawElement::ET_Box);
	EXPECT_EQ(Box.GetLayer(), 4);
	EXPECT_EQ(Painted.MaxLayer, 4);
	// Centring 20 in a width of 100 gives (100 - 20) / 2 = 40, while vertically the child fills
	// the full 50 despite wanting 10. The box is on layer 4, one above the 3 the frame was painted
	// at.
	EXPECT_EQ(Box.GetPosition(), FVector2D(40.0f, 0.0f));
	EXPECT_EQ(Box.GetLocalSize(), FVector2D(20.0f, 50.0f));
	// The subdued rule takes the frame's green foreground at alpha 0.6, and the frame's tint
	// halves it to 0.3.
	EXPECT_EQ(Box.GetTint(), FLinearColor(0.0f, 1.0f, 0.0f, 0.3f));
	EXPECT_EQ(Box.GetDrawEffects(), ESlateDrawEffect::None);

	// The frame alone is disabled. The swatch keeps its own enabled flag and draws the disabled
	// effect because of its parent.
	Frame->SetEnabled(false);
	FPainted Disabled;
	PaintAt(Frame, Disabled, FVector2D(100.0f, 50.0f));
	EXPECT_EQ(Disabled.Elements.GetDrawElements()[0].GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
}

TEST(FCompoundWidgetTest, HiddenAndCollapsedChildrenDrawNothingAndOnlyCollapsedTakesNoRoom)
{
	FString Visited;
	TSharedPtr<STestSwatch> Swatch;
	const TSharedRef<STestFrame> Frame = SNew(STestFrame, 0, Visited)[SAssignNew(Swatch, STestSwatch)];

	Swatch->SetVisibility(EVisibility::Hidden);
	FPainted Hidden;
	PaintAt(Frame, Hidden, FVector2D(30.0f, 30.0f));
	EXPECT_EQ(Hidden.Elements.Num(), 0);
	EXPECT_EQ(Frame->GetDesiredSize(), FVector2D(10.0f, 10.0f));
	// This filter admits children that take room, so the hidden swatch is still arranged although
	// it drew nothing. The collapsed one further down is left out and adds nothing to the desired
	// size.
	FArrangedChildren Laid(EVisibility::All);
	Frame->ArrangeChildren(FGeometry::MakeRoot(FVector2D(30.0f, 30.0f), FSlateLayoutTransform()), Laid);
	EXPECT_EQ(Laid.Num(), 1);

	Swatch->SetVisibility(EVisibility::Collapsed);
	FPainted Collapsed;
	PaintAt(Frame, Collapsed, FVector2D(30.0f, 30.0f));
	EXPECT_EQ(Collapsed.Elements.Num(), 0);
	EXPECT_EQ(Frame->GetDesiredSize(), FVector2D::ZeroVector);
	FArrangedChildren NotLaid(EVisibility::All);
	Frame->ArrangeChildren(FGeometry::MakeRoot(FVector2D(30.0f, 30.0f), FSlateLayoutTransform()), NotLaid);
	EXPECT_EQ(NotLaid.Num(), 0);
}

TEST(FCompoundWidgetTest, AChildsRenderTransformMovesItsDrawing)
{
	FString Visited;
	TSharedPtr<STestSwatch> Swatch;
	const TSharedRef<STestFrame> Frame =
		SNew(STestFrame, 0, Visited)
			.HAlign(HAlign_Left)[SAssignNew(Swatch, STestSwatch)
									 .RenderTransform(FSlateRenderTransform(FVector2D(0.0f, -2.0f)))];
	FPainted Painted;
	PaintAt(Frame, Painted, FVector2D(30.0f, 30.0f));
	// Refers into the element list held by Painted, so it is valid only while that list stays
	// unchanged.
	const FPaintGeometry& Geometry = Painted.Elements.GetDrawElements()[0].GetPaintGeometry();
	EXPECT_EQ(Geometry.DrawPosition, FVector2D(0.0f, 0.0f));
	// The offset shows up in the rendered position alone; the layout position above stays at the
	// origin.
	EXPECT_EQ(Geometry.GetRenderedPosition(), FVector2D(0.0f, -2.0f));
}

TEST(FSlateWindowElementListTest, AResetListReusesItsElements)
{
	FSlateWindowElementList List;
	FSlateFontInfo Font;
	FSlateDrawElement::MakeText(List, 2, FPaintGeometry(), TEXT("A long enough text to live on the heap"), Font);
	FSlateDrawElement::MakeText(List, 2, FPaintGeometry(), FString(), Font);
	FSlateDrawElement::MakeText(List, 2, FPaintGeometry(), TEXT("abcdef"), 2, 4, Font, ESlateDrawEffect::None,
								FLinearColor::Red);
	FSlateDrawElement::MakeBox(List, 1, FPaintGeometry(), nullptr);
	// Four calls leave two elements, because empty text and a box without a brush add nothing.
	ASSERT_EQ(List.Num(), 2);
	// The range 2 to 4 excludes its end, so characters 2 and 3 of "abcdef" remain.
	EXPECT_TRUE(List.GetDrawElements()[1].GetText() == TEXT("cd"));
	EXPECT_EQ(List.GetDrawElements()[1].GetTint(), FLinearColor::Red);
	// Remembers where the first text's characters live, to compare the address after the reset.
	const TCHAR* const Storage = *List.GetDrawElements()[0].GetText();

	List.ResetElementList();
	EXPECT_EQ(List.Num(), 0);
	FSlateDrawElement::MakeText(List, 5, FPaintGeometry(), TEXT("A shorter text, still on the heap"), Font);
	ASSERT_EQ(List.Num(), 1);
	EXPECT_EQ(List.GetDrawElements()[0].GetLayer(), 5);
	// The same address proves that the element and its string buffer were reused. The second text
	// has to be no longer than the first, here 33 characters against 38, or the buffer might have
	// to grow and move.
	EXPECT_EQ(*List.GetDrawElements()[0].GetText(), Storage);
}
