// SVirtualWindow: a window that is not on screen, as the engine's, for
// drawing a widget tree off screen (loading screens, widget renderers). It
// holds one content at a fixed size and paints it from layer 0 with a root
// geometry of that size; SetColorAndOpacity tints everything it holds.
// Left out: the real window's title bar, border, activation and OS window.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FSlateWindowElementList;
class FWidgetStyle;

class SLATE_API SVirtualWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVirtualWindow) : _Size(FVector2D(100.0f, 100.0f)) {}
	/** Size in Slate units. */
	SLATE_ARGUMENT(FVector2D, Size)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SVirtualWindow() = default;
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	void Resize(const FVector2D& InSize) { Size = InSize; }
	const FVector2D& GetSizeInScreen() const { return Size; }

	/**
	 * Lays out and paints the window at layout scale 1 into OutDrawElements,
	 * with the application clock at CurrentTime; returns the highest layer.
	 */
	int32 PaintWindow(double CurrentTime, float DeltaTime, FSlateWindowElementList& OutDrawElements,
					  const FWidgetStyle& InWidgetStyle);

private:
	FVector2D Size = FVector2D(100.0f, 100.0f);
};
