#include "Input/AnalogueStickHandler.h"

#include "Core/HV_HUD_Base.h"
#include "Curves/CurveFloat.h"
#include "KW_StickDebugPanel.h"

IMPLEMENT_UCLASS(UAnalogueStickHandler, "/Script/Wrenhollow")
{
	using ThisClass = UAnalogueStickHandler;
	constexpr EPropertyFlags Tunable = CPF_Edit | CPF_BlueprintVisible;
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("Output"), &ThisClass::Output, CPF_Edit | CPF_BlueprintAssignable);
	Builder.Property(TEXT("bInternalYFlip"), &ThisClass::bInternalYFlip, Tunable);
	Builder.Property(TEXT("InnerDeadzone"), &ThisClass::InnerDeadzone, Tunable);
	Builder.Property(TEXT("OuterDeadzone"), &ThisClass::OuterDeadzone, Tunable);
	Builder.Property(TEXT("IntensityCurve"), &ThisClass::IntensityCurve, Tunable);
	Builder.Property(TEXT("AngleCurve"), &ThisClass::AngleCurve, Tunable);
	Builder.Property(TEXT("AccelerationCurve"), &ThisClass::AccelerationCurve, Tunable);
	Builder.Property(TEXT("bEnableAcceleration"), &ThisClass::bEnableAcceleration, Tunable);
	Builder.Property(TEXT("AccelerationFadeDownRate"), &ThisClass::AccelerationFadeDownRate, Tunable);
	Builder.Property(TEXT("AccelerationFadeUpRate"), &ThisClass::AccelerationFadeUpRate, Tunable);
	Builder.Property(TEXT("AccelerationMin"), &ThisClass::AccelerationMin, Tunable);
	Builder.Property(TEXT("AccelerationMax"), &ThisClass::AccelerationMax, Tunable);
	Builder.Property(TEXT("AccelerationStrength"), &ThisClass::AccelerationStrength, Tunable);
	Builder.Property(TEXT("bDisableTuning"), &ThisClass::bDisableTuning, Tunable);
	Builder.Property(TEXT("DebugSize"), &ThisClass::DebugSize, Tunable);
	Builder.Property(TEXT("DebugPos"), &ThisClass::DebugPos, Tunable);
	Builder.Property(TEXT("DebugIndex"), &ThisClass::DebugIndex, Tunable);
	Builder.Property(TEXT("HudRef"), &ThisClass::HudRef);
}

namespace
{
constexpr float FullTiltLength = 0.99f;
constexpr float AngleShiftDegrees = 180.0f;

/** The stick's length; a length that is not a number counts as 0. */
float Length(const FVector2D& V)
{
	const float Result = FMath::Sqrt(V.X * V.X + V.Y * V.Y);
	return FMath::IsNaN(Result) ? 0.0f : Result;
}

FVector2D Direction(const FVector2D& V)
{
	const float SquaredLength = V.X * V.X + V.Y * V.Y;
	return !(SquaredLength > 1e-8f) ? FVector2D(0.0f, 0.0f) : V / FMath::Sqrt(SquaredLength);
}
} // namespace

UAnalogueStickHandler::UAnalogueStickHandler()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UAnalogueStickHandler::BeginPlay()
{
	Super::BeginPlay();
}

void UAnalogueStickHandler::TickComponent(float DeltaTime, ELevelTick TickType,
										  FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	LastDeltaTime = DeltaTime;
}

void UAnalogueStickHandler::ProcessStickInput()
{
	if (!bDisableTuning)
	{
		if (bInternalYFlip)
		{
			StickInput.Y = -StickInput.Y;
		}
		UpdateDebugTarget();
		RawStickInput = StickInput;
		if (IsDrawingDebug())
		{
			DebugPanel().DrawStickBox(RawStickInput);
		}
		StickInput = Direction(StickInput) * FMath::Clamp(Length(StickInput), 0.0f, 1.0f);
		ApplyDeadZones();
		ApplyIntensityCurve();
		ApplyAngleCurve();
		if (bEnableAcceleration)
		{
			ApplyAcceleration();
		}
		if (bDebugDisplay)
		{
			FKW_StickDebugPanel::RecordSamples(RawHistory, ShapedHistory, RawStickInput, StickInput);
		}
		if (IsDrawingDebug())
		{
			DebugPanel().DrawHistoriesAndOutput(RawHistory, ShapedHistory, StickInput);
		}
		if (bInternalYFlip)
		{
			StickInput.Y = -StickInput.Y;
		}
	}
	Output.Broadcast(StickInput);
	StickInput = FVector2D(0.0f, 0.0f);
}

void UAnalogueStickHandler::UpdateDebugTarget()
{
	bDebugDisplay = FKW_StickDebugPanel::IsStickDebuggingOn();
	if (bDebugDisplay)
	{
		HudRef = Cast<AHV_HUD_Base>(FKW_StickDebugPanel::FindPlayerHud(this));
	}
}

bool UAnalogueStickHandler::IsDrawingDebug() const
{
	return bDebugDisplay && HudRef != nullptr;
}

FKW_StickDebugPanel UAnalogueStickHandler::DebugPanel() const
{
	return FKW_StickDebugPanel(*HudRef, DebugPos, DebugIndex, DebugSize);
}

void UAnalogueStickHandler::ApplyDeadZones()
{
	const float Magnitude = Length(StickInput);
	if (!(Magnitude >= InnerDeadzone))
	{
		StickInput = FVector2D(0.0f, 0.0f);
		return;
	}
	const float Span = OuterDeadzone - InnerDeadzone;
	const float Scale = FMath::Abs(Span) > 1e-8f ? FMath::Clamp((Magnitude - InnerDeadzone) / Span, 0.0f, 1.0f)
												 : (Magnitude >= OuterDeadzone ? 1.0f : 0.0f);
	StickInput = Direction(StickInput) * Scale;
	if (IsDrawingDebug())
	{
		DebugPanel().DrawDeadZones(InnerDeadzone, OuterDeadzone);
	}
}

void UAnalogueStickHandler::ApplyIntensityCurve()
{
	if (IsDrawingDebug())
	{
		DebugPanel().DrawIntensity(Length(StickInput), IntensityCurve);
	}
	StickInput = Direction(StickInput) * FKW_StickDebugPanel::EvaluateCurve(IntensityCurve, Length(StickInput));
}

void UAnalogueStickHandler::ApplyAngleCurve()
{
	if (IsDrawingDebug())
	{
		DebugPanel().DrawAngle(StickInput, AngleCurve);
	}
	const float Magnitude = Length(StickInput);
	if (Magnitude <= 0.001f)
	{
		return;
	}
	const float Theta = FMath::RadiansToDegrees(FMath::Atan2(StickInput.Y, StickInput.X));
	const float Phi = FKW_StickDebugPanel::EvaluateCurve(AngleCurve, Theta + AngleShiftDegrees);
	const float OutputAngle = FMath::DegreesToRadians(Phi - AngleShiftDegrees);
	StickInput = FVector2D(FMath::Cos(OutputAngle), FMath::Sin(OutputAngle)) * Magnitude;
}

void UAnalogueStickHandler::ApplyAcceleration()
{
	const bool bFullTilt = Length(StickInput) > FullTiltLength;
	const float Target = bFullTilt ? 1.0f : 0.0f;
	const float Rate = bFullTilt ? AccelerationFadeUpRate : AccelerationFadeDownRate;
	const float Remaining = Target - AccelerationAlpha;
	if (Remaining * Remaining < 1e-8f)
	{
		AccelerationAlpha = Target;
	}
	else
	{
		const float Step = Rate * LastDeltaTime;
		AccelerationAlpha += FMath::Clamp(Remaining, -Step, Step);
	}
	const float Weight = FKW_StickDebugPanel::EvaluateCurve(AccelerationCurve, AccelerationAlpha);
	StickInput *= AccelerationMin + (AccelerationMax - AccelerationMin) * Weight * AccelerationStrength;
}
