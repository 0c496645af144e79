/*
 * Checks that a plain text block draws one text element with the right font, tint, layer and
 * effects, and that empty text draws none. Each case builds a block, runs a prepass and a paint
 * through the local helper, and reads the element list and the desired size.
 */
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
// The prepass measures the text, so the desired size is valid once this returns. Elements are
// appended to the caller's list, and text is expected on layer 3 itself.
void PaintInto(const TSharedRef<STextBlock>& Text, FSlateWindowElementList& Elements, const FWidgetStyle& Style,
			   bool bEnabled = true)
{
	Text->SlatePrepass(1.0f);
	Text->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(200.0f, 20.0f), FSlateLayoutTransform()), FSlateRect(),
				Elements, 3, Style, bEnabled);
}

TEST(FSTextBlockTest, DrawsItsTextInTheStylesFontAndColourUnlessOverridden)
{
	FTextBlockStyle Style;
	Style.SetFontSize(18).SetColorAndOpacity(FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
	const TSharedRef<STextBlock> Styled = SNew(STextBlock).Text(FText::FromString(TEXT("Loading"))).TextStyle(&Style);
	// Changed after construction on purpose: a block that kept the pointer would now report 40.
	Style.SetFontSize(40);
	EXPECT_EQ(Styled->GetFont().Size, 18) << "the style is copied at construction";

	FSlateWindowElementList Elements;
	FWidgetStyle Parent;
	// The parent's tint multiplies the style's colour per channel: (1, 0.5, 0.25) times (0.5, 1,
	// 1) gives (0.5, 0.5, 0.25).
	Parent.SetColorAndOpacityTint(FLinearColor(0.5f, 1.0f, 1.0f, 1.0f));
	PaintInto(Styled, Elements, Parent);
	ASSERT_EQ(Elements.Num(), 1);
	const FSlateDrawElement& Drawn = Elements.GetDrawElements()[0];
	EXPECT_EQ(Drawn.GetElementType(), FSlateDrawElement::ET_Text);
	EXPECT_EQ(Drawn.GetText(), TEXT("Loading"));
	EXPECT_EQ(Drawn.GetFontInfo().Size, 18);
	EXPECT_EQ(Drawn.GetTint(), FLinearColor(0.5f, 0.5f, 0.25f, 1.0f));
	EXPECT_EQ(Drawn.GetLayer(), 3);
	const FVector2D Measured = Styled->GetDesiredSize();
	EXPECT_GT(Measured.X, 0.0f);
	EXPECT_GT(Measured.Y, 0.0f);

	// The style now says 40, so finding 30 proves that the explicit font wins over it.
	FSlateFontInfo Big = Style.Font;
	Big.Size = 30;
	const TSharedRef<STextBlock> Overridden = SNew(STextBlock)
												  .Text(FText::FromString(TEXT("Wait")))
												  .TextStyle(&Style)
												  .Font(Big)
												  .ColorAndOpacity(FSlateColor::UseForeground());
	FSlateWindowElementList Again;
	FWidgetStyle Foreground;
	// The block asks for the foreground colour, so the green must come from here and not from the
	// style.
	Foreground.SetForegroundColor(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	PaintInto(Overridden, Again, Foreground, false);
	EXPECT_GT(Overridden->GetDesiredSize().Y, Measured.Y) << "a larger font wants more room";
	ASSERT_EQ(Again.Num(), 1);
	EXPECT_EQ(Again.GetDrawElements()[0].GetFontInfo().Size, 30);
	EXPECT_EQ(Again.GetDrawElements()[0].GetTint(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_EQ(Again.GetDrawElements()[0].GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
}

TEST(FSTextBlockTest, EmptyTextDrawsNothingAndTheTextCanChange)
{
	const TSharedRef<STextBlock> Text = SNew(STextBlock);
	FSlateWindowElementList Elements;
	PaintInto(Text, Elements, FWidgetStyle());
	EXPECT_EQ(Elements.Num(), 0);
	EXPECT_EQ(Text->GetDesiredSize().X, 0.0f);
	Text->SetText(FText::FromString(TEXT("Now")));
	// The list was still empty after the first paint, so the single element comes from this one.
	PaintInto(Text, Elements, FWidgetStyle());
	ASSERT_EQ(Elements.Num(), 1);
	EXPECT_EQ(Elements.GetDrawElements()[0].GetText(), TEXT("Now"));
	EXPECT_GT(Text->GetDesiredSize().X, 0.0f) << "measured again after the change";
}
} // namespace
