/*
 * Lets a HUD draw lines, rectangles and text on a canvas that records them as items instead of
 * painting them. PostRender lends the canvas to the HUD, DrawHUD raises a Blueprint event with the
 * canvas size, and script can then call the Draw methods, which add to DrawItems. Init sets the
 * size and empties the list for a new round of drawing.
 */
#include "GameFramework/HUD.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(AHUD, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_NotPlaceable | CLASS_Transient);
	Builder.Function(TEXT("DrawLine"), &AHUD::DrawLine, FUNC_BlueprintCallable,
					 {TEXT("StartScreenX"), TEXT("StartScreenY"), TEXT("EndScreenX"), TEXT("EndScreenY"),
					  TEXT("LineColor"), TEXT("LineThickness")});
	Builder.Function(TEXT("DrawRect"), &AHUD::DrawRect, FUNC_BlueprintCallable,
					 {TEXT("RectColor"), TEXT("ScreenX"), TEXT("ScreenY"), TEXT("ScreenW"), TEXT("ScreenH")});
	Builder.Function(TEXT("DrawText"), &AHUD::DrawText, FUNC_BlueprintCallable,
					 {TEXT("Text"), TEXT("TextColor"), TEXT("ScreenX"), TEXT("ScreenY"), TEXT("Font"), TEXT("Scale"),
					  TEXT("bScalePosition")});
	Builder.Function(TEXT("GetOwningPlayerController"), &AHUD::GetOwningPlayerController, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ShowHUD"), &AHUD::ShowHUD, FUNC_BlueprintCallable);
	Builder.Property(TEXT("PlayerOwner"), &AHUD::PlayerOwner);
	Builder.Property(TEXT("bShowHUD"), &AHUD::bShowHUD, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Canvas"), &AHUD::Canvas);
	// There is no native body: ReceiveDrawHUD finds the event by this name, so the two strings
	// must match.
	Builder.Event<void(int32, int32)>(TEXT("ReceiveDrawHUD"), FUNC_BlueprintImplementableEvent,
									  {TEXT("SizeX"), TEXT("SizeY")});
}

AHUD::AHUD()
{
	// Hides the actor itself. Whether the HUD draws depends on bShowHUD, a separate flag.
	bHidden = true;
}

void AHUD::PostRender(UCanvas* InCanvas)
{
	Canvas = InCanvas;
	if (bShowHUD && Canvas != nullptr)
	{
		DrawHUD();
	}
	// The canvas is borrowed for this call alone. Clearing it makes later Draw calls do nothing
	// instead of using a stale pointer.
	Canvas = nullptr;
}

void AHUD::DrawHUD()
{
	// Canvas must be set by now; PostRender tests it before calling.
	ReceiveDrawHUD(Canvas->SizeX, Canvas->SizeY);
}

void AHUD::DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, FLinearColor LineColor,
					float LineThickness)
{
	if (Canvas != nullptr)
	{
		// K2_DrawLine takes thickness before colour, the reverse of this method.
		Canvas->K2_DrawLine(FVector2D(StartScreenX, StartScreenY), FVector2D(EndScreenX, EndScreenY), LineThickness,
							LineColor);
	}
}

void AHUD::DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH)
{
	if (Canvas != nullptr)
	{
		Canvas->DrawRect(RectColor, ScreenX, ScreenY, ScreenW, ScreenH);
	}
}

void AHUD::DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY, UFont* Font, float Scale,
					bool bScalePosition)
{
	if (Canvas == nullptr)
	{
		return;
	}
	// Scale sizes the text in either case, and the position just on request: X 100 with Scale 2
	// lands at 200 if bScalePosition is set, otherwise at 100.
	const float PositionScale = bScalePosition ? Scale : 1.0f;
	Canvas->DrawText(Font, Text, TextColor, ScreenX * PositionScale, ScreenY * PositionScale, Scale);
}

void AHUD::ReceiveDrawHUD(int32 SizeX, int32 SizeY)
{
	static const FName NAME_ReceiveDrawHUD(TEXT("ReceiveDrawHUD"));
	ProcessImplementableEvent<void, int32, int32>(this, NAME_ReceiveDrawHUD, SizeX, SizeY);
}

IMPLEMENT_UCLASS(UCanvas, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
	Builder.Property(TEXT("SizeX"), &UCanvas::SizeX, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SizeY"), &UCanvas::SizeY, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

void UCanvas::Init(int32 InSizeX, int32 InSizeY)
{
	SizeX = InSizeX;
	SizeY = InSizeY;
	DrawItems.Reset();
}

void UCanvas::K2_DrawLine(FVector2D ScreenPositionA, FVector2D ScreenPositionB, float Thickness,
						  FLinearColor RenderColor)
{
	// The reference points into DrawItems, so fill it before another item is added; growth may
	// move the elements.
	FCanvasDrawItem& Item = DrawItems.AddDefaulted_GetRef();
	Item.Kind = FCanvasDrawItem::EKind::Line;
	Item.Position = ScreenPositionA;
	// For a line Extent holds the end point, not a size: a line from (10, 10) to (50, 10) stores
	// (50, 10).
	Item.Extent = ScreenPositionB;
	Item.Thickness = Thickness;
	Item.Color = RenderColor;
}

void UCanvas::DrawRect(FLinearColor Color, float X, float Y, float Width, float Height)
{
	FCanvasDrawItem& Item = DrawItems.AddDefaulted_GetRef();
	Item.Kind = FCanvasDrawItem::EKind::Rect;
	Item.Position = FVector2D(X, Y);
	// For a rectangle Extent is width and height, so a reader of the list must look at Kind first.
	Item.Extent = FVector2D(Width, Height);
	Item.Color = Color;
}

void UCanvas::DrawText(UFont* InFont, const FString& Text, FLinearColor Color, float X, float Y, float Scale)
{
	// Text sets neither Extent nor Thickness, so both keep their defaults.
	FCanvasDrawItem& Item = DrawItems.AddDefaulted_GetRef();
	Item.Kind = FCanvasDrawItem::EKind::Text;
	Item.Position = FVector2D(X, Y);
	Item.Text = Text;
	Item.Color = Color;
	Item.Font = InFont;
	Item.Scale = Scale;
}

IMPLEMENT_UCLASS(UFont, "/Script/Engine") {}
