// A key-framed float curve: keys with constant, linear or cubic interpolation
// to the next key, cubic tangents set by hand or automatically, a default
// value for a curve without keys, and what the curve does before its first
// and after its last key.
//
// Models the engine's FRichCurve and FRichCurveKey. Leaves out: weighted
// tangents, key handles (keys are addressed by index), cycle and oscillate
// extrapolation, and curve editing helpers beyond adding keys.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** How the curve runs from a key to the next one. */
UENUM()
enum ERichCurveInterpMode : uint8
{
	RCIM_Linear,
	RCIM_Constant,
	RCIM_Cubic,
	RCIM_None UMETA(Hidden)
};

/** Where a cubic key's tangents come from. */
UENUM()
enum ERichCurveTangentMode : uint8
{
	/** Computed from the neighbouring keys by AutoSetTangents. */
	RCTM_Auto,
	/** Set by hand; arrive and leave stay equal. */
	RCTM_User,
	/** Set by hand; arrive and leave may differ. */
	RCTM_Break,
	RCTM_None UMETA(Hidden)
};

/** What the curve does outside its keys; the values are the engine's. */
UENUM()
enum ERichCurveExtrapolation : uint8
{
	/** Continues with the slope at the end key. */
	RCCE_Linear = 3,
	/** Holds the end key's value. */
	RCCE_Constant = 4,
};

/** One key: a value at a time, and how the curve leaves it. */
USTRUCT()
struct ENGINE_API FRichCurveKey
{
	DECLARE_USTRUCT(FRichCurveKey)

	FRichCurveKey() = default;
	FRichCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}
	FRichCurveKey(float InTime, float InValue, float InArriveTangent, float InLeaveTangent,
				  ERichCurveInterpMode InInterpMode)
		: InterpMode(InInterpMode), TangentMode(RCTM_User), Time(InTime), Value(InValue),
		  ArriveTangent(InArriveTangent), LeaveTangent(InLeaveTangent)
	{
	}

	bool operator==(const FRichCurveKey& Other) const = default;

	/** Interpolation from this key to the next. */
	UPROPERTY()
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Linear;

	UPROPERTY()
	TEnumAsByte<ERichCurveTangentMode> TangentMode = RCTM_Auto;

	UPROPERTY()
	float Time = 0.0f;

	UPROPERTY()
	float Value = 0.0f;

	/** Slope (value per second) at which a cubic curve arrives at this key. */
	UPROPERTY()
	float ArriveTangent = 0.0f;

	/** Slope (value per second) at which a cubic curve leaves this key. */
	UPROPERTY()
	float LeaveTangent = 0.0f;
};

USTRUCT()
struct ENGINE_API FRichCurve
{
	DECLARE_USTRUCT(FRichCurve)

	/**
	 * Adds a key, kept in time order (a key at the same time as an existing one
	 * goes after it), then recomputes the automatic tangents. Returns the new
	 * key's index.
	 */
	int32 AddKey(float InTime, float InValue, ERichCurveInterpMode InInterpMode = RCIM_Linear);

	/** Recomputes the tangents of every RCTM_Auto key from its neighbours (flat at both ends). */
	void AutoSetTangents();

	/** Sets the interpolation of every key. */
	void SetKeyInterpMode(ERichCurveInterpMode NewInterpMode);

	/**
	 * The curve's value at InTime. Without keys: DefaultValue when it was set,
	 * else InDefaultValue. Before the first key and after the last one the
	 * extrapolation modes apply.
	 */
	float Eval(float InTime, float InDefaultValue = 0.0f) const;

	int32 GetNumKeys() const { return Keys.Num(); }
	const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }

	/** Removes every key. */
	void Reset() { Keys.Empty(); }

	bool operator==(const FRichCurve& Other) const = default;

	/** Sorted by time. */
	UPROPERTY()
	TArray<FRichCurveKey> Keys;

	/** The value of a curve without keys; MAX_FLT means unset. */
	UPROPERTY()
	float DefaultValue = MAX_FLT;

	UPROPERTY()
	TEnumAsByte<ERichCurveExtrapolation> PreInfinityExtrap = RCCE_Constant;

	UPROPERTY()
	TEnumAsByte<ERichCurveExtrapolation> PostInfinityExtrap = RCCE_Constant;

private:
	/** The value between Keys[Index] and Keys[Index + 1] at InTime. */
	float EvalSegment(int32 Index, float InTime) const;
	/** Slope used for linear extrapolation before the first key. */
	float SlopeBeforeFirstKey() const;
	/** Slope used for linear extrapolation after the last key. */
	float SlopeAfterLastKey() const;
};
