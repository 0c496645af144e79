#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"

class FHV_InputPreProcessor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHV_ButtonSignature, FKey, Key);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHV_MouseButtonSignature, FPointerEvent, Event);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHV_AnalogueSignature, FKey, Key, float, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHV_MouseMoveSignature, FVector2D, Move);

/**
 * The game's view of raw input: a Slate pre-processor at the front of Slate's
 * list (registered when the game instance starts) reports every key, mouse
 * button, mouse move and analogue value to scripts and then records, for
 * valid keys, whether each is held and each analogue key's last value. It
 * never consumes an event, so input still reaches widgets and the game,
 * whether a menu has focus or the game is paused. The records live as long
 * as the game instance and only grow. Game thread only.
 */
UCLASS()
class WRENHOLLOW_API UHV_InputSubsystem : public UGameInstanceSubsystem
{
	DECLARE_UCLASS(UHV_InputSubsystem, UGameInstanceSubsystem)
public:
	/** The last analogue value of Key; 0 when never seen or without a game instance. */
	UFUNCTION(BlueprintPure)
	static float GetAnalogueValue(UObject* WorldContexObject, FKey Key);

	/** Whether Key is held; false when never seen or without a game instance. */
	UFUNCTION(BlueprintPure)
	static bool IsKeyDown(UObject* WorldContexObject, FKey Key);

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	/** Only valid keys are recorded; every event is reported. */
	static bool RecordsKey(const FKey& Key) { return Key.IsValid(); }

	UPROPERTY(BlueprintAssignable)
	FHV_ButtonSignature OnButtonDown;

	UPROPERTY(BlueprintAssignable)
	FHV_ButtonSignature OnButtonUp;

	UPROPERTY(BlueprintAssignable)
	FHV_MouseButtonSignature OnMouseButtonDown;

	UPROPERTY(BlueprintAssignable)
	FHV_MouseButtonSignature OnMouseButtonUp;

	UPROPERTY(BlueprintAssignable)
	FHV_AnalogueSignature OnAnalogue;

	UPROPERTY(BlueprintAssignable)
	FHV_MouseMoveSignature OnMouseMove;

	/** The registered pre-processor; null outside Initialize to Deinitialize. */
	TSharedPtr<FHV_InputPreProcessor> InputPreProcessor;

	/** Whether each valid key seen is held. */
	TMap<FKey, bool> KeyStates;

	/** The last value of each valid analogue key seen. */
	TMap<FKey, float> AnalogueValues;

private:
	/** The subsystem of the context's game instance, or null. */
	static UHV_InputSubsystem* Find(const UObject* WorldContextObject);
};
