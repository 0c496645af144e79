// SRichTextBlock: a widget showing rich text, as the engine's: its text is
// parsed by a rich-text marshaller (markup, decorators, named styles) into a
// Slate text layout that the prepass flows and the paint draws block by
// block. Setting the text or the style only marks the widget: the next
// prepass parses again (when the text is not the one last parsed, when the
// marshaller is dirty, or when the style changed).
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/TextLayout.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"
#include "Widgets/Text/SlateTextBlockLayout.h"

class FRichTextLayoutMarshaller;
class ISlateStyle;

class SLATE_API SRichTextBlock : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SRichTextBlock)
		: _TextStyle(&FTextBlockStyle::GetDefault()), _DecoratorStyleSet(nullptr), _WrapTextAt(0.0f),
		  _AutoWrapText(false), _Justification(ETextJustify::Left), _LineHeightPercentage(1.0f)
	{
	}
	SLATE_ARGUMENT(FText, Text)
	/** The default style of the text; the widget keeps a copy. */
	SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
	/** Parses the text; none gives a marshaller of the default markup without decorators. */
	SLATE_ARGUMENT(TSharedPtr<FRichTextLayoutMarshaller>, Marshaller)
	/** Named styles for a marshaller the widget makes itself. */
	SLATE_ARGUMENT(const ISlateStyle*, DecoratorStyleSet)
	SLATE_ARGUMENT(float, WrapTextAt)
	SLATE_ARGUMENT(bool, AutoWrapText)
	SLATE_ARGUMENT(ETextJustify::Type, Justification)
	SLATE_ARGUMENT(float, LineHeightPercentage)
	/** Makes the widget's text layout (called once, at construction). */
	SLATE_EVENT(FCreateSlateTextLayout, CreateSlateTextLayout)
	SLATE_END_ARGS()

	SRichTextBlock() = default;
	void Construct(const FArguments& InArgs);

	const FText& GetText() const { return BoundText; }
	void SetText(const FText& InText) { BoundText = InText; }
	const FTextBlockStyle& GetTextStyle() const { return TextStyle; }
	void SetTextStyle(const FTextBlockStyle& InTextStyle) { TextStyle = InTextStyle; }
	void SetDecoratorStyleSet(const ISlateStyle* NewDecoratorStyleSet);
	void SetWrapTextAt(float InWrapTextAt) { WrapTextAt = InWrapTextAt; }
	void SetAutoWrapText(bool bInAutoWrapText) { bAutoWrapText = bInAutoWrapText; }
	void SetJustification(ETextJustify::Type InJustification) { Justification = InJustification; }
	void SetLineHeightPercentage(float InLineHeightPercentage) { LineHeightPercentage = InLineHeightPercentage; }
	/** Parses the text again at the next prepass. */
	void Refresh();

	TSharedRef<FRichTextLayoutMarshaller> GetMarshaller() const { return Marshaller.ToSharedRef(); }
	const FSlateTextBlockLayout& GetTextBlockLayout() const { return *TextLayoutCache; }

	FChildren* GetChildren() override { return TextLayoutCache->GetChildren(); }

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	FText BoundText;
	FTextBlockStyle TextStyle;
	float WrapTextAt = 0.0f;
	bool bAutoWrapText = false;
	ETextJustify::Type Justification = ETextJustify::Left;
	float LineHeightPercentage = 1.0f;
	TSharedPtr<FRichTextLayoutMarshaller> Marshaller;
	TUniquePtr<FSlateTextBlockLayout> TextLayoutCache;
};
