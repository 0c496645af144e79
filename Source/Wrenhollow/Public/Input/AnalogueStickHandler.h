#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "KW_AnalogueOutput.h"

class AHV_HUD_Base;
class FKW_StickDebugPanel;
class UCurveFloat;

/**
 * The game's shaping of one analogue stick, fed by the player controller's
 * axes: clamping to the unit circle, inner and outer dead zones, an intensity
 * curve on the length, an angle curve on the direction and an optional
 * acceleration at full tilt; the result is broadcast through Output once per
 * processed frame. A missing curve acts as the identity. While
 * kw.EnableStickDebugging is on, each processed frame adds its raw and shaped
 * samples to the histories and, when player 0's HUD is an AHV_HUD_Base,
 * queues the stick debug panel on it. Game thread only.
 */
UCLASS(Config = Engine)
class WRENHOLLOW_API UAnalogueStickHandler : public UActorComponent
{
	DECLARE_UCLASS(UAnalogueStickHandler, UActorComponent)
public:
	/**
	 * Shapes StickInput (unless bDisableTuning), broadcasts Output and
	 * resets StickInput to zero. The player controller runs it after every
	 * second axis write.
	 */
	void ProcessStickInput();

	UAnalogueStickHandler();

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	/** Receives the shaped stick vector. */
	UPROPERTY(EditAnywhere, BlueprintAssignable)
	FAnalogueOutput Output;

	/** Inverts Y while shaping (and for the debug display); restored before broadcasting. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bInternalYFlip = false;

	/** Stick length below which the output is zero. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InnerDeadzone = 0.1f;

	/** Stick length from which the output is full. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float OuterDeadzone = 0.9f;

	/** Dead-zoned length (0..1) to output length; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* IntensityCurve = nullptr;

	/** Stick angle in degrees, shifted to 0..360, to an output angle in the same range; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* AngleCurve = nullptr;

	/** Acceleration alpha (0..1) to acceleration weight; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UCurveFloat* AccelerationCurve = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnableAcceleration = false;

	/** Alpha decrease per second while the stick is not at full tilt. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AccelerationFadeDownRate = 2.0f;

	/** Alpha increase per second while the stick is at full tilt. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AccelerationFadeUpRate = 1.0f;

	/** Speed factor at weight 0. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AccelerationMin = 0.5f;

	/** Speed factor at weight 1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AccelerationMax = 1.3f;

	/** Scales the weight. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AccelerationStrength = 1.0f;

	/** Passes the stick vector through unshaped. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisableTuning = false;

	/** Half-size in pixels of the debug box. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DebugSize = 100.0f;

	/** Centre of the debug box of index 0, in HUD pixels. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D DebugPos = FVector2D(300.0f, 600.0f);

	/** Stacks several handlers' displays vertically. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 DebugIndex = 0;

	/** The vector being shaped; the player controller writes its X and Y. */
	FVector2D StickInput = FVector2D(0.0f, 0.0f);
	/** StickInput before clamping (after the Y inversion). */
	FVector2D RawStickInput = FVector2D(0.0f, 0.0f);
	/** Set after the first of a pair of axis writes. */
	bool bAxisPairPending = false;
	float AccelerationAlpha = 0.0f;
	/** The last tick's frame time, used by the next acceleration step. */
	float LastDeltaTime = 0.0f;
	/** kw.EnableStickDebugging as of the last processed frame. */
	bool bDebugDisplay = false;
	/** Newest first, at most 60 entries; filled only while the debug display is on, with or without a HUD. */
	TArray<FVector2D> RawHistory;
	TArray<FVector2D> ShapedHistory;

private:
	void ApplyDeadZones();
	void ApplyIntensityCurve();
	void ApplyAngleCurve();
	void ApplyAcceleration();
	/** Refreshes bDebugDisplay and, while it is on, HudRef for this call. */
	void UpdateDebugTarget();
	/** The debug display is on and has a HUD to draw into. */
	bool IsDrawingDebug() const;
	/** The panel of this handler on HudRef, which must be set. */
	FKW_StickDebugPanel DebugPanel() const;

	UPROPERTY()
	AHV_HUD_Base* HudRef = nullptr;
};
