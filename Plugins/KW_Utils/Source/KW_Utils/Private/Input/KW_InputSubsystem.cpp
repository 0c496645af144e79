/*
 * Keeps its own record of keys and analogue values, fed by a raw input processor, and answers
 * Blueprint queries from it. Actions and axes are worked out by looking up their key mappings and
 * combining the recorded state of those keys. Around a UI mode, CacheInputStatePreUIMode is called
 * first to store the action states, and UpdateInputComponentsPostUIMode afterwards brings player
 * 0's input into line with what changed meanwhile. The static functions find the subsystem through
 * the world context and give false, zero or no effect when there is none.
 */
#include "KW_InputSubsystem.h"

#include "Engine/GameInstance.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "KW_InputProcessor.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UKW_InputSubsystem, "/Script/KW_Utils")
{
	using ThisClass = UKW_InputSubsystem;
	Builder.Function(TEXT("CacheInputStatePreUIMode"), &ThisClass::CacheInputStatePreUIMode, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("MappingsToIgnore")});
	Builder.Function(TEXT("GetAnalogueValue"), &ThisClass::GetAnalogueValue, FUNC_BlueprintPure,
					 {TEXT("WorldContexObject"), TEXT("Key")});
	Builder.Function(TEXT("GetInputAxisValue"), &ThisClass::GetInputAxisValue, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("Action")});
	Builder.Function(TEXT("IsInputActionKeyDown"), &ThisClass::IsInputActionKeyDown, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("Action"), TEXT("bIsGamepadKey")});
	Builder.Function(TEXT("IsKeyDown"), &ThisClass::IsKeyDown, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("Key")});
	Builder.Function(TEXT("TickKeyStates"), &ThisClass::TickKeyStates, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("UpdateInputComponentsPostUIMode"), &ThisClass::UpdateInputComponentsPostUIMode,
					 FUNC_BlueprintCallable, {TEXT("WorldContextObject"), TEXT("MappingsToIgnore")});
	Builder.Property(TEXT("CachedPreUIKeyStates"), &ThisClass::CachedPreUIKeyStates);
	Builder.Property(TEXT("OnButtonDown"), &ThisClass::OnButtonDown, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnButtonUp"), &ThisClass::OnButtonUp, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseButtonDown"), &ThisClass::OnMouseButtonDown, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseButtonUp"), &ThisClass::OnMouseButtonUp, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnAnalogue"), &ThisClass::OnAnalogue, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseMove"), &ThisClass::OnMouseMove, CPF_BlueprintAssignable);
}

namespace
{
/** Axis values this close count as equal. */
constexpr float AxisTolerance = 1e-8f;

/** Player 0's input, when it and its controller exist and are not dying. */
UPlayerInput* FindPlayerInput(const UObject* WorldContextObject)
{
	APlayerController* const Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	if (!IsValid(Controller) || !IsValid(Controller->PlayerInput))
	{
		return nullptr;
	}
	return Controller->PlayerInput;
}
} // namespace

UKW_InputSubsystem::~UKW_InputSubsystem() = default;

void UKW_InputSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	// The processor gets this subsystem as its owner and writes straight into its maps and
	// delegates, so it has to be unregistered in Deinitialize.
	InputProcessor = RegisterRawInputProcessor<FKW_InputProcessor>(this);
}

void UKW_InputSubsystem::Deinitialize()
{
	// Comes before the parent's shutdown so that no further events reach a subsystem that is
	// closing down.
	UnregisterRawInputProcessor(InputProcessor);
	Super::Deinitialize();
}

UKW_InputSubsystem* UKW_InputSubsystem::Find(const UObject* WorldContextObject)
{
	const UGameInstance* const GameInstance = UGameplayStatics::GetGameInstance(WorldContextObject);
	return GameInstance != nullptr ? GameInstance->GetSubsystem<UKW_InputSubsystem>() : nullptr;
}

bool UKW_InputSubsystem::IsKeyDown(UObject* WorldContextObject, FKey Key)
{
	const UKW_InputSubsystem* const Subsystem = Find(WorldContextObject);
	// FindRef gives false for a key with no record, so a key that was never pressed counts as up.
	return Subsystem != nullptr && Subsystem->KeyStates.FindRef(Key);
}

float UKW_InputSubsystem::GetAnalogueValue(UObject* WorldContexObject, FKey Key)
{
	const UKW_InputSubsystem* const Subsystem = Find(WorldContexObject);
	return Subsystem != nullptr ? Subsystem->AnalogueValues.FindRef(Key) : 0.0f;
}

bool UKW_InputSubsystem::IsInputActionKeyDown(UObject* WorldContextObject, FName Action, bool& bIsGamepadKey)
{
	// Set before the early return so that the caller never reads a leftover value.
	bIsGamepadKey = false;
	const UKW_InputSubsystem* const Subsystem = Find(WorldContextObject);
	if (Subsystem == nullptr)
	{
		return false;
	}
	TArray<FInputActionKeyMapping> Mappings;
	UInputSettings::GetInputSettings()->GetActionMappingByName(Action, Mappings);
	bool bDown = false;
	// Does not stop at the first key that is down, because a later one may be a gamepad key. With
	// a keyboard key and a gamepad key both held, bIsGamepadKey ends up true.
	for (const FInputActionKeyMapping& Mapping : Mappings)
	{
		if (Subsystem->KeyStates.FindRef(Mapping.Key))
		{
			bDown = true;
			bIsGamepadKey |= Mapping.Key.IsGamepadKey();
		}
	}
	return bDown;
}

float UKW_InputSubsystem::RawKeyValue(const FKey& Key) const
{
	const float* const Analogue = AnalogueValues.Find(Key);
	// A key may have an analogue record, a pressed record or both, and the two are added: 0.5
	// analogue on a key that is also down gives 1.5.
	return (Analogue != nullptr ? *Analogue : 0.0f) + (KeyStates.FindRef(Key) ? 1.0f : 0.0f);
}

float UKW_InputSubsystem::GetInputAxisValue(UObject* WorldContextObject, FName Action)
{
	const UKW_InputSubsystem* const Subsystem = Find(WorldContextObject);
	if (Subsystem == nullptr)
	{
		return 0.0f;
	}
	TArray<FInputAxisKeyMapping> Mappings;
	UInputSettings::GetInputSettings()->GetAxisMappingByName(Action, Mappings);
	float Total = 0.0f;
	for (const FInputAxisKeyMapping& Mapping : Mappings)
	{
		// Opposite keys cancel out: with scales 1 and -1 and both keys held, the total is 0.
		Total += Mapping.Scale * Subsystem->RawKeyValue(Mapping.Key);
	}
	return Total;
}

void UKW_InputSubsystem::CacheInputStatePreUIMode(UObject* WorldContextObject, const TSet<FName>& MappingsToIgnore)
{
	UKW_InputSubsystem* const Subsystem = Find(WorldContextObject);
	const UPlayerInput* const PlayerInput = FindPlayerInput(WorldContextObject);
	if (Subsystem == nullptr || PlayerInput == nullptr)
	{
		return;
	}
	// Drops the previous snapshot, so keys from an earlier UI mode cannot be mistaken for current
	// ones.
	Subsystem->CachedPreUIKeyStates.Empty();
	for (const FInputActionKeyMapping& Mapping : PlayerInput->ActionMappings)
	{
		if (!MappingsToIgnore.Contains(Mapping.ActionName))
		{
			bool bIsGamepadKey = false;
			// Stores the state of the whole action under each of its keys, not that of the single
			// key. If an action has two keys and one is held, both entries are true; the later
			// comparison uses the same action-wide state.
			Subsystem->CachedPreUIKeyStates.Add(
				Mapping.Key, IsInputActionKeyDown(WorldContextObject, Mapping.ActionName, bIsGamepadKey));
		}
	}
}

void UKW_InputSubsystem::UpdateInputComponentsPostUIMode(UObject* WorldContextObject,
														 const TSet<FName>& MappingsToIgnore)
{
	const UKW_InputSubsystem* const Subsystem = Find(WorldContextObject);
	UPlayerInput* const PlayerInput = FindPlayerInput(WorldContextObject);
	if (Subsystem == nullptr || PlayerInput == nullptr)
	{
		return;
	}
	for (const FInputActionKeyMapping& Mapping : PlayerInput->ActionMappings)
	{
		// Keys for which the player input holds no state are skipped, as there is nothing to bring
		// up to date.
		if (MappingsToIgnore.Contains(Mapping.ActionName) || PlayerInput->GetKeyState(Mapping.Key) == nullptr)
		{
			continue;
		}
		bool bIsGamepadKey = false;
		const bool bDown = IsInputActionKeyDown(WorldContextObject, Mapping.ActionName, bIsGamepadKey);
		const bool* const Cached = Subsystem->CachedPreUIKeyStates.Find(Mapping.Key);
		// A key missing from the snapshot also counts as changed. If the snapshot says true and
		// the key was let go during the UI mode, bDown is false and a release with value 0 is
		// sent.
		if (Cached == nullptr || *Cached != bDown)
		{
			PlayerInput->InputKey(Mapping.Key, bDown ? IE_Pressed : IE_Released, bDown ? 1.0f : 0.0f,
								  Mapping.Key.IsGamepadKey());
		}
	}
	// Axes have no snapshot; the recorded values are compared with the player input's current
	// state instead. MappingsToIgnore is matched against axis names here and against action names
	// above.
	for (const FInputAxisKeyMapping& Mapping : PlayerInput->AxisMappings)
	{
		FKeyState* const State = PlayerInput->GetKeyState(Mapping.Key);
		if (MappingsToIgnore.Contains(Mapping.AxisName) || State == nullptr)
		{
			continue;
		}
		const float Total = GetInputAxisValue(WorldContextObject, Mapping.AxisName);
		// Total covers every key of the axis, while the right side is this key's share alone. If a
		// key of scale 1 was released during the UI mode but its state still holds 1, the
		// difference is 1 and its state is rewritten to 0.
		if (FMath::Abs(Total - Mapping.Scale * State->Value.X) > AxisTolerance)
		{
			// The key's own unscaled value is written, not the axis total, because the mapping's
			// scale is applied when the state is read. A key that differs only because another key
			// moves the axis therefore gets its own recorded value.
			const float Raw = Subsystem->RawKeyValue(Mapping.Key);
			const FVector Written(Raw, Raw, Raw);
			// All three fields are set together so that neither the current value nor the
			// accumulator keeps the old input.
			State->RawValue = Written;
			State->Value = Written;
			State->RawValueAccumulator = Written;
		}
	}
}

// Callable from Blueprints, with no effect on the recorded states.
void UKW_InputSubsystem::TickKeyStates(UObject* WorldContextObject)
{
	// The records follow the events as they come, so there is nothing to refresh.
}
