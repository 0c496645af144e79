#include "KW_HUD_Base.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"

IMPLEMENT_UCLASS(AKW_HUD_Base, "/Script/KW_Utils")
{
	Builder.Property(TEXT("DebugFont"), &AKW_HUD_Base::DebugFont, CPF_Edit | CPF_BlueprintVisible);
}

void AKW_HUD_Base::AddDebugCircle(FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color)
{
	if (Segments < 1)
	{
		return;
	}
	const float Step = 1.0f / float(Segments);
	for (int32 Index = 1; Index <= Segments; ++Index)
	{
		const float From = float(Index - 1) * Step * PI * 2.0f;
		const float To = float(Index) * Step * PI * 2.0f;
		DebugLines.Add(FKW_HUDDebugLine{Center.X + FMath::Sin(From) * Radius, Center.Y + FMath::Cos(From) * Radius,
										Center.X + FMath::Sin(To) * Radius, Center.Y + FMath::Cos(To) * Radius, Color,
										0.0f});
	}
}

void AKW_HUD_Base::DrawHUD()
{
	Super::DrawHUD();
	CanvasSize = FVector2D(float(Canvas->SizeX), float(Canvas->SizeY));
	for (const FKW_HUDDebugLine& Line : DebugLines)
	{
		DrawLine(Line.StartX, Line.StartY, Line.EndX, Line.EndY, Line.Color, Line.Thickness);
	}
	DebugLines.Empty();
	for (const FKW_HUDDebugRect& Rect : DebugRects)
	{
		DrawRect(Rect.Color, Rect.X, Rect.Y, Rect.Width, Rect.Height);
	}
	DebugRects.Empty();
	for (const FKW_HUDDebugText& Text : DebugTexts)
	{
		DrawText(Text.Text, Text.Color, Text.X, Text.Y, DebugFont, Text.Scale, false);
	}
	DebugTexts.Empty();
}
