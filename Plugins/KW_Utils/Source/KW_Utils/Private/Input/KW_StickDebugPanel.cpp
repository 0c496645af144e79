/*
 * Builds a debug view of one stick by queuing circles, lines and rectangles on the HUD instead of
 * painting them itself. Everything is placed around Centre, with Size as half the width of the
 * square box. Histories belong to the caller, who records samples and passes the arrays back for
 * plotting. EvaluateCurve is also what the stick shaping code uses, so the plots follow the same
 * curve rule as the real input.
 */
#include "KW_StickDebugPanel.h"

#include "Curves/CurveFloat.h"
#include "HAL/IConsoleManager.h"
#include "GameFramework/PlayerController.h"
#include "KW_HUD_Base.h"
#include "Kismet/GameplayStatics.h"

namespace
{
const FLinearColor PanelBackground(0.0f, 0.0f, 0.0f, 0.4f);
const FLinearColor PlotMarker(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor PlotLine(0.8f, 0.8f, 0.8f, 1.0f);
const FLinearColor DeadZoneColor(0.08f, 0.0f, 0.0f, 0.2f);
const FLinearColor RawHistoryColor(0.0f, 0.15f, 0.02f, 0.2f);
const FLinearColor ShapedHistoryColor(0.2f, 0.05f, 0.02f, 0.2f);

constexpr float DegreesPerRadian = 57.2957764f;
// PlotSegments times PlotStep must stay 1, or the plots stop short of the right edge or run past
// it.
constexpr int32 PlotSegments = 50;
constexpr float PlotStep = 0.02f;
/** Vertical room per handler slot beyond the box itself. */
constexpr float SlotMargin = 66.0f;

float IntensityPlotValue(const UCurveFloat* Curve, float Alpha)
{
	return FKW_StickDebugPanel::EvaluateCurve(Curve, Alpha);
}

// Angle curves work in degrees on both axes, so the input is scaled up to 360 and the result back
// down. With no curve, 0.25 becomes 90 and returns as 0.25, a straight diagonal.
float AnglePlotValue(const UCurveFloat* Curve, float Alpha)
{
	return FKW_StickDebugPanel::EvaluateCurve(Curve, 360.0f * Alpha) / 360.0f;
}
} // namespace

// Looked up by name on each call; if the variable is not registered, debugging is off.
bool FKW_StickDebugPanel::IsStickDebuggingOn()
{
	const IConsoleVariable* const Variable =
		IConsoleManager::Get().FindConsoleVariable(TEXT("kw.EnableStickDebugging"));
	return Variable != nullptr && Variable->GetBool();
}

// A missing curve means identity: the input comes back unchanged.
float FKW_StickDebugPanel::EvaluateCurve(const UCurveFloat* Curve, float In)
{
	return Curve != nullptr ? Curve->GetFloatValue(In) : In;
}

// The newest sample sits at index 0 and the oldest at the end. One entry is dropped per insert,
// which is enough to hold the cap as long as samples are added only through here.
void FKW_StickDebugPanel::RecordHistory(TArray<FVector2D>& History, const FVector2D& Sample)
{
	History.Insert(Sample, 0);
	if (History.Num() > HistoryLength)
	{
		History.RemoveAt(History.Num() - 1);
	}
}

// Uses the first player only, and gives null when there is no such controller or it has no HUD.
AHUD* FKW_StickDebugPanel::FindPlayerHud(const UObject* WorldContextObject)
{
	const APlayerController* const Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	return Controller != nullptr ? Controller->GetHUD() : nullptr;
}

// DebugPos is the centre of slot 0, and later slots stack downwards. With DebugSize 100, each
// index moves the centre by 2 * (100 + 66) = 332 units.
FKW_StickDebugPanel::FKW_StickDebugPanel(AKW_HUD_Base& InHud, const FVector2D& DebugPos, int32 DebugIndex,
										 float DebugSize)
	: Hud(InHud), Centre(DebugPos.X, DebugPos.Y + float(DebugIndex) * 2.0f * (DebugSize + SlotMargin)), Size(DebugSize)
{
}

void FKW_StickDebugPanel::DrawStickBox(const FVector2D& RawStick)
{
	QueueRect(Centre.X - Size, Centre.Y - Size, 2.0f * Size, 2.0f * Size, PanelBackground);
	Hud.AddDebugCircle(Centre, Size, 20, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	Hud.AddDebugCircle(Centre, 2.0f, 20, FLinearColor(1.0f, 1.0f, 1.0f, 0.2f));
	Hud.AddDebugCircle(PanelPoint(RawStick), 2.0f, 7, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

void FKW_StickDebugPanel::DrawDeadZones(float InnerDeadzone, float OuterDeadzone)
{
	Hud.AddDebugCircle(Centre, Size * OuterDeadzone, 20, DeadZoneColor);
	Hud.AddDebugCircle(Centre, Size * InnerDeadzone, 20, DeadZoneColor);
}

void FKW_StickDebugPanel::DrawIntensity(float Magnitude, const UCurveFloat* Curve)
{
	// Magnitude 0 lands on the left edge and 1 on the right; with Size 100, 0.25 lies 50 units
	// left of the centre. Larger values are not clamped and fall outside the box.
	const float X = Centre.X - Size + 2.0f * Size * Magnitude;
	QueueLine(X, Centre.Y - Size, X, Centre.Y + Size, PlotMarker);
	QueueCurvePlot(&IntensityPlotValue, Curve, Centre.X - Size, Centre.Y - Size, 2.0f * Size, 2.0f * Size);
}

void FKW_StickDebugPanel::DrawAngle(const FVector2D& Stick, const UCurveFloat* Curve)
{
	// A strip 0.6 * Size high whose lower edge lies about 0.07 * Size above the stick box, so the
	// two do not overlap.
	QueueRect(Centre.X - Size, Centre.Y - 0.6663f * Size - Size, 2.0f * Size, 0.6f * Size, PanelBackground);
	const float Phi = FMath::Atan2(Stick.Y, Stick.X) * DegreesPerRadian;
	// Maps -180 to 180 degrees onto the strip from left to right. Stick (1, 0) has angle 0 and
	// marks the middle; (0, 1) has 90 and marks three quarters. This matches the half-circle shift
	// that ApplyAngleCurve adds before reading the curve.
	const float X = Centre.X - Size + 2.0f * Size * (Phi / 360.0f + 0.5f);
	const float Top = Centre.Y - 2.0f * Size + 0.333f * Size;
	QueueLine(X, Top, X, Top + 0.6f * Size, PlotMarker);
	QueueCurvePlot(&AnglePlotValue, Curve, Centre.X - Size, Centre.Y - 1.66f * Size, 2.0f * Size, 0.6f * Size);
}

void FKW_StickDebugPanel::DrawHistory(const TArray<FVector2D>& History, const FLinearColor& Color)
{
	// Starts at 1 because each point is joined to its newer neighbour, so fewer than two samples
	// draw nothing.
	for (int32 Index = 1; Index < History.Num(); ++Index)
	{
		const FVector2D From = PanelPoint(History[Index]);
		const FVector2D To = PanelPoint(History[Index - 1]);
		QueueLine(From.X, From.Y, To.X, To.Y, Color);
	}
}

void FKW_StickDebugPanel::RecordSamples(TArray<FVector2D>& RawHistory, TArray<FVector2D>& ShapedHistory,
										const FVector2D& Raw, const FVector2D& Shaped)
{
	RecordHistory(RawHistory, Raw);
	RecordHistory(ShapedHistory, Shaped);
}

void FKW_StickDebugPanel::DrawHistoriesAndOutput(const TArray<FVector2D>& RawHistory,
												 const TArray<FVector2D>& ShapedHistory, const FVector2D& Shaped)
{
	DrawHistory(RawHistory, RawHistoryColor);
	DrawHistory(ShapedHistory, ShapedHistoryColor);
	Hud.AddDebugCircle(PanelPoint(Shaped), 3.0f, 7, FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
}

void FKW_StickDebugPanel::QueueLine(float StartX, float StartY, float EndX, float EndY, const FLinearColor& Color)
{
	Hud.DebugLines.Add(FKW_HUDDebugLine{StartX, StartY, EndX, EndY, Color, 0.0f});
}

void FKW_StickDebugPanel::QueueRect(float X, float Y, float Width, float Height, const FLinearColor& Color)
{
	Hud.DebugRects.Add(FKW_HUDDebugRect{X, Y, Width, Height, Color});
}

// Shape receives 0 to 1 across the width and is expected to return 0 to 1. Results outside that
// range are drawn outside the rectangle, since nothing clips them.
void FKW_StickDebugPanel::QueueCurvePlot(float (*Shape)(const UCurveFloat*, float), const UCurveFloat* Curve,
										 float Left, float Top, float Width, float Height)
{
	for (int32 Segment = 1; Segment <= PlotSegments; ++Segment)
	{
		const float A = float(Segment - 1) * PlotStep;
		const float B = float(Segment) * PlotStep;
		// Screen Y grows downwards, so one minus the value puts 0 at the bottom and 1 at the top.
		QueueLine(Left + Width * A, Top + Height * (1.0f - Shape(Curve, A)), Left + Width * B,
				  Top + Height * (1.0f - Shape(Curve, B)), PlotLine);
	}
}
