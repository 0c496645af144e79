/*
 * Draws one brush as a box filling the widget's geometry and asks for the brush's own size as the
 * desired size. Without a brush it takes no room and draws nothing.
 */
#include "Widgets/Images/SImage.h"

#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

int32 SImage::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
					  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
					  bool bParentEnabled) const
{
	if (Image == nullptr)
	{
		return LayerId;
	}
	const ESlateDrawEffect DrawEffects =
		ShouldBeEnabled(bParentEnabled) ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	// The three colours multiply per channel, so alphas of 1, 0.5 and 0.5 draw at 0.25.
	const FLinearColor FinalColorAndOpacity =
		InWidgetStyle.GetColorAndOpacityTint() * ColorAndOpacity.GetColor(InWidgetStyle) * Image->TintColor;
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Image, DrawEffects,
							   FinalColorAndOpacity);
	// A single element uses just the layer it was given.
	return LayerId;
}

FVector2D SImage::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return Image != nullptr ? Image->ImageSize : FVector2D::ZeroVector;
}
