/*
 * Shapes one analogue stick sample and broadcasts the result through Output. ProcessInput drives
 * it all: it takes StickInput through the clamp, dead zones, intensity curve, angle curve and
 * optional acceleration, each stage working on what the one before left there. The tick only
 * records the frame time, which the acceleration ramp needs. When stick debugging is on and a
 * suitable HUD is found, the stages also draw themselves on a debug panel.
 */
#include "KW_AnalogueStickHandler.h"

#include "Curves/CurveFloat.h"
#include "HAL/IConsoleManager.h"
#include "KW_HUD_Base.h"
#include "KW_StickDebugPanel.h"
#include "KW_StickShaping.h"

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

UKW_AnalogueStickHandler::UKW_AnalogueStickHandler()
{
	// Without ticking, LastDeltaTime would never be updated and the acceleration ramp would have
	// no frame time to work with.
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
	// With tuning off the sample goes out as it came, with no flip, clamp or debug drawing.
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
	// Runs before any drawing, because it decides bDebugEnabled and HudRef for the rest of this
	// call.
	UpdateDebugTarget();
	// Taken after the flip but before the clamp, so the panel shows the sample as it was before
	// shaping.
	RawSample = StickInput;
	if (bDebugEnabled)
	{
		DebugPanel().DrawStickBox(RawSample);
	}
	StickInput = FKW_StickShaping::ClampToUnitCircle(StickInput);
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
	// Undoes the flip above, so it affects only the stages between: a Y of 0.5 is shaped as -0.5
	// and then has its sign turned back for listeners.
	if (bInternalYFlip)
	{
		StickInput.Y = -StickInput.Y;
	}
	Output.Broadcast(StickInput);
	// Clears the sample after the broadcast, so a call with no new input starts from a centred
	// stick.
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
	// Debugging stays on only with a HUD of the right class. DebugPanel relies on this when it
	// dereferences HudRef.
	bDebugEnabled = HudRef != nullptr;
}

void UKW_AnalogueStickHandler::ApplyDeadZones()
{
	// The shaping is the left operand so that it runs whether or not debugging is on; its result
	// only decides whether the zones are drawn.
	if (FKW_StickShaping::ApplyDeadZones(StickInput, InnerDeadzone, OuterDeadzone) && bDebugEnabled)
	{
		DebugPanel().DrawDeadZones(InnerDeadzone, OuterDeadzone);
	}
}

void UKW_AnalogueStickHandler::ApplyIntensityCurve()
{
	// Drawn before the curve is applied, so the panel receives the length that goes into the
	// curve, not the one that comes out.
	if (bDebugEnabled)
	{
		DebugPanel().DrawIntensity(FKW_StickShaping::Length(StickInput), IntensityCurve);
	}
	StickInput = FKW_StickShaping::ApplyIntensityCurve(StickInput, IntensityCurve);
}

void UKW_AnalogueStickHandler::ApplyAngleCurve()
{
	if (bDebugEnabled)
	{
		DebugPanel().DrawAngle(StickInput, AngleCurve);
	}
	StickInput = FKW_StickShaping::ApplyAngleCurve(StickInput, AngleCurve);
}

void UKW_AnalogueStickHandler::ApplyAcceleration()
{
	// Full tilt moves the alpha towards 1 at MinAccelerationSpeed; anything less moves it back
	// towards 0 at MaxAccelerationSpeed. The alpha is kept between calls, so the gain builds up
	// over time. The test sees the stick after dead zones and curves, so those settings affect
	// when the ramp starts.
	const bool bFullTilt = FKW_StickShaping::IsAtFullTilt(StickInput);
	AccelerationAlpha =
		FKW_StickShaping::AdvanceRamp(AccelerationAlpha, bFullTilt ? 1.0f : 0.0f,
									  bFullTilt ? MinAccelerationSpeed : MaxAccelerationSpeed, LastDeltaTime,
									  FKW_StickShaping::ERampWithoutRate::JumpsToTarget);
	// The studio's gain: the curve's value itself, 1 without a curve.
	const float Gain = AccelerationCurve != nullptr ? AccelerationCurve->GetFloatValue(AccelerationAlpha) : 1.0f;
	// There is no clamp after this, so a gain of 1.5 turns (1, 0) into (1.5, 0).
	StickInput *= Gain;
}

// Call it only while bDebugEnabled is true, since HudRef may be null otherwise.
FKW_StickDebugPanel UKW_AnalogueStickHandler::DebugPanel() const
{
	return FKW_StickDebugPanel(*HudRef, DebugPos, DebugIndex, DebugSize);
}
