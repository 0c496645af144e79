#include "KW_AnalogueStickHandler.h"

#include "Curves/CurveFloat.h"
#include "HAL/IConsoleManager.h"
#include "KW_HUD_Base.h"
#include "KW_StickDebugPanel.h"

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
constexpr float DegreesPerRadian = 57.2957764f;
constexpr float RadiansPerDegree = 0.0174532924f;

float Length(const FVector2D& V)
{
	return FMath::Sqrt(V.X * V.X + V.Y * V.Y);
}

FVector2D Normal(const FVector2D& V)
{
	const float SquaredLength = V.X * V.X + V.Y * V.Y;
	return SquaredLength <= 1e-8f ? FVector2D(0.0f, 0.0f) : V / FMath::Sqrt(SquaredLength);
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
		DebugPanel().DrawStickBox(RawSample);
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
		FKW_StickDebugPanel::RecordSamples(RawHistory, ShapedHistory, RawSample, StickInput);
		DebugPanel().DrawHistoriesAndOutput(RawHistory, ShapedHistory, StickInput);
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
	bDebugEnabled = FKW_StickDebugPanel::IsStickDebuggingOn();
	if (!bDebugEnabled)
	{
		return;
	}
	HudRef = Cast<AKW_HUD_Base>(FKW_StickDebugPanel::FindPlayerHud(this));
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
		DebugPanel().DrawDeadZones(InnerDeadzone, OuterDeadzone);
	}
}

void UKW_AnalogueStickHandler::ApplyIntensityCurve()
{
	if (bDebugEnabled)
	{
		DebugPanel().DrawIntensity(Length(StickInput), IntensityCurve);
	}
	StickInput = Normal(StickInput) * FKW_StickDebugPanel::EvaluateCurve(IntensityCurve, Length(StickInput));
}

void UKW_AnalogueStickHandler::ApplyAngleCurve()
{
	if (bDebugEnabled)
	{
		DebugPanel().DrawAngle(StickInput, AngleCurve);
	}
	const float Magnitude = Length(StickInput);
	if (Magnitude <= 0.001f)
	{
		return;
	}
	const float Theta = FMath::Atan2(StickInput.Y, StickInput.X) * DegreesPerRadian + 180.0f;
	const float Angle = FMath::UnwindRadians(FKW_StickDebugPanel::EvaluateCurve(AngleCurve, Theta) * RadiansPerDegree);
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

FKW_StickDebugPanel UKW_AnalogueStickHandler::DebugPanel() const
{
	return FKW_StickDebugPanel(*HudRef, DebugPos, DebugIndex, DebugSize);
}
