/*
 * Checks the measuring, arranging and painting of basic Slate widgets without a renderer. Most
 * tests build a small tree around images of known brush size, run a prepass so that desired sizes
 * exist, and then either read those sizes or paint into an element list. The positions, sizes,
 * tints and layers of the listed elements are compared with values worked out by hand. Brushes are
 * handed to the images by address, so each brush is declared before the widgets that use it and
 * outlives them.
 */
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SVirtualWindow.h"

#include <gtest/gtest.h>

namespace
{
// Only the image size is set, because it is what gives an SImage its desired size in these tests.
FSlateBrush MakeBrush(float Width, float Height)
{
	FSlateBrush Brush;
	Brush.ImageSize = FVector2D(Width, Height);
	return Brush;
}

/** Paints Widget in a root of Size at scale 1 and returns the elements. */
struct FPaintResult
{
	FSlateWindowElementList Elements;
	int32 MaxLayer = 0;

	// Index must be below the number of elements; an ASSERT_EQ on the count stops a test before it
	// reads past the end.
	const FSlateDrawElement& operator[](int32 Index) const { return Elements.GetDrawElements()[Index]; }
};

void Paint(const TSharedRef<SWidget>& Widget, const FVector2D& Size, FPaintResult& Out)
{
	// Painting arranges children by their desired sizes, so the prepass has to come first.
	Widget->SlatePrepass(1.0f);
	// The root geometry and the clipping rectangle cover the same area, and painting starts at
	// layer 0, so the layers in the result count up from there.
	Out.MaxLayer = Widget->Paint(FPaintArgs(nullptr, 0.0, 0.0f), FGeometry::MakeRoot(Size, FSlateLayoutTransform()),
								 FSlateRect(FVector2D::ZeroVector, Size), Out.Elements, 0, FWidgetStyle(), true);
}
} // namespace

TEST(FSBoxTest, OverridesWinOverTheContentAndBoundsLimitIt)
{
	const FSlateBrush Brush = MakeBrush(32.0f, 16.0f);
	struct FCase
	{
		const char* Name;
		// An empty initializer leaves a size unset, which means that the content decides.
		FOptionalSize Width, Height, MinWidth, MaxHeight;
		FVector2D Expected;
	};
	const FCase Cases[] = {
		{"content", {}, {}, {}, {}, FVector2D(32.0f, 16.0f)},
		{"overrides", 64.0f, 8.0f, {}, {}, FVector2D(64.0f, 8.0f)},
		{"minimum width", {}, {}, 50.0f, {}, FVector2D(50.0f, 16.0f)},
		{"maximum height", {}, {}, {}, 10.0f, FVector2D(32.0f, 10.0f)},
		{"override beats minimum", 20.0f, {}, 50.0f, {}, FVector2D(20.0f, 16.0f)},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedRef<SBox> Box = SNew(SBox)
										 .WidthOverride(Case.Width)
										 .HeightOverride(Case.Height)
										 .MinDesiredWidth(Case.MinWidth)
										 .MaxDesiredHeight(Case.MaxHeight)[SNew(SImage).Image(&Brush)];
		Box->SlatePrepass();
		EXPECT_EQ(Box->GetDesiredSize(), Case.Expected) << Case.Name;
		// The getter must give back what was passed in, including an unset value for the cases
		// without a width override.
		EXPECT_TRUE(Box->GetWidthOverride() == Case.Width) << Case.Name;
	}

	TSharedPtr<SImage> Image;
	const TSharedRef<SBox> Collapsed = SNew(SBox).WidthOverride(64.0f)[SAssignNew(Image, SImage).Image(&Brush)];
	Image->SetVisibility(EVisibility::Collapsed);
	Collapsed->SlatePrepass();
	// Collapsed content takes the box with it: the width override of 64 does not apply and the
	// desired size is zero.
	EXPECT_EQ(Collapsed->GetDesiredSize(), FVector2D::ZeroVector);
}

TEST(FSBoxTest, TheContentIsAlignedInsideTheBox)
{
	const FSlateBrush Brush = MakeBrush(10.0f, 10.0f);
	const TSharedRef<SBox> Box =
		SNew(SBox).HAlign(HAlign_Right).VAlign(VAlign_Center).WidthOverride(40.0f)[SNew(SImage).Image(&Brush)];
	FPaintResult Painted;
	Paint(Box, FVector2D(40.0f, 30.0f), Painted);
	ASSERT_EQ(Painted.Elements.Num(), 1);
	// Right alignment gives 40 - 10 = 30. The height is not overridden, so the box fills the 30 of
	// the root and centring gives (30 - 10) / 2 = 10.
	EXPECT_EQ(Painted[0].GetPosition(), FVector2D(30.0f, 10.0f));
	EXPECT_EQ(Painted[0].GetLocalSize(), FVector2D(10.0f, 10.0f));
}

TEST(FSImageTest, DrawsItsBrushTintedByColourBrushAndStyle)
{
	FSlateBrush Brush = MakeBrush(8.0f, 4.0f);
	Brush.TintColor = FLinearColor(1.0f, 0.5f, 1.0f, 1.0f);
	const TSharedRef<SImage> Image = SNew(SImage).Image(&Brush).ColorAndOpacity(FLinearColor(0.5f, 1.0f, 1.0f, 0.5f));
	// The widget keeps the address of the brush, not a copy.
	EXPECT_EQ(Image->GetImage(), &Brush);
	Image->SlatePrepass();
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D(8.0f, 4.0f));

	FSlateWindowElementList Elements;
	FWidgetStyle Style;
	Style.SetColorAndOpacityTint(FLinearColor(1.0f, 1.0f, 0.5f, 1.0f));
	// Painted directly rather than through the helper, because this test needs its own style and a
	// starting layer other than 0.
	Image->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(8.0f, 4.0f), FSlateLayoutTransform()), FSlateRect(),
				 Elements, 2, Style, true);
	ASSERT_EQ(Elements.Num(), 1);
	// The three tints multiply per channel: red 1 * 0.5 * 1, green 0.5 * 1 * 1, blue 1 * 1 * 0.5
	// and alpha 1 * 0.5 * 1 all give 0.5.
	EXPECT_EQ(Elements.GetDrawElements()[0].GetTint(), FLinearColor(0.5f, 0.5f, 0.5f, 0.5f));
	EXPECT_EQ(Elements.GetDrawElements()[0].GetBrush().ImageSize, FVector2D(8.0f, 4.0f));
	EXPECT_EQ(Elements.GetDrawElements()[0].GetLayer(), 2);

	const TSharedRef<SImage> Empty = SNew(SImage);
	Empty->SlatePrepass();
	// An image without a brush asks for no room.
	EXPECT_EQ(Empty->GetDesiredSize(), FVector2D::ZeroVector);
}

TEST(FSOverlayTest, SlotsShareOneAreaEachByItsAlignmentLaterOnesAbove)
{
	const FSlateBrush Small = MakeBrush(10.0f, 10.0f);
	const FSlateBrush Wide = MakeBrush(60.0f, 5.0f);
	const TSharedRef<SOverlay> Overlay =
		SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SImage).Image(&Small)] +
		SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom)[SNew(SImage).Image(&Wide)] +
		SOverlay::Slot()[SNew(SSpacer).Size(FVector2D(0.0f, 40.0f))];
	ASSERT_EQ(Overlay->GetNumWidgets(), 3);
	EXPECT_EQ(Overlay->GetSlot(1).GetHorizontalAlignment(), HAlign_Right);
	EXPECT_EQ(Overlay->GetSlot(1).GetVerticalAlignment(), VAlign_Bottom);

	FPaintResult Painted;
	Paint(Overlay, FVector2D(100.0f, 50.0f), Painted);
	// The overlay is as large as its largest slot on each axis: the width 60 comes from the wide
	// image and the height 40 from the spacer.
	EXPECT_EQ(Overlay->GetDesiredSize(), FVector2D(60.0f, 40.0f));
	// There are three slots but two elements, since a spacer takes room without drawing.
	ASSERT_EQ(Painted.Elements.Num(), 2);
	EXPECT_EQ(Painted[0].GetPosition(), FVector2D(0.0f, 0.0f));
	// The second image sits in the bottom right corner of the whole area: 100 - 60 = 40 and 50 - 5
	// = 45.
	EXPECT_EQ(Painted[1].GetPosition(), FVector2D(40.0f, 45.0f));
	EXPECT_LT(Painted[0].GetLayer(), Painted[1].GetLayer());
	EXPECT_EQ(Painted.MaxLayer, 3);
}

TEST(FSOverlayTest, AddedSlotsGoByZOrderAndRemoveTakesTheTopmost)
{
	const TSharedRef<SOverlay> Overlay = SNew(SOverlay);
	// The spacers' widths 1, 2 and 3 serve as labels that tell the slots apart after sorting.
	Overlay->AddSlot()[SNew(SSpacer).Size(FVector2D(1.0f, 0.0f))];
	Overlay->AddSlot(-5)[SNew(SSpacer).Size(FVector2D(2.0f, 0.0f))];
	Overlay->AddSlot()[SNew(SSpacer).Size(FVector2D(3.0f, 0.0f))];
	ASSERT_EQ(Overlay->GetNumWidgets(), 3);
	// The cast is unchecked, so it holds only while all slots contain spacers.
	const auto SizeAt = [&Overlay](int32 Index)
	{ return StaticCastSharedRef<SSpacer>(Overlay->GetChildren()->GetChildAt(Index))->GetSize().X; };
	// The slot at -5 goes below the others although it was added second; slots added without an
	// order keep their order of insertion, giving 2, 1, 3.
	EXPECT_FLOAT_EQ(SizeAt(0), 2.0f);
	EXPECT_FLOAT_EQ(SizeAt(1), 1.0f);
	EXPECT_FLOAT_EQ(SizeAt(2), 3.0f);
	EXPECT_TRUE(Overlay->RemoveSlot());
	EXPECT_FLOAT_EQ(SizeAt(Overlay->GetNumWidgets() - 1), 1.0f);
	EXPECT_TRUE(Overlay->RemoveSlot(-5));
	// The only slot at -5 is already gone, so nothing matches; an overlay without slots also
	// answers false below.
	EXPECT_FALSE(Overlay->RemoveSlot(-5));
	Overlay->ClearChildren();
	EXPECT_FALSE(Overlay->RemoveSlot());
}

TEST(FSScaleBoxTest, TheStretchRuleAndDirectionChooseTheScale)
{
	struct FCase
	{
		EStretch::Type Stretch;
		EStretchDirection::Type Direction;
		FVector2D Area;
		float Expected;
	};
	// Content 40 x 20.
	const FCase Cases[] = {
		{EStretch::None, EStretchDirection::Both, FVector2D(80.0f, 80.0f), 1.0f},
		{EStretch::ScaleToFit, EStretchDirection::Both, FVector2D(80.0f, 80.0f), 2.0f},
		{EStretch::ScaleToFit, EStretchDirection::DownOnly, FVector2D(80.0f, 80.0f), 1.0f},
		{EStretch::ScaleToFit, EStretchDirection::DownOnly, FVector2D(20.0f, 80.0f), 0.5f},
		{EStretch::ScaleToFit, EStretchDirection::UpOnly, FVector2D(20.0f, 80.0f), 1.0f},
		{EStretch::ScaleToFitX, EStretchDirection::Both, FVector2D(20.0f, 80.0f), 0.5f},
		{EStretch::ScaleToFitY, EStretchDirection::Both, FVector2D(20.0f, 80.0f), 4.0f},
		{EStretch::ScaleToFill, EStretchDirection::Both, FVector2D(20.0f, 80.0f), 4.0f},
		{EStretch::UserSpecified, EStretchDirection::Both, FVector2D(20.0f, 80.0f), 3.0f},
	};
	const FSlateBrush Brush = MakeBrush(40.0f, 20.0f);
	for (const FCase& Case : Cases)
	{
		// The user scale of 3 is set in all cases, which shows that the other stretch rules ignore
		// it.
		const TSharedRef<SScaleBox> ScaleBox = SNew(SScaleBox)
												   .Stretch(Case.Stretch)
												   .StretchDirection(Case.Direction)
												   .UserSpecifiedScale(3.0f)[SNew(SImage).Image(&Brush)];
		// The scale is computed from the content's desired size, so the content must be measured
		// first.
		ScaleBox->SlatePrepass();
		EXPECT_FLOAT_EQ(ScaleBox->ComputeContentScale(Case.Area, 1.0f), Case.Expected)
			<< int32(Case.Stretch) << " " << int32(Case.Direction);
	}
}

TEST(FSScaleBoxTest, ContentIsDrawnScaledAndAlignedToTheTop)
{
	const FSlateBrush Brush = MakeBrush(40.0f, 20.0f);
	const TSharedRef<SScaleBox> ScaleBox = SNew(SScaleBox)
											   .Stretch(EStretch::ScaleToFit)
											   .StretchDirection(EStretchDirection::DownOnly)
											   .VAlign(VAlign_Top)[SNew(SImage).Image(&Brush)];
	EXPECT_EQ(ScaleBox->GetStretch(), EStretch::ScaleToFit);
	EXPECT_EQ(ScaleBox->GetStretchDirection(), EStretchDirection::DownOnly);
	EXPECT_EQ(ScaleBox->ChildSlot.GetVerticalAlignment(), VAlign_Top);

	FPaintResult Painted;
	Paint(ScaleBox, FVector2D(20.0f, 30.0f), Painted);
	ASSERT_EQ(Painted.Elements.Num(), 1);
	// The smaller of 20 / 40 and 30 / 20 is 0.5, which DownOnly permits; the 40 x 20 image is
	// therefore drawn as 20 x 10.
	EXPECT_FLOAT_EQ(Painted[0].GetScale(), 0.5f);
	EXPECT_EQ(Painted[0].GetPaintGeometry().DrawSize, FVector2D(20.0f, 10.0f));
	EXPECT_EQ(Painted[0].GetPosition(), FVector2D(0.0f, 0.0f));

	ScaleBox->SetVAlign(VAlign_Center);
	// A fresh result is used because painting appends to the list, and index 0 would otherwise
	// still be the first picture.
	FPaintResult Centred;
	Paint(ScaleBox, FVector2D(20.0f, 30.0f), Centred);
	// The scaled height is what gets centred: (30 - 10) / 2 = 10.
	EXPECT_EQ(Centred[0].GetPosition(), FVector2D(0.0f, 10.0f));
}

TEST(FSVirtualWindowTest, TheWindowTintsAndPlacesItsContent)
{
	const FSlateBrush Icon = MakeBrush(16.0f, 16.0f);
	TSharedPtr<SOverlay> Root;
	const TSharedRef<SVirtualWindow> Window =
		SNew(SVirtualWindow)
			.Size(FVector2D(
				200.0f,
				100.0f))[SAssignNew(Root, SOverlay).RenderTransform(FSlateRenderTransform(FVector2D(12.0f, 12.0f))) +
						 SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom)[SNew(SImage).Image(&Icon)]];
	Window->SetColorAndOpacity(FLinearColor(0.25f, 0.25f, 0.25f, 1.0f));
	EXPECT_EQ(Window->GetColorAndOpacity(), FLinearColor(0.25f, 0.25f, 0.25f, 1.0f));

	FSlateWindowElementList Elements;
	FWidgetStyle Style;
	// A white foreground leaves the window's own colour as the only tint that can show in the
	// result.
	Style.SetForegroundColor(FLinearColor::White);
	Window->PaintWindow(1.0, 0.016f, Elements, Style);
	ASSERT_EQ(Elements.Num(), 1);
	const FSlateDrawElement& Drawn = Elements.GetDrawElements()[0];
	EXPECT_EQ(Drawn.GetTint(), FLinearColor(0.25f, 0.25f, 0.25f, 1.0f));
	// The layout position ignores the render transform: 200 - 16 = 184 and 100 - 16 = 84. The
	// rendered position below adds the overlay's offset of 12 on both axes.
	EXPECT_EQ(Drawn.GetPosition(), FVector2D(184.0f, 84.0f));
	EXPECT_EQ(Drawn.GetPaintGeometry().GetRenderedPosition(), FVector2D(196.0f, 96.0f));
}
