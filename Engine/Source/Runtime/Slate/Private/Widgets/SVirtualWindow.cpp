/*
 * Paints a widget tree into an element list as a root of fixed Size, starting at layer 0 and scale
 * 1.
 */
#include "Widgets/SVirtualWindow.h"

#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

void SVirtualWindow::Construct(const FArguments& InArgs)
{
	Size = InArgs._Size;
	ChildSlot[InArgs._Content.Widget];
}

int32 SVirtualWindow::PaintWindow(double CurrentTime, float DeltaTime, FSlateWindowElementList& OutDrawElements,
								  const FWidgetStyle& InWidgetStyle)
{
	// Must come before Paint, since arranging children reads the desired sizes computed here.
	SlatePrepass(1.0f);
	const FGeometry WindowGeometry = FGeometry::MakeRoot(Size, FSlateLayoutTransform());
	const FSlateRect CullingRect(FVector2D::ZeroVector, Size);
	return Paint(FPaintArgs(nullptr, CurrentTime, DeltaTime), WindowGeometry, CullingRect, OutDrawElements, 0,
				 InWidgetStyle, true);
}
