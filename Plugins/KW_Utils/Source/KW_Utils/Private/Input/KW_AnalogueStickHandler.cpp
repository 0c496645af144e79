#include "KW_AnalogueStickHandler.h"

#include "Curves/CurveFloat.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "KW_HUD_Base.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UKW_AnalogueStickHandler, "/Script/KW_Utils")
{
	using ThisClass = UKW_AnalogueStickHandler;
	Builder.Property(TEXT("Output"), &ThisClass::Output, CPF_Edit | CPF_BlueprintAssignable);
	Builder.Property(TEXT("bInternalYFlip"), &ThisClass::bInternalYFlip, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("InnerDeadzone"), &ThisClass::InnerDeadzone, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OuterDeadzone"), &ThisClass::OuterDeadzone, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("IntensityCurve"), &ThisClass::IntensityCurve, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AngleCurve"), &ThisClass::AngleCurve, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AccelerationCurve"), &ThisClass::AccelerationCurve, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bEnableAcceleration"), &ThisClass::bEnableAcceleration, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MinAccelerationSpeed"), &ThisClass::MinAccelerationSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxAccelerationSpeed"), &ThisClass::MaxAccelerationSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bDisableTuning"), &ThisClass::bDisableTuning, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DebugSize"), &ThisClass::DebugSize, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DebugPos"), &ThisClass::DebugPos, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DebugIndex"), &ThisClass::DebugIndex, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HudRef"), &ThisClass::HudRef);
}

namespace
{
const FLinearColor PanelBackground(0.0f, 0.0f, 0.0f, 0.4f);
const FLinearColor PlotMarker(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor PlotLine(0.8f, 0.8f, 0.8f, 1.0f);
const FLinearColor DeadZoneColor(0.08f, 0.0f, 0.0f, 0.2f);
const FLinearColor RawHistoryColor(0.0f, 0.15f, 0.02f, 0.2f);
const FLinearColor ShapedHistoryColor(0.2f, 0.05f, 0.02f, 0.2f);

constexpr float DegreesPerRadian = 57.2957764f;
constexpr float RadiansPerDegree = 0.0174532924f;
constexpr int32 PlotSegments = 50;
constexpr float PlotStep = 0.02f;

float Length(const FVector2D& V)
{
	return FMath::Sqrt(V.X * V.X + V.Y * V.Y);
}

FVector2D Normal(const FVector2D& V)
{
	const float SquaredLength = V.X * V.X + V.Y * V.Y;
	return SquaredLength <= 1e-8f ? FVector2D(0.0f, 0.0f) : V / FMath::Sqrt(SquaredLength);
}

// An unassigned response curve is the identity.
float EvalResponse(const UCurveFloat* Curve, float In)
{
	return Curve != nullptr ? Curve->GetFloatValue(In) : In;
}

// Plot values, 1 at the top of the plot box.
float IntensityPlotValue(const UCurveFloat* Curve, float Alpha)
{
	return EvalResponse(Curve, Alpha);
}

float AnglePlotValue(const UCurveFloat* Curve, float Alpha)
{
	return EvalResponse(Curve, 360.0f * Alpha) / 360.0f;
}

bool IsStickDebuggingOn()
{
	const IConsoleVariable* const Variable =
		IConsoleManager::Get().FindConsoleVariable(TEXT("kw.EnableStickDebugging"));
	return Variable != nullptr && Variable->GetBool();
}
} // namespace

UKW_AnalogueStickHandler::UKW_AnalogueStickHandler()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UKW_AnalogueStickHandler::BeginPlay()
{
	Super::BeginPlay();
}

void UKW_AnalogueStickHandler::TickComponent(float DeltaTime, ELevelTick TickType,
											 FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	LastDeltaTime = DeltaTime;
}

void UKW_AnalogueStickHandler::ProcessInput()
{
	if (bDisableTuning)
	{
		Output.Broadcast(StickInput);
		StickInput = FVector2D(0.0f, 0.0f);
		return;
	}
	if (bInternalYFlip)
	{
		StickInput.Y = -StickInput.Y;
	}
	UpdateDebugTarget();
	RawSample = StickInput;
	if (bDebugEnabled)
	{
		DrawStickBox();
	}
	StickInput = Normal(StickInput) * FMath::Min(FMath::Max(Length(StickInput), 0.0f), 1.0f);
	ApplyDeadZones();
	ApplyIntensityCurve();
	ApplyAngleCurve();
	if (bEnableAcceleration)
	{
		ApplyAcceleration();
	}
	if (bDebugEnabled)
	{
		RecordHistories();
		DrawHistory(RawHistory, RawHistoryColor);
		DrawHistory(ShapedHistory, ShapedHistoryColor);
		QueueCircle(PanelPoint(StickInput), 3.0f, 7, FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	}
	if (bInternalYFlip)
	{
		StickInput.Y = -StickInput.Y;
	}
	Output.Broadcast(StickInput);
	StickInput = FVector2D(0.0f, 0.0f);
}

void UKW_AnalogueStickHandler::UpdateDebugTarget()
{
	bDebugEnabled = IsStickDebuggingOn();
	if (!bDebugEnabled)
	{
		return;
	}
	const APlayerController* const Controller = UGameplayStatics::GetPlayerController(this, 0);
	HudRef = Controller != nullptr ? Cast<AKW_HUD_Base>(Controller->GetHUD()) : nullptr;
	bDebugEnabled = HudRef != nullptr;
}

void UKW_AnalogueStickHandler::ApplyDeadZones()
{
	const float Magnitude = Length(StickInput);
	if (Magnitude < InnerDeadzone)
	{
		StickInput = FVector2D(0.0f, 0.0f);
		return;
	}
	const float Span = OuterDeadzone - InnerDeadzone;
	const float Scaled = FMath::Abs(Span) <= 1e-8f ? (Magnitude >= OuterDeadzone ? 1.0f : 0.0f)
												   : FMath::Clamp((Magnitude - InnerDeadzone) / Span, 0.0f, 1.0f);
	StickInput = Normal(StickInput) * Scaled;
	if (bDebugEnabled)
	{
		QueueCircle(PanelCentre(), DebugSize * OuterDeadzone, 20, DeadZoneColor);
		QueueCircle(PanelCentre(), DebugSize * InnerDeadzone, 20, DeadZoneColor);
	}
}

void UKW_AnalogueStickHandler::ApplyIntensityCurve()
{
	if (bDebugEnabled)
	{
		const FVector2D C = PanelCentre();
		const float S = DebugSize;
		const float X = C.X - S + 2.0f * S * Length(StickInput);
		QueueLine(X, C.Y - S, X, C.Y + S, PlotMarker);
		QueueCurvePlot(&IntensityPlotValue, IntensityCurve, C.X - S, C.Y - S, 2.0f * S, 2.0f * S);
	}
	StickInput = Normal(StickInput) * EvalResponse(IntensityCurve, Length(StickInput));
}

void UKW_AnalogueStickHandler::ApplyAngleCurve()
{
	if (bDebugEnabled)
	{
		const FVector2D C = PanelCentre();
		const float S = DebugSize;
		QueueRect(C.X - S, C.Y - 0.6663f * S - S, 2.0f * S, 0.6f * S, PanelBackground);
		const float Phi = FMath::Atan2(StickInput.Y, StickInput.X) * DegreesPerRadian;
		const float X = C.X - S + 2.0f * S * (Phi / 360.0f + 0.5f);
		const float Top = C.Y - 2.0f * S + 0.333f * S;
		QueueLine(X, Top, X, Top + 0.6f * S, PlotMarker);
		QueueCurvePlot(&AnglePlotValue, AngleCurve, C.X - S, C.Y - 1.66f * S, 2.0f * S, 0.6f * S);
	}
	const float Magnitude = Length(StickInput);
	if (Magnitude <= 0.001f)
	{
		return;
	}
	const float Theta = FMath::Atan2(StickInput.Y, StickInput.X) * DegreesPerRadian + 180.0f;
	const float Angle = FMath::UnwindRadians(EvalResponse(AngleCurve, Theta) * RadiansPerDegree);
	float Sine = 0.0f;
	float Cosine = 0.0f;
	FMath::SinCos(&Sine, &Cosine, Angle);
	StickInput = FVector2D(-Cosine * Magnitude, -Sine * Magnitude);
}

void UKW_AnalogueStickHandler::ApplyAcceleration()
{
	const bool bFullTilt = Length(StickInput) > 0.99f;
	const float Target = bFullTilt ? 1.0f : 0.0f;
	const float Speed = bFullTilt ? MinAccelerationSpeed : MaxAccelerationSpeed;
	AccelerationAlpha = FMath::FInterpConstantTo(AccelerationAlpha, Target, LastDeltaTime, Speed);
	const float Gain = AccelerationCurve != nullptr ? AccelerationCurve->GetFloatValue(AccelerationAlpha) : 1.0f;
	StickInput *= Gain;
}

void UKW_AnalogueStickHandler::RecordHistories()
{
	RawHistory.Insert(RawSample, 0);
	ShapedHistory.Insert(StickInput, 0);
	for (TArray<FVector2D>* History : {&RawHistory, &ShapedHistory})
	{
		if (History->Num() > HistoryLength)
		{
			History->RemoveAt(History->Num() - 1);
		}
	}
}

void UKW_AnalogueStickHandler::DrawStickBox()
{
	const FVector2D C = PanelCentre();
	const float S = DebugSize;
	QueueRect(C.X - S, C.Y - S, 2.0f * S, 2.0f * S, PanelBackground);
	QueueCircle(C, S, 20, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	QueueCircle(C, 2.0f, 20, FLinearColor(1.0f, 1.0f, 1.0f, 0.2f));
	QueueCircle(PanelPoint(RawSample), 2.0f, 7, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

void UKW_AnalogueStickHandler::DrawHistory(const TArray<FVector2D>& History, const FLinearColor& Color)
{
	for (int32 Index = 1; Index < History.Num(); ++Index)
	{
		const FVector2D From = PanelPoint(History[Index]);
		const FVector2D To = PanelPoint(History[Index - 1]);
		QueueLine(From.X, From.Y, To.X, To.Y, Color);
	}
}

FVector2D UKW_AnalogueStickHandler::PanelCentre() const
{
	return FVector2D(DebugPos.X, DebugPos.Y + float(DebugIndex) * 2.0f * (DebugSize + 66.0f));
}

FVector2D UKW_AnalogueStickHandler::PanelPoint(const FVector2D& Stick) const
{
	return PanelCentre() + Stick * DebugSize;
}

void UKW_AnalogueStickHandler::QueueLine(float StartX, float StartY, float EndX, float EndY, const FLinearColor& Color)
{
	HudRef->DebugLines.Add(FKW_HUDDebugLine{StartX, StartY, EndX, EndY, Color, 0.0f});
}

void UKW_AnalogueStickHandler::QueueRect(float X, float Y, float Width, float Height, const FLinearColor& Color)
{
	HudRef->DebugRects.Add(FKW_HUDDebugRect{X, Y, Width, Height, Color});
}

void UKW_AnalogueStickHandler::QueueCircle(const FVector2D& Centre, float Radius, int32 Segments,
										   const FLinearColor& Color)
{
	HudRef->AddDebugCircle(Centre, Radius, Segments, Color);
}

void UKW_AnalogueStickHandler::QueueCurvePlot(float (*Shape)(const UCurveFloat*, float), const UCurveFloat* Curve,
											  float Left, float Top, float Width, float Height)
{
	for (int32 Segment = 1; Segment <= PlotSegments; ++Segment)
	{
		const float A = float(Segment - 1) * PlotStep;
		const float B = float(Segment) * PlotStep;
		QueueLine(Left + Width * A, Top + Height * (1.0f - Shape(Curve, A)), Left + Width * B,
				  Top + Height * (1.0f - Shape(Curve, B)), PlotLine);
	}
}
