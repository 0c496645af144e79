#include "Components/RichTextBlock.h"
#include "Fonts/FontMeasure.h"
#include "Framework/Text/SlateWidgetRun.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "Types/PaintArgs.h"
#include "UMGTestTypes.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
/** The inline image of a rich-text block: its box, scale box and image, as the decorator built them. */
struct FInlineImage
{
	TSharedPtr<SBox> Box;
	TSharedPtr<SScaleBox> ScaleBox;
	TSharedPtr<SImage> Image;
};

class FRichTextImageDecoratorTest : public testing::Test
{
protected:
	FRichTextImageDecoratorTest()
	{
		Table = NewObject<UDataTable>();
		Table->RowStruct = FRichImageRow::StaticStruct();
		AddImage(TEXT("Tall"), 64.0f);
		AddImage(TEXT("Small"), 10.0f);
		Block = NewObject<URichTextBlock>();
		Block->DecoratorClasses = {UTestImageDecorator::StaticClass()};
	}

	void AddImage(const TCHAR* Name, float Height)
	{
		FRichImageRow Row;
		Row.Brush.ImageSize = FVector2D(Height * 2.0f, Height);
		Table->AddRow(Name, Row);
	}

	/** Builds the block with Markup and returns its widget runs. */
	TArray<const FSlateWidgetRun*> Lay(const TCHAR* Markup)
	{
		Block->SetText(FText::FromString(Markup));
		Slate = Block->TakeWidget();
		static_cast<UTestImageDecorator*>(Block->GetDecoratorByClass(UTestImageDecorator::StaticClass()))
			->SetImageSet(Table);
		Block->ForceLayoutPrepass();
		TArray<const FSlateWidgetRun*> WidgetRuns;
		const SRichTextBlock& RichText = static_cast<const SRichTextBlock&>(*Slate);
		for (const FTextLayout::FRunModel& Run : RichText.GetTextBlockLayout().GetTextLayout()->GetLineModels()[0].Runs)
		{
			if (Run.Run->GetRunAttributes() == ERunAttributes::None)
			{
				WidgetRuns.Add(static_cast<const FSlateWidgetRun*>(&Run.Run.Get()));
			}
		}
		return WidgetRuns;
	}

	static FInlineImage Open(const FSlateWidgetRun& Run)
	{
		FInlineImage Parts;
		const TSharedRef<SWidget> Inline = Run.GetWidgetInfo().Widget;
		if (Inline->GetChildren()->Num() == 0 || Inline->GetChildren()->GetChildAt(0)->GetType() != FName(TEXT("SBox")))
		{
			return Parts;
		}
		Parts.Box = StaticCastSharedRef<SBox>(Inline->GetChildren()->GetChildAt(0));
		Parts.ScaleBox = StaticCastSharedRef<SScaleBox>(Parts.Box->GetChildren()->GetChildAt(0));
		Parts.Image = StaticCastSharedRef<SImage>(Parts.ScaleBox->GetChildren()->GetChildAt(0));
		return Parts;
	}

	float FontHeight() const
	{
		return FSlateRenderer::Get().GetFontMeasureService()->GetMaxCharacterHeight(
			Block->GetCurrentDefaultTextStyle().Font, 1.0f);
	}

	FTestEngine Engine;
	UDataTable* Table = nullptr;
	URichTextBlock* Block = nullptr;
	TSharedPtr<SWidget> Slate;
};
} // namespace

TEST_F(FRichTextImageDecoratorTest, ATallBrushGetsASquareBoxOfTheFontsHeightLiftedByAnEighth)
{
	const TArray<const FSlateWidgetRun*> Runs = Lay(TEXT("a<img id=\"Tall\"/>b"));
	ASSERT_EQ(Runs.Num(), 1);
	const FInlineImage Parts = Open(*Runs[0]);
	ASSERT_TRUE(Parts.Image.IsValid());
	const float Height = FontHeight();
	ASSERT_LT(Height, 64.0f);
	EXPECT_FLOAT_EQ(Parts.Box->GetHeightOverride().Get(), Height);
	EXPECT_FLOAT_EQ(Parts.Box->GetWidthOverride().Get(), Height);
	ASSERT_TRUE(Parts.Box->GetRenderTransform().IsSet());
	EXPECT_TRUE(Parts.Box->GetRenderTransform()->GetMatrix().IsIdentity());
	EXPECT_FLOAT_EQ(Parts.Box->GetRenderTransform()->GetTranslation().X, 0.0f);
	EXPECT_FLOAT_EQ(Parts.Box->GetRenderTransform()->GetTranslation().Y, -Height / 8.0f);
	EXPECT_EQ(Parts.ScaleBox->GetStretch(), EStretch::ScaleToFit);
	EXPECT_EQ(Parts.ScaleBox->GetStretchDirection(), EStretchDirection::DownOnly);
	EXPECT_EQ(Parts.ScaleBox->ChildSlot.GetVerticalAlignment(), VAlign_Top);
	EXPECT_EQ(Parts.Image->GetImage(), &Table->FindRow<FRichImageRow>(TEXT("Tall"), TEXT("test"))->Brush);
	EXPECT_TRUE(ExactlyEqual(Runs[0]->GetRunInfo().MetaData[TEXT("id")], TEXT("Tall")));
}

TEST_F(FRichTextImageDecoratorTest, GivenSizesReplaceTheComputedOnesAndTheLiftFollowsTheHeight)
{
	struct FCase
	{
		const TCHAR* Markup;
		float Width;
		float Height;
	};
	const FCase Cases[] = {
		{TEXT("<img id=\"Tall\" height=\"40\"/>"), -1.0f, 40.0f},
		{TEXT("<img id=\"Tall\" height=\"24\"/>"), -1.0f, 24.0f},
		{TEXT("<img id=\"Tall\" width=\" 0x10 \"/>"), 16.0f, -1.0f},
		{TEXT("<img id=\"Tall\" width=\"wide\" height=\"7.5\"/>"), -1.0f, -1.0f},
		{TEXT("<img id=\"Tall\" hoffset=\"9\" voffset=\"-4\"/>"), -1.0f, -1.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Markup));
		Block->ReleaseSlateResources(true);
		const TArray<const FSlateWidgetRun*> Runs = Lay(Case.Markup);
		ASSERT_EQ(Runs.Num(), 1);
		const FInlineImage Parts = Open(*Runs[0]);
		ASSERT_TRUE(Parts.Box.IsValid());
		const float Height = Case.Height > 0.0f ? Case.Height : FontHeight();
		// The width starts as the computed height, before a given height replaces it.
		const float Width = Case.Width > 0.0f ? Case.Width : FontHeight();
		EXPECT_FLOAT_EQ(Parts.Box->GetHeightOverride().Get(), Height);
		EXPECT_FLOAT_EQ(Parts.Box->GetWidthOverride().Get(), Width);
		EXPECT_FLOAT_EQ(Parts.Box->GetRenderTransform()->GetTranslation().Y, -Height / 8.0f);
	}
}

TEST_F(FRichTextImageDecoratorTest, ASmallBrushSetsTheHeightAndSitsAtTheTopOfItsBox)
{
	const FInlineImage Parts = Open(*Lay(TEXT("<img id=\"Small\"/>"))[0]);
	ASSERT_TRUE(Parts.Box.IsValid());
	EXPECT_FLOAT_EQ(Parts.Box->GetHeightOverride().Get(), 10.0f);
	EXPECT_FLOAT_EQ(Parts.Box->GetWidthOverride().Get(), 10.0f);

	// Drawn: the 20 x 10 brush shrinks to the 10-wide box, at its top, the whole box 1.25 up.
	FSlateWindowElementList Elements;
	Slate->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(400.0f, 100.0f), FSlateLayoutTransform()),
				 FSlateRect(0.0f, 0.0f, 400.0f, 100.0f), Elements, 0, FWidgetStyle(), true);
	const FSlateDrawElement* ImageBox = nullptr;
	for (const FSlateDrawElement& Element : Elements.GetDrawElements())
	{
		ImageBox = Element.GetElementType() == FSlateDrawElement::ET_Box ? &Element : ImageBox;
	}
	ASSERT_NE(ImageBox, nullptr);
	EXPECT_FLOAT_EQ(ImageBox->GetScale(), 0.5f);
	const FTextLayout::FLineView& Line =
		static_cast<const SRichTextBlock&>(*Slate).GetTextBlockLayout().GetTextLayout()->GetLineViews()[0];
	const FVector2D Slot = Line.Blocks[0]->GetLocationOffset();
	EXPECT_FLOAT_EQ(ImageBox->GetPosition().Y, Slot.Y);
	EXPECT_FLOAT_EQ(ImageBox->GetPaintGeometry().GetRenderedPosition().Y, Slot.Y - 1.25f);
	EXPECT_FLOAT_EQ(Line.Blocks[0]->GetSize().X, 10.0f);
	EXPECT_FLOAT_EQ(Line.Blocks[0]->GetSize().Y, 10.0f);
}

TEST_F(FRichTextImageDecoratorTest, TheStretchKeyNamesARuleOrFallsBackToScaleToFit)
{
	const struct
	{
		const TCHAR* Markup;
		EStretch::Type Expected;
	} Cases[] = {
		{TEXT("<img id=\"Tall\" stretch=\"ScaleToFill\"/>"), EStretch::ScaleToFill},
		{TEXT("<img id=\"Tall\" stretch=\"Fill\"/>"), EStretch::Fill},
		{TEXT("<img id=\"Tall\" stretch=\"Sideways\"/>"), EStretch::ScaleToFit},
		{TEXT("<img id=\"Tall\"/>"), EStretch::ScaleToFit},
	};
	for (const auto& Case : Cases)
	{
		Block->ReleaseSlateResources(true);
		const FInlineImage Parts = Open(*Lay(Case.Markup)[0]);
		ASSERT_TRUE(Parts.ScaleBox.IsValid()) << TCHAR_TO_UTF8(Case.Markup);
		EXPECT_EQ(Parts.ScaleBox->GetStretch(), Case.Expected) << TCHAR_TO_UTF8(Case.Markup);
	}
}

TEST_F(FRichTextImageDecoratorTest, AnImageRunWithoutARowStaysMarkup)
{
	EXPECT_TRUE(Lay(TEXT("<img id=\"Missing\"/> and <img/>")).IsEmpty());
	FString Shown;
	static_cast<const SRichTextBlock&>(*Slate).GetTextBlockLayout().GetTextLayout()->GetAsText(Shown);
	EXPECT_TRUE(ExactlyEqual(Shown, TEXT("<img id=\"Missing\"/> and <img/>")));
	UTestImageDecorator* const Decorator =
		static_cast<UTestImageDecorator*>(Block->GetDecoratorByClass(UTestImageDecorator::StaticClass()));
	EXPECT_EQ(Decorator->FindImageBrush(FName(TEXT("Missing")), false), nullptr);
	EXPECT_NE(Decorator->FindImageBrush(FName(TEXT("Small")), false), nullptr);
}
