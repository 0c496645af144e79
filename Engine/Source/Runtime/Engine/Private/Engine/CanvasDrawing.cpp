/*
 * Queues canvas draws as items in call order, without drawing anything here. Kind tells which
 * fields an item has filled in; the others keep their defaults.
 */
#include "Engine/Canvas.h"

void UCanvas::K2_DrawBox(FVector2D ScreenPosition, FVector2D ScreenSize, float Thickness, FLinearColor RenderColor)
{
	FCanvasDrawItem& Item = DrawItems.AddDefaulted_GetRef();
	Item.Kind = FCanvasDrawItem::EKind::Box;
	Item.Position = ScreenPosition;
	Item.Extent = ScreenSize;
	Item.Thickness = Thickness;
	Item.Color = RenderColor;
}

void UCanvas::K2_DrawMaterial(UMaterialInterface* RenderMaterial, FVector2D ScreenPosition, FVector2D ScreenSize,
							  FVector2D CoordinatePosition, FVector2D CoordinateSize, float Rotation,
							  FVector2D PivotPoint)
{
	// Checked before the item is added, so a missing material leaves no half-filled entry in the
	// queue.
	if (RenderMaterial == nullptr)
	{
		return;
	}
	FCanvasDrawItem& Item = DrawItems.AddDefaulted_GetRef();
	Item.Kind = FCanvasDrawItem::EKind::Material;
	Item.Position = ScreenPosition;
	Item.Extent = ScreenSize;
	Item.Material = RenderMaterial;
	Item.CoordinatePosition = CoordinatePosition;
	Item.CoordinateSize = CoordinateSize;
	Item.Rotation = Rotation;
	Item.PivotPoint = PivotPoint;
}
