#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"

class FKW_InputProcessor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FKW_ButtonSignature, FKey, Key);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FKW_MouseButtonSignature, FPointerEvent, Event);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FKW_AnalogueSignature, FKey, Key, float, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FKW_MouseMoveSignature, FVector2D, Move);

/**
 * A view of the input that does not depend on which widget has focus: a
 * Slate pre-processor at the front of Slate's list (registered when the game
 * instance starts) sees every key, mouse and gamepad event before any widget,
 * broadcasts it to scripts and then records it, so a listener still sees the
 * previous state. Nothing is consumed. Keys and axes of the input settings'
 * mappings are answered from these records, and a user-interface mode can be
 * bridged: the actions' state is cached when the mode begins, and what
 * changed meanwhile is injected into player 0's input when it ends.
 *
 * The records only grow: a released key stays as false, a centred stick as 0.
 * Game thread only.
 */
UCLASS()
class KW_UTILS_API UKW_InputSubsystem : public UGameInstanceSubsystem
{
	DECLARE_UCLASS(UKW_InputSubsystem, UGameInstanceSubsystem)
public:
	/**
	 * Caches, for the key of every action mapping of player 0's input (but
	 * those of MappingsToIgnore), whether its whole action is down; a key of
	 * several actions keeps the last action's state.
	 */
	UFUNCTION(BlueprintCallable)
	static void CacheInputStatePreUIMode(UObject* WorldContextObject, const TSet<FName>& MappingsToIgnore);

	/** The last analogue value of Key; 0 when none was seen or there is no subsystem. */
	UFUNCTION(BlueprintPure)
	static float GetAnalogueValue(UObject* WorldContexObject, FKey Key);

	/** Sum over the axis's mappings of Scale x (the key's analogue value, plus 1 while it is held); not clamped. */
	UFUNCTION(BlueprintPure)
	static float GetInputAxisValue(UObject* WorldContextObject, FName Action);

	/**
	 * Whether a key of the action is down (modifiers are not asked for);
	 * bIsGamepadKey tells whether one of the down keys is a gamepad key.
	 */
	UFUNCTION(BlueprintPure)
	static bool IsInputActionKeyDown(UObject* WorldContextObject, FName Action, bool& bIsGamepadKey);

	/** Whether Key is down; false for a key never seen. */
	UFUNCTION(BlueprintPure)
	static bool IsKeyDown(UObject* WorldContextObject, FKey Key);

	/** Changes nothing: the records follow the events as they come. */
	UFUNCTION(BlueprintCallable)
	static void TickKeyStates(UObject* WorldContextObject);

	/**
	 * Ends a user-interface mode. For each action mapping of player 0's input
	 * (but MappingsToIgnore) whose key the player input knows: when the
	 * action's state differs from the cached one (or none was cached), the key
	 * is pressed (1) or released (0) into the player input. For each axis
	 * mapping whose key the player input knows: when the axis total differs
	 * from Scale x the key's value by more than 1e-8, the key's raw value,
	 * value and accumulator take the key's own raw input (its analogue value,
	 * plus 1 while held), so the axis adds up to the total again. The cache
	 * stays.
	 */
	UFUNCTION(BlueprintCallable)
	static void UpdateInputComponentsPostUIMode(UObject* WorldContextObject, const TSet<FName>& MappingsToIgnore);

	~UKW_InputSubsystem() override;
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	/** Per key, the state of its action when the last user-interface mode began. */
	UPROPERTY()
	TMap<FKey, bool> CachedPreUIKeyStates;

	/** The registered pre-processor; null outside Initialize to Deinitialize. */
	TSharedPtr<FKW_InputProcessor> InputProcessor;

	UPROPERTY(BlueprintAssignable)
	FKW_ButtonSignature OnButtonDown;

	UPROPERTY(BlueprintAssignable)
	FKW_ButtonSignature OnButtonUp;

	UPROPERTY(BlueprintAssignable)
	FKW_MouseButtonSignature OnMouseButtonDown;

	UPROPERTY(BlueprintAssignable)
	FKW_MouseButtonSignature OnMouseButtonUp;

	UPROPERTY(BlueprintAssignable)
	FKW_AnalogueSignature OnAnalogue;

	UPROPERTY(BlueprintAssignable)
	FKW_MouseMoveSignature OnMouseMove;

	/** Whether each key seen is down. */
	TMap<FKey, bool> KeyStates;

	/** The last value of each analogue key seen. */
	TMap<FKey, float> AnalogueValues;

	/** Every key's state is kept. */
	static bool RecordsKey(const FKey& Key) { return true; }

private:
	/** The subsystem of the context's game instance, or null. */
	static UKW_InputSubsystem* Find(const UObject* WorldContextObject);

	/** The key's own raw input: its analogue value, plus 1 while held. */
	float RawKeyValue(const FKey& Key) const;
};
