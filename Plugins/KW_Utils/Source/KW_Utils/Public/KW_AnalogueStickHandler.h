#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "KW_AnalogueOutput.h"
#include "KW_StickDebugPanel.h"

class AKW_HUD_Base;
class UCurveFloat;

/**
 * Shapes the two raw axes of one analogue stick into a 2D vector and
 * broadcasts it once per processed frame through Output: optional Y
 * inversion, clamping to the unit circle, inner and outer dead zones, a
 * magnitude curve, a direction curve and an acceleration ramp at full tilt.
 * An unassigned IntensityCurve or AngleCurve acts as the identity and an
 * unassigned AccelerationCurve as gain 1. With kw.EnableStickDebugging on,
 * each processed frame queues a debug panel on player 0's AKW_HUD_Base.
 * Game thread only.
 */
UCLASS(ClassGroup = (Input), meta = (BlueprintSpawnableComponent))
class KW_UTILS_API UKW_AnalogueStickHandler : public UActorComponent
{
	DECLARE_UCLASS(UKW_AnalogueStickHandler, UActorComponent)
public:
	/** Receives the shaped vector of each processed frame. */
	UPROPERTY(EditAnywhere, BlueprintAssignable)
	FAnalogueOutput Output;

	/** Inverts Y before shaping and again before the output. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bInternalYFlip = false;

	/** Magnitude below which the output is zero. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InnerDeadzone = 0.1f;

	/** Magnitude at and above which the output magnitude is 1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float OuterDeadzone = 0.9f;

	/** Magnitude response, input and output in [0, 1]; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* IntensityCurve = nullptr;

	/** Direction response in degrees [0, 360], measured from the negative X axis; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* AngleCurve = nullptr;

	/** Gain as a function of the acceleration ramp [0, 1]; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* AccelerationCurve = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnableAcceleration = false;

	/** Ramp rise rate per second while at full tilt. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MinAccelerationSpeed = 1.5f;

	/** Ramp fall rate per second otherwise. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxAccelerationSpeed = 5.0f;

	/** Passes the raw vector through unshaped. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisableTuning = false;

	/** Debug panel half-size in pixels. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DebugSize = 100.0f;

	/** Debug panel centre for index 0, in HUD pixels. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D DebugPos = FVector2D(300.0f, 600.0f);

	/** Vertical slot of the debug panel. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 DebugIndex = 0;

	/** Shapes StickInput, broadcasts Output and resets StickInput to zero. */
	void ProcessInput();

	UKW_AnalogueStickHandler();

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	/** The vector being built for this frame; the feeder writes its X and Y. */
	FVector2D StickInput = FVector2D(0.0f, 0.0f);
	/** This frame's input after the Y inversion. */
	FVector2D RawSample = FVector2D(0.0f, 0.0f);
	bool bDebugEnabled = false;
	float AccelerationAlpha = 0.0f;
	/** The last tick's frame time, used by the next ProcessInput. */
	float LastDeltaTime = 0.0f;
	/** Set after the first of the frame's two axis writes. */
	bool bAxisPending = false;
	/** Newest first, at most FKW_StickDebugPanel::HistoryLength entries; filled only while debugging. */
	TArray<FVector2D> RawHistory;
	TArray<FVector2D> ShapedHistory;

	static constexpr int32 HistoryLength = FKW_StickDebugPanel::HistoryLength;

private:
	void ApplyDeadZones();
	void ApplyIntensityCurve();
	void ApplyAngleCurve();
	void ApplyAcceleration();

	/** Refreshes bDebugEnabled and HudRef for this call. */
	void UpdateDebugTarget();
	/** The debug panel on HudRef; only while bDebugEnabled. */
	FKW_StickDebugPanel DebugPanel() const;

	UPROPERTY()
	AKW_HUD_Base* HudRef = nullptr;
};
