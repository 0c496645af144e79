// The player's input state object, made by the player controller, and the
// records that bind a named action or axis to a key.
//
// Models: UPlayerInput of the engine: the player's own copies of the input
// settings' mappings with the key maps built from them, the state of every
// key it has been told about, and the frame's evaluation of the input
// components' action and axis bindings. A key's value is its raw value:
// there are no dead zones, sensitivities or axis inversions. Leaves out: key
// bindings, touch and gesture bindings, chords of several keys, and debug
// exec commands.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class UInputComponent;

/** One key of a named action, with the modifier keys it needs. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputActionKeyMapping
{
	DECLARE_USTRUCT(FInputActionKeyMapping)

	FInputActionKeyMapping() : bShift(false), bCtrl(false), bAlt(false), bCmd(false) {}
	FInputActionKeyMapping(FName InActionName, FKey InKey, bool bInShift = false, bool bInCtrl = false,
						   bool bInAlt = false, bool bInCmd = false)
		: ActionName(InActionName), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd), Key(InKey)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName ActionName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bShift : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bCtrl : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bAlt : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bCmd : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FKey Key;

	/** Same action, key and modifier flags. */
	friend bool operator==(const FInputActionKeyMapping& A, const FInputActionKeyMapping& B)
	{
		return A.ActionName == B.ActionName && A.Key == B.Key && A.bShift == B.bShift && A.bCtrl == B.bCtrl &&
			   A.bAlt == B.bAlt && A.bCmd == B.bCmd;
	}
};

/** One key of a named axis, with the scale its value is multiplied by. */
USTRUCT(BlueprintType)
struct ENGINE_API FInputAxisKeyMapping
{
	DECLARE_USTRUCT(FInputAxisKeyMapping)

	FInputAxisKeyMapping() = default;
	FInputAxisKeyMapping(FName InAxisName, FKey InKey, float InScale = 1.f)
		: AxisName(InAxisName), Scale(InScale), Key(InKey)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName AxisName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Scale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FKey Key;

	/** Same axis, key and scale. */
	friend bool operator==(const FInputAxisKeyMapping& A, const FInputAxisKeyMapping& B)
	{
		return A.AxisName == B.AxisName && A.Key == B.Key && A.Scale == B.Scale;
	}
};

/** What the player input knows of one key. */
struct ENGINE_API FKeyState
{
	/** The value the key reported last, before processing (X for one-dimensional keys). */
	FVector RawValue = FVector::ZeroVector;
	/** The value the bindings read this frame. */
	FVector Value = FVector::ZeroVector;
	/** World real time of the last press or release. */
	float LastUpDownTransitionTime = 0.0f;
	/** Held down, as of this frame's evaluation. */
	bool bDown = false;
	bool bDownPrevious = false;
	/** A binding of a higher input component used the key this frame. */
	bool bConsumed = false;
	/** Samples reported since the last evaluation. */
	int32 SampleCountAccumulator = 0;
	/** The value being gathered for the next evaluation. */
	FVector RawValueAccumulator = FVector::ZeroVector;
	/** This frame's events of each kind (IE_Pressed ...), by their order of arrival. */
	TArray<uint32> EventCounts[IE_MAX];
	/** Events since the last evaluation. */
	TArray<uint32> EventAccumulator[IE_MAX];
};

UCLASS(Config = Input, Transient)
class ENGINE_API UPlayerInput : public UObject
{
	DECLARE_UCLASS(UPlayerInput, UObject)
public:
	/**
	 * Re-reads the key maps from this player's mappings; with
	 * bRestoreDefaults the mappings are first copied again from the input
	 * settings (UInputSettings::ForceRebuildKeymaps does that for every
	 * player input).
	 */
	void ForceRebuildingKeyMaps(const bool bRestoreDefaults = false);

	/**
	 * A key event from the viewport: presses, repeats and double clicks set
	 * the key's value to AmountDepressed, releases to 0, and each is counted
	 * for this frame's action bindings. Always true.
	 */
	virtual bool InputKey(const FKey Key, const EInputEvent Event, const float AmountDepressed, const bool bGamepad);

	/**
	 * An axis report: mouse axes add Delta to this frame's movement; every
	 * other axis takes Delta as its new value. Always true.
	 */
	virtual bool InputAxis(const FKey Key, const float Delta, const float DeltaTime, const int32 NumSamples,
						   const bool bGamepad);

	/**
	 * The frame's input: evaluates every key's state, then offers the keys to
	 * the components from the top of InputComponentStack (its last entry)
	 * down. Actions fire for their key's events of this frame and axes
	 * deliver the sum of Scale x value of their keys; a binding that
	 * consumes input hides its keys from lower components, and a component
	 * that blocks input hides every key. While bGamePaused only bindings that
	 * execute when paused run. Action delegates run first, in the order of
	 * their events, then axis delegates in binding order.
	 */
	void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime,
						   const bool bGamePaused);

	/** The state of Key, or null when it was never reported. */
	FKeyState* GetKeyState(const FKey& InKey) { return KeyStateMap.Find(InKey); }
	const FKeyState* GetKeyState(const FKey& InKey) const { return KeyStateMap.Find(InKey); }
	/** Every key reported so far; entries may be changed in place. */
	TMap<FKey, FKeyState>& GetKeyStateMap() { return KeyStateMap; }

	/** Held down, as of the last evaluation. */
	bool IsPressed(const FKey& InKey) const;
	bool WasJustPressed(const FKey& InKey) const;
	bool WasJustReleased(const FKey& InKey) const;
	/** The key's value (X) as of the last evaluation; 0 for a key never reported. */
	float GetKeyValue(const FKey& InKey) const;

	/** The mappings of one action or axis, as the key maps hold them. */
	const TArray<FInputActionKeyMapping>& GetKeysForAction(const FName ActionName) const;
	const TArray<FInputAxisKeyMapping>& GetKeysForAxis(const FName AxisName) const;

	void PostInitProperties() override;

	/** This player's action mappings, copied from the input settings. */
	UPROPERTY(Config)
	TArray<FInputActionKeyMapping> ActionMappings;

	/** This player's axis mappings, copied from the input settings. */
	UPROPERTY(Config)
	TArray<FInputAxisKeyMapping> AxisMappings;

private:
	/** Moves every key's gathered reports into its state for this frame. */
	void EvaluateKeyMapState(const float DeltaTime);
	/** Whether the modifier keys a mapping asks for are held. */
	bool AreModifiersHeld(const FInputActionKeyMapping& Mapping) const;
	void RebuildKeyMaps();

	TMap<FKey, FKeyState> KeyStateMap;
	TMap<FName, TArray<FInputActionKeyMapping>> ActionKeyMap;
	TMap<FName, TArray<FInputAxisKeyMapping>> AxisKeyMap;
	/** Counts events so that this frame's actions fire in their order of arrival. */
	uint32 EventCount = 0;
};
