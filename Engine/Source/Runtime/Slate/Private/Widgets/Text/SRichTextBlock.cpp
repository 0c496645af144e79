/*
 * A text widget that hands measuring, painting and arranging to TextLayoutCache.
 * ComputeDesiredSize passes in the current text and settings, which is where new text reaches the
 * layout; OnPaint then draws from the same cache. The marshaller that parses the markup is shared
 * between the widget and the cache.
 */
#include "Widgets/Text/SRichTextBlock.h"

#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Layout/ArrangedChildren.h"

void SRichTextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	// The style is copied, so the caller's object is not needed after construction.
	TextStyle = InArgs._TextStyle != nullptr ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	WrapTextAt = InArgs._WrapTextAt;
	bAutoWrapText = InArgs._AutoWrapText;
	Justification = InArgs._Justification;
	LineHeightPercentage = InArgs._LineHeightPercentage;
	Marshaller = InArgs._Marshaller.IsValid()
					 ? InArgs._Marshaller
					 : TSharedPtr<FRichTextLayoutMarshaller>(FRichTextLayoutMarshaller::Create(
						   nullptr, nullptr, TArray<TSharedRef<ITextDecorator>>(), InArgs._DecoratorStyleSet));
	// Created last because it takes the style and the marshaller set above; ToSharedRef needs a
	// valid pointer.
	TextLayoutCache =
		MakeUnique<FSlateTextBlockLayout>(this, TextStyle, Marshaller.ToSharedRef(), InArgs._CreateSlateTextLayout);
}

void SRichTextBlock::SetDecoratorStyleSet(const ISlateStyle* NewDecoratorStyleSet)
{
	// The cache holds this same marshaller, so the new style set applies to its later parses.
	Marshaller->SetDecoratorStyleSet(NewDecoratorStyleSet);
}

void SRichTextBlock::Refresh()
{
	// Marks the content without parsing it here.
	TextLayoutCache->DirtyContent();
}

int32 SRichTextBlock::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry,
							  const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
							  const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const int32 LastLayer = TextLayoutCache->OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId,
													 InWidgetStyle, ShouldBeEnabled(bParentEnabled));
	// Keeps the result from dropping below the layer this widget was given.
	return FMath::Max(LastLayer, LayerId);
}

FVector2D SRichTextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const FSlateTextBlockLayout::FWidgetArgs WidgetArgs{BoundText, WrapTextAt, bAutoWrapText, Justification,
														LineHeightPercentage};
	return TextLayoutCache->ComputeDesiredSize(WidgetArgs, LayoutScaleMultiplier, TextStyle);
}

void SRichTextBlock::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	TextLayoutCache->ArrangeChildren(AllottedGeometry, ArrangedChildren);
}
