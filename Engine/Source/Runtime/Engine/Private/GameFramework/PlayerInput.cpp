/*
 * Turns raw key and axis reports into calls of bound actions and axes. InputKey and InputAxis only
 * gather into each key's accumulators; ProcessInputStack first freezes these into the frame's
 * state, then matches it against the bindings from the top component down, and calls the delegates
 * last. Key queries such as IsPressed read the frozen state, so they change only with that
 * evaluation. The name-to-key maps are built from mapping lists copied from UInputSettings and
 * must be rebuilt after those lists change.
 */
#include "GameFramework/PlayerInput.h"

#include "Components/InputComponent.h"
#include "Containers/ScratchArray.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"

IMPLEMENT_USTRUCT(FInputActionKeyMapping, "/Script/Engine")
{
	constexpr EPropertyFlags ReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Builder.Property(TEXT("ActionName"), &FInputActionKeyMapping::ActionName, ReadOnly);
	Builder.BitfieldBool(TEXT("bShift"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bShift), ReadOnly);
	Builder.BitfieldBool(TEXT("bCtrl"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bCtrl), ReadOnly);
	Builder.BitfieldBool(TEXT("bAlt"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bAlt), ReadOnly);
	Builder.BitfieldBool(TEXT("bCmd"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bCmd), ReadOnly);
	Builder.Property(TEXT("Key"), &FInputActionKeyMapping::Key, ReadOnly);
}

IMPLEMENT_USTRUCT(FInputAxisKeyMapping, "/Script/Engine")
{
	constexpr EPropertyFlags ReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Builder.Property(TEXT("AxisName"), &FInputAxisKeyMapping::AxisName, ReadOnly);
	Builder.Property(TEXT("Scale"), &FInputAxisKeyMapping::Scale, ReadOnly);
	Builder.Property(TEXT("Key"), &FInputAxisKeyMapping::Key, ReadOnly);
}

IMPLEMENT_UCLASS(UPlayerInput, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Input"));
	Builder.Property(TEXT("ActionMappings"), &UPlayerInput::ActionMappings, CPF_Config);
	Builder.Property(TEXT("AxisMappings"), &UPlayerInput::AxisMappings, CPF_Config);
}

void UPlayerInput::PostInitProperties()
{
	Super::PostInitProperties();
	// The class default object is only a template and processes no input, so it gets no maps.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		ForceRebuildingKeyMaps(true);
	}
}

void UPlayerInput::ForceRebuildingKeyMaps(const bool bRestoreDefaults)
{
	// With true, this object's lists are replaced by those of the settings; with false, the maps
	// are rebuilt from the lists as they stand, which keeps changes made on this object.
	if (bRestoreDefaults)
	{
		const UInputSettings* const Settings = GetDefault<UInputSettings>();
		ActionMappings = Settings->ActionMappings;
		AxisMappings = Settings->AxisMappings;
	}
	RebuildKeyMaps();
}

void UPlayerInput::RebuildKeyMaps()
{
	ActionKeyMap.Reset();
	AxisKeyMap.Reset();
	for (const FInputActionKeyMapping& Mapping : ActionMappings)
	{
		// One name may have several keys, so each map entry is an array that keeps the order of
		// the mapping list.
		ActionKeyMap.FindOrAdd(Mapping.ActionName).Add(Mapping);
	}
	for (const FInputAxisKeyMapping& Mapping : AxisMappings)
	{
		AxisKeyMap.FindOrAdd(Mapping.AxisName).Add(Mapping);
	}
}

const TArray<FInputActionKeyMapping>& UPlayerInput::GetKeysForAction(const FName ActionName) const
{
	// An unknown name gives a shared empty array, so callers can loop without a null check. The
	// returned reference into the map holds only until the next rebuild.
	static const TArray<FInputActionKeyMapping> None;
	const TArray<FInputActionKeyMapping>* const Found = ActionKeyMap.Find(ActionName);
	return Found != nullptr ? *Found : None;
}

const TArray<FInputAxisKeyMapping>& UPlayerInput::GetKeysForAxis(const FName AxisName) const
{
	static const TArray<FInputAxisKeyMapping> None;
	const TArray<FInputAxisKeyMapping>* const Found = AxisKeyMap.Find(AxisName);
	return Found != nullptr ? *Found : None;
}

bool UPlayerInput::InputKey(const FKey Key, const EInputEvent Event, const float AmountDepressed, const bool bGamepad)
{
	// A key gets its state with its first report; until then the queries below treat it as up,
	// with value 0.
	FKeyState& State = KeyStateMap.FindOrAdd(Key);
	switch (Event)
	{
		case IE_Pressed:
		case IE_Repeat:
			State.RawValueAccumulator.X = AmountDepressed;
			// The counter is shared by all keys, so the numbers give the order of events across
			// the whole keyboard, which ProcessInputStack later sorts by.
			State.EventAccumulator[Event].Add(++EventCount);
			break;
		case IE_Released:
			State.RawValueAccumulator.X = 0.0f;
			State.EventAccumulator[IE_Released].Add(++EventCount);
			break;
		case IE_DoubleClick:
			// A double click is also a press, so press bindings see the second click.
			State.RawValueAccumulator.X = AmountDepressed;
			State.EventAccumulator[IE_Pressed].Add(++EventCount);
			State.EventAccumulator[IE_DoubleClick].Add(++EventCount);
			break;
		default:
			break;
	}
	// Repeats are left out, so holding a key does not move the time of its last transition.
	if (Event == IE_Pressed || Event == IE_Released)
	{
		const UWorld* const World = GetWorld();
		State.LastUpDownTransitionTime = World != nullptr ? World->GetRealTimeSeconds() : 0.0f;
	}
	++State.SampleCountAccumulator;
	return true;
}

namespace
{
/** Mouse axes report movement since the last report; the others report where they are. */
bool IsRelativeAxis(const FKey& Key)
{
	return Key == EKeys::MouseX || Key == EKeys::MouseY || Key == EKeys::MouseWheelAxis;
}

// Relies on numbers being added in rising order, which makes the last one the largest; 0 stands
// for "no such event this frame".
uint32 LastEvent(const TArray<uint32>& Events)
{
	return Events.Num() > 0 ? Events.Last() : 0;
}
} // namespace

bool UPlayerInput::InputAxis(const FKey Key, const float Delta, const float DeltaTime, const int32 NumSamples,
							 const bool bGamepad)
{
	FKeyState& State = KeyStateMap.FindOrAdd(Key);
	if (IsRelativeAxis(Key))
	{
		// Movement adds up within a frame while a position replaces the one before: mouse reports
		// of 3 and 4 give 7, stick reports of 0.5 and 0.8 give 0.8.
		State.RawValueAccumulator.X += Delta;
	}
	else
	{
		State.RawValueAccumulator.X = Delta;
	}
	// Counts at least one sample, because EvaluateKeyMapState ignores a new position when the
	// sample count is 0.
	State.SampleCountAccumulator += FMath::Max(NumSamples, 1);
	return true;
}

// Closes the frame: moves what was gathered into the state that bindings and queries read, and
// empties the accumulators for the next one. Calling it twice in a frame would lose that frame's
// press and release events.
void UPlayerInput::EvaluateKeyMapState(const float DeltaTime)
{
	for (auto& Pair : KeyStateMap)
	{
		FKeyState& State = Pair.Value;
		const bool bRelative = IsRelativeAxis(Pair.Key);
		// A stick or key without a report keeps its last value, but a mouse axis without one must
		// fall to 0, so it is copied even then.
		if (State.SampleCountAccumulator > 0 || bRelative)
		{
			State.RawValue = State.RawValueAccumulator;
		}
		State.Value = State.RawValue;
		State.bDownPrevious = State.bDown;
		for (int32 Event = 0; Event < IE_MAX; ++Event)
		{
			// Moves the event numbers out and leaves the accumulator empty, so each event counts
			// for one evaluation only.
			State.EventCounts[Event] = MoveTemp(State.EventAccumulator[Event]);
			State.EventAccumulator[Event].Reset();
		}
		// The later of the frame's last press and last release decides.
		const uint32 LastPress =
			FMath::Max(LastEvent(State.EventCounts[IE_Pressed]), LastEvent(State.EventCounts[IE_Repeat]));
		const uint32 LastRelease = LastEvent(State.EventCounts[IE_Released]);
		// Equal only when both are 0, meaning no event, and then the key stays as it was. Press as
		// 5 and release as 6 in one frame leave the key up, though both bindings still find their
		// event.
		if (LastPress != LastRelease)
		{
			State.bDown = LastPress > LastRelease;
		}
		State.bConsumed = false;
		State.SampleCountAccumulator = 0;
		if (bRelative)
		{
			State.RawValueAccumulator = FVector::ZeroVector;
		}
	}
}

// Either side's key satisfies a modifier. Modifiers the mapping does not ask for are ignored, so a
// mapping of plain S also matches while Ctrl is held.
bool UPlayerInput::AreModifiersHeld(const FInputActionKeyMapping& Mapping) const
{
	const auto Held = [this](const FKey& Left, const FKey& Right) { return IsPressed(Left) || IsPressed(Right); };
	return (!Mapping.bShift || Held(EKeys::LeftShift, EKeys::RightShift)) &&
		   (!Mapping.bCtrl || Held(EKeys::LeftControl, EKeys::RightControl)) &&
		   (!Mapping.bAlt || Held(EKeys::LeftAlt, EKeys::RightAlt)) &&
		   (!Mapping.bCmd || Held(EKeys::LeftCommand, EKeys::RightCommand));
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime,
									 const bool bGamePaused)
{
	// Must come first: the checks below read the event lists, values, down flags and cleared
	// consumed flags it sets.
	EvaluateKeyMapState(DeltaTime);

	struct FActionCall
	{
		uint32 Order;
		FInputActionHandlerSignature Delegate;
	};
	struct FAxisCall
	{
		FInputAxisHandlerSignature Delegate;
		float Value;
	};
	// Delegates are copied here and called only after the walk, so a handler may change bindings,
	// mappings or the stack without disturbing the loops.
	TScratchArray<FActionCall> Actions;
	TScratchArray<FAxisCall> Axes;

	for (int32 Index = InputComponentStack.Num() - 1; Index >= 0; --Index)
	{
		UInputComponent* const Component = InputComponentStack[Index];
		if (!IsValid(Component))
		{
			continue;
		}
		// Keys used here are hidden from the components below, not from this one's other bindings.
		TScratchArray<FKey> Consumed;
		for (const FInputActionBinding& Binding : Component->ActionBindings)
		{
			// Decides only whether the delegate is called; a binding that is silent during a pause
			// still consumes its keys.
			const bool bRuns = !bGamePaused || Binding.bExecuteWhenPaused;
			for (const FInputActionKeyMapping& Mapping : GetKeysForAction(Binding.ActionName))
			{
				const FKeyState* const State = KeyStateMap.Find(Mapping.Key);
				if (State == nullptr || State->bConsumed || State->EventCounts[Binding.KeyEvent].Num() == 0 ||
					!AreModifiersHeld(Mapping))
				{
					continue;
				}
				if (bRuns)
				{
					// One call for each event: a key pressed twice within the frame calls the
					// handler twice.
					for (const uint32 Order : State->EventCounts[Binding.KeyEvent])
					{
						Actions->Add(FActionCall{Order, Binding.ActionDelegate});
					}
				}
				if (Binding.bConsumeInput)
				{
					Consumed->Add(Mapping.Key);
				}
			}
		}
		for (FInputAxisBinding& Binding : Component->AxisBindings)
		{
			float Value = 0.0f;
			for (const FInputAxisKeyMapping& Mapping : GetKeysForAxis(Binding.AxisName))
			{
				const FKeyState* const State = KeyStateMap.Find(Mapping.Key);
				if (State == nullptr || State->bConsumed)
				{
					continue;
				}
				// Contributions add up: with W at scale 1 and S at scale -1, holding both gives 0.
				Value += Mapping.Scale * State->Value.X;
				if (Binding.bConsumeInput)
				{
					Consumed->Add(Mapping.Key);
				}
			}
			// Axis bindings are called each frame, at value 0 too, so handlers can rely on a
			// steady call rather than on a change.
			if (!bGamePaused || Binding.bExecuteWhenPaused)
			{
				Binding.AxisValue = Value;
				Axes->Add(FAxisCall{Binding.AxisDelegate, Value});
			}
		}
		for (const FKey& Key : *Consumed)
		{
			// The lookup cannot fail, since a key enters Consumed only after its state was found.
			// Repeated keys do no harm.
			KeyStateMap.FindChecked(Key).bConsumed = true;
		}
		if (Component->bBlockInput)
		{
			// Nothing below a blocking component is looked at, so axis bindings there are not even
			// called with 0.
			break;
		}
	}

	// Puts handlers in the order the keys were used, whatever component they belong to. The stable
	// sort keeps bindings of the same event in stack order, topmost first.
	Actions->StableSort([](const FActionCall& A, const FActionCall& B) { return A.Order < B.Order; });
	for (const FActionCall& Call : *Actions)
	{
		Call.Delegate.ExecuteIfBound();
	}
	for (const FAxisCall& Call : *Axes)
	{
		Call.Delegate.ExecuteIfBound(Call.Value);
	}
}

bool UPlayerInput::IsPressed(const FKey& InKey) const
{
	const FKeyState* const State = KeyStateMap.Find(InKey);
	return State != nullptr && State->bDown;
}

// True until the next evaluation, even if the key was released again in the same frame and
// IsPressed is already false.
bool UPlayerInput::WasJustPressed(const FKey& InKey) const
{
	const FKeyState* const State = KeyStateMap.Find(InKey);
	return State != nullptr && State->EventCounts[IE_Pressed].Num() > 0;
}

bool UPlayerInput::WasJustReleased(const FKey& InKey) const
{
	const FKeyState* const State = KeyStateMap.Find(InKey);
	return State != nullptr && State->EventCounts[IE_Released].Num() > 0;
}

float UPlayerInput::GetKeyValue(const FKey& InKey) const
{
	const FKeyState* const State = KeyStateMap.Find(InKey);
	return State != nullptr ? State->Value.X : 0.0f;
}
