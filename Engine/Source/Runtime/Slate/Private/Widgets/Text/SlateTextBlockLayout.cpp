#include "Widgets/Text/SlateTextBlockLayout.h"

#include "Framework/Text/ITextLayoutMarshaller.h"
#include "Layout/Geometry.h"

FSlateTextBlockLayout::FSlateTextBlockLayout(SWidget* InOwner, const FTextBlockStyle& InDefaultTextStyle,
											 const TSharedRef<ITextLayoutMarshaller>& InMarshaller,
											 const FCreateSlateTextLayout& InCreateSlateTextLayout)
	: TextLayout(InCreateSlateTextLayout.IsBound() ? InCreateSlateTextLayout.Execute(InOwner, InDefaultTextStyle)
												   : FSlateTextLayout::Create(InOwner, InDefaultTextStyle)),
	  Marshaller(InMarshaller)
{
}

FVector2D FSlateTextBlockLayout::ComputeDesiredSize(const FWidgetArgs& InWidgetArgs, float InScale,
													const FTextBlockStyle& InTextStyle)
{
	TextLayout->SetScale(InScale);
	TextLayout->SetWrappingWidth(InWidgetArgs.WrapTextAt > 0.0f ? InWidgetArgs.WrapTextAt
																: (InWidgetArgs.AutoWrapText ? CachedSize.X : 0.0f));
	TextLayout->SetJustification(InWidgetArgs.Justification);
	TextLayout->SetLineHeightPercentage(InWidgetArgs.LineHeightPercentage);

	// Runs carry the style they were made with, so a new default style needs the text parsed again.
	if (!(TextLayout->GetDefaultTextStyle() == InTextStyle))
	{
		TextLayout->SetDefaultTextStyle(InTextStyle);
		bRequiresTextUpdate = true;
	}
	if (!TextLastUpdate.IdenticalTo(InWidgetArgs.Text))
	{
		// Another text object: parsed again only when it shows another string.
		const FString DisplayString = InWidgetArgs.Text.ToString();
		if (!DisplayString.Equals(LastDisplayString, ESearchCase::CaseSensitive))
		{
			bRequiresTextUpdate = true;
		}
		TextLastUpdate = InWidgetArgs.Text;
	}
	if (bRequiresTextUpdate || Marshaller->IsDirty())
	{
		UpdateTextFromText(InWidgetArgs.Text);
	}
	TextLayout->UpdateIfNeeded();
	return TextLayout->GetSize();
}

void FSlateTextBlockLayout::UpdateTextFromText(const FText& InText)
{
	TextLayout->ClearLines();
	LastDisplayString = InText.ToString();
	Marshaller->SetText(LastDisplayString, *TextLayout);
	Marshaller->ClearDirty();
	TextLastUpdate = InText;
	bRequiresTextUpdate = false;
	++NumTextUpdates;
}

int32 FSlateTextBlockLayout::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry,
									 const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
									 int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled)
{
	CachedSize = AllottedGeometry.GetLocalSize();
	TextLayout->SetVisibleRegion(CachedSize);
	TextLayout->UpdateIfNeeded();
	return TextLayout->OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
							   bParentEnabled);
}
