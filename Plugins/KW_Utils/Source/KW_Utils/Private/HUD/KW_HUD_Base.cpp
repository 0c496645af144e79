/*
 * Collects debug shapes during a frame and draws them in DrawHUD, which empties the queues again.
 * AddDebugCircle turns a circle into line segments in DebugLines, so circles need no queue of
 * their own. Anything that should stay on screen must be queued again for every frame.
 */
#include "KW_HUD_Base.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"

IMPLEMENT_UCLASS(AKW_HUD_Base, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Property(TEXT("DebugFont"), &AKW_HUD_Base::DebugFont, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// Draws every element of Queue, then empties it; the capacity becomes
// exactly the number drawn, so a steady load per frame never reallocates.
template <typename ElementType, typename FunctionType>
void DrawAndEmpty(TArray<ElementType>& Queue, FunctionType&& Draw)
{
	for (const ElementType& Element : Queue)
	{
		Draw(Element);
	}
	Queue.Empty(Queue.Num());
}
} // namespace

AKW_HUD_Base::~AKW_HUD_Base() = default;

void AKW_HUD_Base::AddDebugCircle(FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color)
{
	// Rejects zero, which would divide by zero in Step, and negative counts.
	if (Segments < 1)
	{
		return;
	}
	const float Step = 1.0f / static_cast<float>(Segments);
	const auto PointAt = [&](int32 Index)
	{
		// Index 0 lies at Center.Y + Radius. With 4 segments, index 1 gives an angle of PI / 2 and
		// so the point at Center.X + Radius; index 4 comes back to the start and closes the
		// circle.
		const float Angle = 2.0f * (static_cast<float>(Index) * Step * PI);
		return FVector2D(Center.X + FMath::Sin(Angle) * Radius, Center.Y + FMath::Cos(Angle) * Radius);
	};
	DebugLines.Reserve(DebugLines.Num() + Segments);
	for (int32 Index = 1; Index <= Segments; ++Index)
	{
		const FVector2D Start = PointAt(Index - 1);
		const FVector2D End = PointAt(Index);
		DebugLines.Add(FKW_HUDDebugLine{static_cast<float>(Start.X), static_cast<float>(Start.Y),
										static_cast<float>(End.X), static_cast<float>(End.Y), Color, 0.0f});
	}
}

void AKW_HUD_Base::DrawHUD()
{
	Super::DrawHUD();
	// Without a canvas CanvasSize keeps its last value, while the queues below are still emptied.
	if (Canvas != nullptr)
	{
		CanvasSize = FVector2D(static_cast<float>(Canvas->SizeX), static_cast<float>(Canvas->SizeY));
	}
	// Later draws cover earlier ones, so texts end up above rectangles and rectangles above lines.
	DrawAndEmpty(DebugLines, [this](const FKW_HUDDebugLine& Line)
				 { DrawLine(Line.StartX, Line.StartY, Line.EndX, Line.EndY, Line.Color, Line.Thickness); });
	DrawAndEmpty(DebugRects, [this](const FKW_HUDDebugRect& Rect)
				 { DrawRect(Rect.Color, Rect.X, Rect.Y, Rect.Width, Rect.Height); });
	DrawAndEmpty(DebugTexts, [this](const FKW_HUDDebugText& Text)
				 { DrawText(Text.Text, Text.Color, Text.X, Text.Y, DebugFont, Text.Scale, false); });
}
