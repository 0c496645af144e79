// FSlateTextBlockLayout: the text layout a text widget keeps, as the
// engine's: at each prepass it sets the layout's scale, wrapping and
// justification, parses the text again through the marshaller when the text
// shows another string than the one last parsed, when the marshaller is
// dirty, or when the default style changed, then flows the layout if
// anything changed. The same text object is never compared by its string.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Framework/Text/TextLayout.h"
#include "Styling/SlateTypes.h"

class FArrangedChildren;
class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
class ITextLayoutMarshaller;
class SWidget;

/** Makes the text layout of a widget (its owner) drawn by default in a style. */
DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<FSlateTextLayout>, FCreateSlateTextLayout, SWidget*,
								  const FTextBlockStyle&);

class SLATE_API FSlateTextBlockLayout
{
public:
	struct FWidgetArgs
	{
		const FText& Text;
		/** Wrap at this width (unscaled); 0 or less: only AutoWrapText wraps. */
		float WrapTextAt;
		/** Wrap at the width the widget was last painted at. */
		bool AutoWrapText;
		ETextJustify::Type Justification;
		float LineHeightPercentage;
	};

	/** The layout comes from InCreateSlateTextLayout when it is bound, else FSlateTextLayout::Create. */
	FSlateTextBlockLayout(SWidget* InOwner, const FTextBlockStyle& InDefaultTextStyle,
						  const TSharedRef<ITextLayoutMarshaller>& InMarshaller,
						  const FCreateSlateTextLayout& InCreateSlateTextLayout);

	/** Brings the layout up to date for InWidgetArgs at InScale in InTextStyle; its size in unscaled units. */
	FVector2D ComputeDesiredSize(const FWidgetArgs& InWidgetArgs, float InScale, const FTextBlockStyle& InTextStyle);

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled);

	/** The next prepass parses the text again. */
	void DirtyContent() { bRequiresTextUpdate = true; }
	/** The next prepass flows the layout again. */
	void DirtyLayout() { TextLayout->DirtyLayout(); }

	FChildren* GetChildren() { return TextLayout->GetChildren(); }
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
	{
		TextLayout->ArrangeChildren(AllottedGeometry, ArrangedChildren);
	}

	const TSharedRef<FSlateTextLayout>& GetTextLayout() const { return TextLayout; }
	const TSharedRef<ITextLayoutMarshaller>& GetMarshaller() const { return Marshaller; }
	/** How many times the text has been parsed into the layout. */
	int32 GetNumTextUpdates() const { return NumTextUpdates; }

private:
	/** Parses InDisplayString, the string InText shows, into the layout. */
	void UpdateTextFromText(const FText& InText, FString InDisplayString);

	TSharedRef<FSlateTextLayout> TextLayout;
	TSharedRef<ITextLayoutMarshaller> Marshaller;
	/** The text object last seen, and the string last parsed. */
	FText TextLastUpdate;
	FString LastDisplayString;
	bool bRequiresTextUpdate = true;
	/** The local size the widget was last painted at, for AutoWrapText. */
	FVector2D CachedSize = FVector2D::ZeroVector;
	int32 NumTextUpdates = 0;
};
