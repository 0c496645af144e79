/*
 * Shapes one stick reading per call of ProcessStickInput and broadcasts the result through Output.
 * StickInput is the working value: it is clamped to the unit circle, then passes through dead
 * zones, an intensity curve, an angle curve and optional acceleration, each step overwriting it.
 * Ticking does no shaping; it just stores the frame time that the acceleration ramp needs. When
 * stick debugging is on and a fitting HUD is found, the stages also draw their values.
 */
#include "Input/AnalogueStickHandler.h"

#include "Core/HV_HUD_Base.h"
#include "Curves/CurveFloat.h"
#include "KW_StickDebugPanel.h"
#include "KW_StickShaping.h"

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
	// ProcessStickInput takes no time step, so the acceleration ramp uses the length of the latest
	// tick.
	LastDeltaTime = DeltaTime;
}

void UAnalogueStickHandler::ProcessStickInput()
{
	// With tuning disabled the reading is broadcast exactly as it came, without even the clamp.
	if (!bDisableTuning)
	{
		if (bInternalYFlip)
		{
			// Undone after the last stage, so listeners get the caller's Y direction while the
			// shaping and the debug panel work on the flipped one.
			StickInput.Y = -StickInput.Y;
		}
		// Must come before the first IsDrawingDebug call, which reads the flag and HUD refreshed
		// here.
		UpdateDebugTarget();
		RawStickInput = StickInput;
		if (IsDrawingDebug())
		{
			DebugPanel().DrawStickBox(RawStickInput);
		}
		StickInput = FKW_StickShaping::ClampToUnitCircle(StickInput);
		ApplyDeadZones();
		ApplyIntensityCurve();
		ApplyAngleCurve();
		if (bEnableAcceleration)
		{
			ApplyAcceleration();
		}
		if (bDebugDisplay)
		{
			// Samples are recorded even when debugging is on but no HUD was found, so this tests
			// the flag alone.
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
	// Clearing makes each reading count once: a call without new input broadcasts zero instead of
	// repeating the last value.
	StickInput = FVector2D(0.0f, 0.0f);
}

void UAnalogueStickHandler::UpdateDebugTarget()
{
	bDebugDisplay = FKW_StickDebugPanel::IsStickDebuggingOn();
	if (bDebugDisplay)
	{
		// Null if the player's HUD is of another class. The reference isn't refreshed while
		// debugging is off, which is why IsDrawingDebug tests the flag as well.
		HudRef = Cast<AHV_HUD_Base>(FKW_StickDebugPanel::FindPlayerHud(this));
	}
}

bool UAnalogueStickHandler::IsDrawingDebug() const
{
	return bDebugDisplay && HudRef != nullptr;
}

// Dereferences HudRef, so call it only after IsDrawingDebug has returned true.
FKW_StickDebugPanel UAnalogueStickHandler::DebugPanel() const
{
	return FKW_StickDebugPanel(*HudRef, DebugPos, DebugIndex, DebugSize);
}

void UAnalogueStickHandler::ApplyDeadZones()
{
	// The shaping call has to stay on the left of the condition: with the operands swapped, the
	// dead zones would be skipped whenever nothing is drawn.
	if (FKW_StickShaping::ApplyDeadZones(StickInput, InnerDeadzone, OuterDeadzone) && IsDrawingDebug())
	{
		DebugPanel().DrawDeadZones(InnerDeadzone, OuterDeadzone);
	}
}

void UAnalogueStickHandler::ApplyIntensityCurve()
{
	if (IsDrawingDebug())
	{
		// Drawn before the curve is applied, so the panel gets the length that goes into the
		// curve. ApplyAngleCurve keeps the same order.
		DebugPanel().DrawIntensity(FKW_StickShaping::Length(StickInput), IntensityCurve);
	}
	StickInput = FKW_StickShaping::ApplyIntensityCurve(StickInput, IntensityCurve);
}

void UAnalogueStickHandler::ApplyAngleCurve()
{
	if (IsDrawingDebug())
	{
		DebugPanel().DrawAngle(StickInput, AngleCurve);
	}
	StickInput = FKW_StickShaping::ApplyAngleCurve(StickInput, AngleCurve);
}

void UAnalogueStickHandler::ApplyAcceleration()
{
	const bool bFullTilt = FKW_StickShaping::IsAtFullTilt(StickInput);
	// The ramp heads for 1 at full tilt and for 0 otherwise, each way with its own rate. Its
	// position is kept between calls, so the gain builds up and fades over several readings.
	AccelerationAlpha =
		FKW_StickShaping::AdvanceRamp(AccelerationAlpha, bFullTilt ? 1.0f : 0.0f,
									  bFullTilt ? AccelerationFadeUpRate : AccelerationFadeDownRate, LastDeltaTime,
									  FKW_StickShaping::ERampWithoutRate::Holds);
	// The game's gain: a speed factor between AccelerationMin and AccelerationMax.
	const float Weight = FKW_StickDebugPanel::EvaluateCurve(AccelerationCurve, AccelerationAlpha);
	// The strength scales just the part above AccelerationMin. With a minimum of 1, a maximum of
	// 3, a weight of 0.5 and a strength of 1 the input is doubled; a strength of 0 leaves the
	// minimum as the factor.
	StickInput *= AccelerationMin + (AccelerationMax - AccelerationMin) * Weight * AccelerationStrength;
}
