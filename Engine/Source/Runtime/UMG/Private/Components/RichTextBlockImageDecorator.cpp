/*
 * Shows images inside rich text for runs named img, whose id picks a row of the image table.
 * Supports claims a run only if that row exists, and CreateDecoratorWidget then builds a sized
 * image widget from the row's brush and the run's optional width, height and stretch. Brushes are
 * passed as pointers into the table's rows rather than copied, so the table and its rows must
 * outlive the widgets that draw them.
 */
#include "Components/RichTextBlockImageDecorator.h"

#include "Components/RichTextBlock.h"
#include "Components/SlateWrapperTypes.h"
#include "Fonts/FontMeasure.h"
#include "Misc/DefaultValueHelper.h"
#include "Rendering/SlateRenderer.h"
#include "UObject/Class.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/SCompoundWidget.h"

IMPLEMENT_USTRUCT(FRichImageRow, "/Script/UMG")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("Brush"), &FRichImageRow::Brush, CPF_Edit);
}

IMPLEMENT_UCLASS(URichTextBlockImageDecorator, "/Script/UMG")
{
	// Abstract classes are passed over when a rich-text block makes its decorators, so a concrete
	// subclass that names an ImageSet must be listed instead.
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("ImageSet"), &URichTextBlockImageDecorator::ImageSet, CPF_Edit);
}

namespace
{
/** The inline image of one run. */
class SRichInlineImage : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SRichInlineImage) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FSlateBrush* Brush, const FTextBlockStyle& TextStyle,
				   TOptional<int32> Width, TOptional<int32> Height, EStretch::Type Stretch)
	{
		// Without a brush the widget still exists but has no content.
		if (Brush == nullptr)
		{
			return;
		}
		const TSharedRef<FSlateFontMeasure>& FontMeasure = FSlateRenderer::Get().GetFontMeasureService();
		// The icon is as tall as the font's tallest character, but no taller than its brush: with
		// a character height of 20, a 64-unit brush gives 20 and a 16-unit brush gives 16.
		float IconHeight = FMath::Min(static_cast<float>(FontMeasure->GetMaxCharacterHeight(TextStyle.Font, 1.0f)),
									  Brush->ImageSize.Y);
		// Taken before the explicit sizes are applied, so the default width follows the font and
		// not a given height. If the default is 20, a run with only a height of 40 gets a box 20
		// wide and 40 high.
		float IconWidth = IconHeight;
		if (Width.IsSet())
		{
			IconWidth = static_cast<float>(Width.GetValue());
		}
		// The given sizes set the box, not the image: the scale box works in the DownOnly
		// direction, so a small brush is not enlarged to fill a bigger box.
		if (Height.IsSet())
		{
			IconHeight = static_cast<float>(Height.GetValue());
		}

		// The box is drawn an eighth of its height above its place in the line; the layout keeps the place.
		ChildSlot[SNew(SBox)
					  .HeightOverride(IconHeight)
					  .WidthOverride(IconWidth)
					  .RenderTransform(FSlateRenderTransform(
						  FVector2D(0.0f, -IconHeight / 8.0f)))[SNew(SScaleBox)
																	.Stretch(Stretch)
																	.StretchDirection(EStretchDirection::DownOnly)
																	.VAlign(VAlign_Top)[SNew(SImage).Image(Brush)]]];
	}
};

/** A whole number under Key of the run, unset when it is missing or does not parse. */
TOptional<int32> ParseWholeNumber(const FTextRunInfo& RunInfo, const TCHAR* Key)
{
	const FString* Text = RunInfo.MetaData.Find(Key);
	int32 Value = 0;
	// A width of "32" gives 32, while "wide" gives an unset value, which leaves the size derived
	// from the font in place.
	if (Text != nullptr && FDefaultValueHelper::ParseInt(*Text, Value))
	{
		return Value;
	}
	return TOptional<int32>();
}

// Holds plain pointers to the block and to the decorator object, so both must outlive it.
class FRichInlineImage : public FRichTextDecorator
{
public:
	FRichInlineImage(URichTextBlock* InOwner, URichTextBlockImageDecorator* InDecorator)
		: FRichTextDecorator(InOwner), Decorator(InDecorator)
	{
	}

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
	{
		if (RunParseResult.Name != TEXT("img"))
		{
			return false;
		}
		const FTextRange* IdRange = RunParseResult.MetaData.Find(TEXT("id"));
		// An image cannot be chosen without an id, so such a run is left unclaimed.
		if (IdRange == nullptr)
		{
			return false;
		}
		const FString TagId = Text.Mid(IdRange->BeginIndex, IdRange->Len());
		// This is only a question about the run, so a missing row is not warned about here.
		return Decorator->FindImageBrush(FName(*TagId), false) != nullptr;
	}

protected:
	TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo,
											  const FTextBlockStyle& TextStyle) const override
	{
		const FString* Id = RunInfo.MetaData.Find(TEXT("id"));
		// Warns this time, because Supports has already found the row and a failure now is
		// unexpected. A null brush still yields a widget, so an img run does not fall back to
		// text.
		const FSlateBrush* Brush = Id != nullptr ? Decorator->FindImageBrush(FName(**Id), true) : nullptr;
		const TOptional<int32> Width = ParseWholeNumber(RunInfo, TEXT("width"));
		const TOptional<int32> Height = ParseWholeNumber(RunInfo, TEXT("height"));

		EStretch::Type Stretch = EStretch::ScaleToFit;
		if (const FString* StretchName = RunInfo.MetaData.Find(TEXT("stretch")))
		{
			// Looks the name up among the registered EStretch entries. An unknown name gives
			// INDEX_NONE and keeps ScaleToFit.
			const int64 Value = StaticEnum<EStretch::Type>()->GetValueByNameString(*StretchName);
			if (Value != INDEX_NONE)
			{
				Stretch = static_cast<EStretch::Type>(Value);
			}
		}

		// Read as the markup allows them; where the image goes does not depend on them.
		[[maybe_unused]] const TOptional<int32> HorizontalOffset = ParseWholeNumber(RunInfo, TEXT("hoffset"));
		[[maybe_unused]] const TOptional<int32> VerticalOffset = ParseWholeNumber(RunInfo, TEXT("voffset"));

		return SNew(SRichInlineImage, Brush, TextStyle, Width, Height, Stretch);
	}

private:
	URichTextBlockImageDecorator* Decorator;
};
} // namespace

TSharedPtr<ITextDecorator> URichTextBlockImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FRichInlineImage>(InOwner, this);
}

FRichImageRow* URichTextBlockImageDecorator::FindImageRow(FName TagOrId, bool bWarnIfMissing)
{
	if (ImageSet == nullptr)
	{
		return nullptr;
	}
	return ImageSet->FindRow<FRichImageRow>(TagOrId, TEXT("URichTextBlockImageDecorator::FindImageRow"),
											bWarnIfMissing);
}

const FSlateBrush* URichTextBlockImageDecorator::FindImageBrush(FName TagOrId, bool bWarnIfMissing)
{
	const FRichImageRow* Row = FindImageRow(TagOrId, bWarnIfMissing);
	// Points into the row itself, so it is valid only as long as the table keeps that row.
	return Row != nullptr ? &Row->Brush : nullptr;
}
