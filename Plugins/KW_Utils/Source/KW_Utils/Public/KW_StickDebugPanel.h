#pragma once

#include "CoreMinimal.h"

class AHUD;
class AKW_HUD_Base;
class UCurveFloat;
class UObject;

/**
 * The debug panel the analogue-stick handlers draw into a HUD's debug queues
 * while kw.EnableStickDebugging is on: the stick box, the dead zones, the
 * intensity and angle curves with markers, the input histories and the
 * output dot. A stick vector v is drawn at Centre + Size x v (screen Y grows
 * downwards); lines have thickness 0. The studio's handler and the game's
 * draw the same panel.
 */
class KW_UTILS_API FKW_StickDebugPanel
{
public:
	/** The most samples a history keeps. */
	static constexpr int32 HistoryLength = 60;

	/** Whether kw.EnableStickDebugging exists and reads true; looked up at every call. */
	static bool IsStickDebuggingOn();

	/** A response curve, or the identity when there is none. */
	static float EvaluateCurve(const UCurveFloat* Curve, float In);

	/** The HUD of player 0 of the context's world, or null. */
	static AHUD* FindPlayerHud(const UObject* WorldContextObject);

	/** The panel of handler slot DebugIndex, DebugSize pixels either side of its centre. */
	FKW_StickDebugPanel(AKW_HUD_Base& InHud, const FVector2D& DebugPos, int32 DebugIndex, float DebugSize);

	/** The box, the unit circle, the centre mark and the raw input dot. */
	void DrawStickBox(const FVector2D& RawStick);
	void DrawDeadZones(float InnerDeadzone, float OuterDeadzone);
	/** The marker at Magnitude and the plot of Curve over [0, 1]. */
	void DrawIntensity(float Magnitude, const UCurveFloat* Curve);
	/** The angle box, the marker at Stick's angle and the plot of Curve over [0, 360] degrees. */
	void DrawAngle(const FVector2D& Stick, const UCurveFloat* Curve);

	/** Puts both samples at the front of their histories, each kept to HistoryLength entries. */
	static void RecordSamples(TArray<FVector2D>& RawHistory, TArray<FVector2D>& ShapedHistory, const FVector2D& Raw,
							  const FVector2D& Shaped);

	/** The end of a processed frame: both histories, then the output dot at Shaped. */
	void DrawHistoriesAndOutput(const TArray<FVector2D>& RawHistory, const TArray<FVector2D>& ShapedHistory,
								const FVector2D& Shaped);

	const FVector2D& GetCentre() const { return Centre; }

private:
	/** Puts Sample at the front of History and drops the oldest past HistoryLength. */
	static void RecordHistory(TArray<FVector2D>& History, const FVector2D& Sample);
	/** A polyline through the samples, newest to oldest. */
	void DrawHistory(const TArray<FVector2D>& History, const FLinearColor& Color);
	FVector2D PanelPoint(const FVector2D& Stick) const { return Centre + Stick * Size; }
	void QueueLine(float StartX, float StartY, float EndX, float EndY, const FLinearColor& Color);
	void QueueRect(float X, float Y, float Width, float Height, const FLinearColor& Color);
	/** 50 lines tracing Shape(Curve, t) over t in [0, 1] in the box at Left, Top (value 1 at the top). */
	void QueueCurvePlot(float (*Shape)(const UCurveFloat*, float), const UCurveFloat* Curve, float Left, float Top,
						float Width, float Height);

	AKW_HUD_Base& Hud;
	FVector2D Centre;
	float Size;
};
