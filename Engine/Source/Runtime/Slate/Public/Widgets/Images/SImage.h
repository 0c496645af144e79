// SImage: draws a brush at its own size (the brush's image size), tinted by
// its colour and the brush's. The brush is not owned: it must outlive the
// widget or be replaced before it goes.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage) : _Image(nullptr), _ColorAndOpacity(FLinearColor::White) {}
	/** The brush to draw; none draws nothing and takes no room. */
	SLATE_ARGUMENT(const FSlateBrush*, Image)
	SLATE_ARGUMENT(FSlateColor, ColorAndOpacity)
	SLATE_END_ARGS()

	SImage() = default;
	void Construct(const FArguments& InArgs);

	const FSlateBrush* GetImage() const { return Image; }
	void SetImage(const FSlateBrush* InImage) { Image = InImage; }
	const FSlateColor& GetColorAndOpacity() const { return ColorAndOpacity; }
	void SetColorAndOpacity(const FSlateColor& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	const FSlateBrush* Image = nullptr;
	FSlateColor ColorAndOpacity;
};
