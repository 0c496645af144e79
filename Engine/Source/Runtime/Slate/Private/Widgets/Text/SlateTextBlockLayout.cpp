/*
 * Connects a text widget to a text layout and its marshaller, parsing again only when the style,
 * the string or the marshaller has changed. ComputeDesiredSize applies the settings, parses if
 * needed and lays out; OnPaint then supplies the real size for justification. That size is also
 * kept in CachedSize for the next measuring pass.
 */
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
	// An explicit width wins over automatic wrapping. Automatic wrapping uses the width from the
	// last paint, as the room for the coming one is not known yet, so a resize reaches the
	// wrapping one pass later.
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
	FString NewDisplayString;
	// The identity check avoids building the string on every pass when the text object is
	// unchanged.
	const bool bNewTextObject = !TextLastUpdate.IdenticalTo(InWidgetArgs.Text);
	if (bNewTextObject)
	{
		// Another text object: parsed again only when it shows another string.
		NewDisplayString = InWidgetArgs.Text.ToString();
		if (!NewDisplayString.Equals(LastDisplayString, ESearchCase::CaseSensitive))
		{
			bRequiresTextUpdate = true;
		}
		// Recorded even when the string is the same, so the next pass with this object skips the
		// comparison.
		TextLastUpdate = InWidgetArgs.Text;
	}
	if (bRequiresTextUpdate || Marshaller->IsDirty())
	{
		// The string just read serves the parse; otherwise the text is read now.
		UpdateTextFromText(InWidgetArgs.Text,
						   bNewTextObject ? MoveTemp(NewDisplayString) : InWidgetArgs.Text.ToString());
	}
	// Follows the setters and the parse, as both can dirty the layout that GetSize reads.
	TextLayout->UpdateIfNeeded();
	return TextLayout->GetSize();
}

void FSlateTextBlockLayout::UpdateTextFromText(const FText& InText, FString InDisplayString)
{
	// Lines are appended to the layout, so the old ones have to go first.
	TextLayout->ClearLines();
	LastDisplayString = MoveTemp(InDisplayString);
	Marshaller->SetText(LastDisplayString, *TextLayout);
	// Cleared after the parse; a marshaller left dirty would cause another parse on every pass.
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
	// Moves justified lines to fit the new width; it does not wrap them again.
	TextLayout->SetVisibleRegion(CachedSize);
	TextLayout->UpdateIfNeeded();
	return TextLayout->OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
							   bParentEnabled);
}
