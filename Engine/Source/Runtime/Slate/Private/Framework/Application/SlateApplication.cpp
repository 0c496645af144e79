/*
 * Owns the one application object and routes platform input through it. An event is offered to the
 * pre-processors in list order, then, for keys and analog input, to the user's focused widget and
 * to navigation, and last to the game viewport; whoever handles it ends the route. Mouse events go
 * from the pre-processors straight to the viewport. Focus is stored per user as weak pointers, and
 * the choice of direction is left to a replaceable navigation config. Create has to run before
 * Get.
 */
#include "Framework/Application/SlateApplication.h"

#include "Containers/ScratchArray.h"
#include "Misc/App.h"

namespace
{
// A static inside the function is built on first use, so it does not depend on the order in which
// other files' globals are set up.
TUniquePtr<FSlateApplication>& CurrentApplication()
{
	static TUniquePtr<FSlateApplication> Application;
	return Application;
}
} // namespace

void FSlateApplication::Create()
{
	Create(MakeShared<GenericApplication>(MakeShared<FHeadlessCursor>()));
}

// Keeps an application that already exists and ignores the argument then; changing the platform
// application takes a Shutdown first.
void FSlateApplication::Create(const TSharedRef<GenericApplication>& InPlatformApplication)
{
	if (!CurrentApplication())
	{
		CurrentApplication().Reset(new FSlateApplication(InPlatformApplication));
	}
}

// Does nothing when there is no application. Create may be called again afterwards, but references
// from an earlier Get are no longer valid.
void FSlateApplication::Shutdown()
{
	CurrentApplication().Reset();
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication() != nullptr;
}

FSlateApplication& FSlateApplication::Get()
{
	check(IsInitialized());
	return *CurrentApplication();
}

FSlateApplication::FSlateApplication(const TSharedRef<GenericApplication>& InPlatformApplication)
	: PlatformApplication(InPlatformApplication), NavigationConfig(MakeShared<FNavigationConfig>())
{
	PlatformApplication->SetMessageHandler(this);
	NavigationConfig->OnRegister();
}

FSlateApplication::~FSlateApplication()
{
	// The platform application is shared and may outlive this object, so it must not keep a
	// handler pointer to it.
	PlatformApplication->SetMessageHandler(nullptr);
	NavigationConfig->OnUnregister();
}

// Refuses null and a processor already listed, so each one is in the list at most once. INDEX_NONE
// or an index at or past the end appends, and other negative ones go to the front. With three
// listed, 1 inserts as second, 3 appends and -5 inserts as first.
bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index)
{
	if (!InputProcessor || InputPreProcessors.Contains(InputProcessor))
	{
		return false;
	}
	if (Index == INDEX_NONE || Index >= InputPreProcessors.Num())
	{
		InputPreProcessors.Add(InputProcessor);
	}
	else
	{
		InputPreProcessors.Insert(InputProcessor, FMath::Max(Index, 0));
	}
	return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
	InputPreProcessors.Remove(InputProcessor);
}

// Gives INDEX_NONE for a processor that is not listed.
int32 FSlateApplication::FindInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor) const
{
	return InputPreProcessors.Find(InputProcessor);
}

// Pre-processors tick before the messages are pumped, so input pumped in this call reaches them
// after their tick.
void FSlateApplication::Tick(float DeltaTime)
{
	TSharedPtr<ICursor> Cursor = PlatformApplication->Cursor;
	if (!Cursor)
	{
		// Tick takes a cursor reference that cannot be null, so a platform without a cursor gets a
		// headless one for this call.
		Cursor = MakeShared<FHeadlessCursor>();
	}
	const TSharedRef<ICursor> CursorRef = Cursor.ToSharedRef();
	TScratchArray<TSharedPtr<IInputProcessor>> Processors;
	// A tick may change the list, so the loop runs over a copy. Its shared pointers keep a
	// processor alive while it unregisters itself, and one added meanwhile is first ticked by the
	// next call.
	Processors->Append(InputPreProcessors);
	for (const TSharedPtr<IInputProcessor>& Processor : *Processors)
	{
		// One unregistered by an earlier one's tick is not ticked any more.
		if (InputPreProcessors.Contains(Processor))
		{
			Processor->Tick(DeltaTime, *this, CursorRef);
		}
	}
	PlatformApplication->PumpMessages(DeltaTime);
}

// Offers the event to the pre-processors in order and stops at the first that handles it. One
// unregistered by an earlier handler is skipped, and one registered during the loop does not see
// this event.
template <typename THandler>
bool FSlateApplication::PreProcess(THandler&& Handler)
{
	// A copy: a pre-processor may register or unregister others (or itself)
	// while it handles the event.
	TScratchArray<TSharedPtr<IInputProcessor>> Processors;
	Processors->Append(InputPreProcessors);
	for (const TSharedPtr<IInputProcessor>& Processor : *Processors)
	{
		if (InputPreProcessors.Contains(Processor) && Handler(*Processor))
		{
			return true;
		}
	}
	return false;
}

// Without a registered viewport the event counts as unhandled.
template <typename TRoute>
bool FSlateApplication::RouteToGameViewport(TRoute&& Route) const
{
	return GameViewport != nullptr && Route(*GameViewport).IsEventHandled();
}

namespace
{
ENavigationGenesis GenesisOf(const FKey& Key)
{
	return Key.IsGamepadKey() ? ENavigationGenesis::Controller : ENavigationGenesis::Keyboard;
}
} // namespace

// Tries pre-processors, focused widget, navigation and viewport in that order, and returns true as
// soon as one of them takes the key.
bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	// Noted before anyone can consume the event, so the key state stays right even when a
	// pre-processor takes it.
	PlatformApplication->NoteKeyState(InKeyEvent.GetKey(), true);
	if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleKeyDownEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	// The strong pointer lasts for the whole block, so the widget survives a handler that drops it
	// or moves the focus.
	if (const TSharedPtr<SWidget> Focused = GetUserFocusedWidget(InKeyEvent.GetUserIndex()))
	{
		if (Focused->OnKeyDown(FGeometry(), InKeyEvent).IsEventHandled())
		{
			return true;
		}
		// Navigation comes only after the widget has declined the key, so a widget that uses the
		// arrow keys itself keeps them.
		const EUINavigation Direction = GetNavigationDirectionFromKey(InKeyEvent);
		if (Direction != EUINavigation::Invalid &&
			AttemptNavigation(*Focused, InKeyEvent, Direction, GenesisOf(InKeyEvent.GetKey())))
		{
			return true;
		}
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnKeyDown(InKeyEvent); });
}

// The same route as for a key press but without navigation, which acts on the press.
bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	PlatformApplication->NoteKeyState(InKeyEvent.GetKey(), false);
	if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleKeyUpEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	const TSharedPtr<SWidget> Focused = GetUserFocusedWidget(InKeyEvent.GetUserIndex());
	if (Focused && Focused->OnKeyUp(FGeometry(), InKeyEvent).IsEventHandled())
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnKeyUp(InKeyEvent); });
}

bool FSlateApplication::ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent)
{
	if (PreProcess([&](IInputProcessor& Processor)
				   { return Processor.HandleAnalogInputEvent(*this, InAnalogInputEvent); }))
	{
		return true;
	}
	if (const TSharedPtr<SWidget> Focused = GetUserFocusedWidget(InAnalogInputEvent.GetUserIndex()))
	{
		if (Focused->OnAnalogValueChanged(FGeometry(), InAnalogInputEvent).IsEventHandled())
		{
			return true;
		}
		// This call has side effects: it updates the hold and repeat times of the stick, so it
		// must be made only once per event.
		const EUINavigation Direction = GetNavigationDirectionFromAnalog(InAnalogInputEvent);
		if (Direction != EUINavigation::Invalid &&
			AttemptNavigation(*Focused, InAnalogInputEvent, Direction, GenesisOf(InAnalogInputEvent.GetKey())))
		{
			return true;
		}
	}
	// Between two repeats the direction is Invalid, so the events of a held stick go on to the
	// viewport.
	return RouteToGameViewport([&](ISlateViewport& Viewport)
							   { return Viewport.OnAnalogValueChanged(InAnalogInputEvent); });
}

// Asks the focused widget what to do at this direction. Explicit counts as handled only if there
// is a recipient and it accepts the focus; Stop uses up the event and leaves the focus where it
// is; any other rule lets the event travel on.
bool FSlateApplication::AttemptNavigation(SWidget& FocusedWidget, const FInputEvent& SourceEvent,
										  EUINavigation Direction, ENavigationGenesis Genesis)
{
	const FNavigationEvent Navigation(SourceEvent.GetModifierKeys(), SourceEvent.GetUserIndex(), Direction, Genesis);
	const FNavigationReply Reply = FocusedWidget.OnNavigation(FGeometry(), Navigation);
	switch (Reply.GetBoundaryRule())
	{
		case EUINavigationRule::Explicit:
			return Reply.GetFocusRecipient() &&
				   SetUserFocus(SourceEvent.GetUserIndex(), Reply.GetFocusRecipient(), EFocusCause::Navigation);
		case EUINavigationRule::Stop:
			return true;
		default:
			return false;
	}
}

// Moves, sets or, with null, clears one user's focus. It fails only for a widget that does not
// support keyboard focus, and the present focus then stays.
bool FSlateApplication::SetUserFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus,
									 EFocusCause ReasonFocusIsChanging)
{
	if (WidgetToFocus && !WidgetToFocus->SupportsKeyboardFocus())
	{
		return false;
	}
	const TSharedPtr<SWidget> Old = GetUserFocusedWidget(UserIndex);
	// Focusing the same widget again sends no notifications. An expired widget reads as null, so
	// clearing the focus after it is gone ends here too.
	if (Old == WidgetToFocus)
	{
		return true;
	}
	const FFocusEvent FocusEvent(ReasonFocusIsChanging, UserIndex);
	// The map changes before anyone is told, so a widget that asks for the focus inside its
	// notification already sees the new one.
	if (WidgetToFocus)
	{
		UserFocus.Add(UserIndex, WidgetToFocus);
	}
	else
	{
		UserFocus.Remove(UserIndex);
	}
	// The loser is told before the receiver. Old is a strong pointer, so it lives through both
	// calls.
	if (Old)
	{
		Old->OnFocusLost(FocusEvent);
	}
	if (WidgetToFocus)
	{
		WidgetToFocus->OnFocusReceived(FGeometry(), FocusEvent);
	}
	// The config hears only of changes made by navigation, and only once both widgets know.
	if (ReasonFocusIsChanging == EFocusCause::Navigation)
	{
		NavigationConfig->OnNavigationChangedFocus(Old, WidgetToFocus, FocusEvent);
	}
	return true;
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus,
										 EFocusCause ReasonFocusIsChanging)
{
	// Keyboard focus is the focus of user 0, the same user that OnKeyDown and OnKeyUp put into
	// their events.
	return SetUserFocus(0, OptionalWidgetToFocus, ReasonFocusIsChanging);
}

void FSlateApplication::ClearUserFocus(uint32 UserIndex, EFocusCause ReasonFocusIsChanging)
{
	SetUserFocus(UserIndex, nullptr, ReasonFocusIsChanging);
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging)
{
	ClearUserFocus(0, ReasonFocusIsChanging);
}

// Null for a user without focus and also for a widget that has been destroyed, since the map does
// not keep widgets alive. The caller gets a strong pointer and should hold it while using the
// widget.
TSharedPtr<SWidget> FSlateApplication::GetUserFocusedWidget(uint32 UserIndex) const
{
	const TWeakPtr<SWidget>* const Focused = UserFocus.Find(UserIndex);
	return Focused != nullptr ? Focused->Pin() : nullptr;
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic)
{
	// A synthetic move only refreshes what lies under the cursor; nobody is told.
	if (bIsSynthetic)
	{
		return false;
	}
	if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleMouseMoveEvent(*this, MouseEvent); }))
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnMouseMove(MouseEvent); });
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	// Recorded before the pre-processors run, so a press that one of them consumes still counts as
	// down.
	PressedMouseButtons.Add(MouseEvent.GetEffectingButton());
	if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleMouseButtonDownEvent(*this, MouseEvent); }))
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnMouseButtonDown(MouseEvent); });
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	// Removed first for the same reason: a consumed release must not leave the button marked as
	// pressed.
	PressedMouseButtons.Remove(MouseEvent.GetEffectingButton());
	if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleMouseButtonUpEvent(*this, MouseEvent); }))
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnMouseButtonUp(MouseEvent); });
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
	// The button is down during a double click as well; the button-up that follows removes it.
	PressedMouseButtons.Add(MouseEvent.GetEffectingButton());
	if (PreProcess([&](IInputProcessor& Processor)
				   { return Processor.HandleMouseButtonDoubleClickEvent(*this, MouseEvent); }))
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnMouseButtonDoubleClick(MouseEvent); });
}

// The gesture event is an optional pointer that goes to the pre-processors only; the viewport gets
// just the wheel event.
bool FSlateApplication::ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent,
														const FPointerEvent* InGestureEvent)
{
	if (PreProcess([&](IInputProcessor& Processor)
				   { return Processor.HandleMouseWheelOrGestureEvent(*this, InWheelEvent, InGestureEvent); }))
	{
		return true;
	}
	return RouteToGameViewport([&](ISlateViewport& Viewport) { return Viewport.OnMouseWheel(InWheelEvent); });
}

// Translates the platform's codes into a key and sends it down the key route for user 0. Codes
// that match no key are reported as unhandled before any state changes.
bool FSlateApplication::OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(uint32(KeyCode), CharacterCode);
	if (!Key.IsValid())
	{
		return false;
	}
	// The modifiers are read before ProcessKeyDownEvent notes this key.
	return ProcessKeyDownEvent(FKeyEvent(Key, GetModifierKeys(), 0, IsRepeat, CharacterCode, uint32(KeyCode)));
}

bool FSlateApplication::OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(uint32(KeyCode), CharacterCode);
	if (!Key.IsValid())
	{
		return false;
	}
	return ProcessKeyUpEvent(FKeyEvent(Key, GetModifierKeys(), 0, IsRepeat, CharacterCode, uint32(KeyCode)));
}

void FSlateApplication::OnApplicationActivationChanged(const bool IsActive)
{
	// Listeners hear of changes only; a repeated report of the same state stops here.
	if (IsActive == bAppIsActive)
	{
		return;
	}
	// Set before the broadcast, so a listener that reads the flag finds the new state.
	bAppIsActive = IsActive;
	ApplicationActivationStateChangedEvent.Broadcast(IsActive);
}

// The old config is unregistered before the new one is registered. Held stick directions live
// inside the config, so they are not carried over.
void FSlateApplication::SetNavigationConfig(TSharedRef<FNavigationConfig> InNavigationConfig)
{
	NavigationConfig->OnUnregister();
	NavigationConfig = InNavigationConfig;
	NavigationConfig->OnRegister();
}

EUINavigation FSlateApplication::GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const
{
	return NavigationConfig->GetNavigationDirectionFromKey(InKeyEvent);
}

// Not const, unlike the key version, because the config records holds and repeats as it answers.
EUINavigation FSlateApplication::GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent)
{
	return NavigationConfig->GetNavigationDirectionFromAnalog(InAnalogEvent);
}

EUINavigationAction FSlateApplication::GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const
{
	return NavigationConfig->GetNavigationActionFromKey(InKeyEvent);
}

EUINavigationAction FSlateApplication::GetNavigationActionForKey(const FKey& InKey) const
{
	return NavigationConfig->GetNavigationActionForKey(InKey);
}

// The pointer is not owned, so the viewport has to be unregistered before it is destroyed. A
// second registration replaces the first.
void FSlateApplication::RegisterGameViewport(ISlateViewport* InViewport)
{
	GameViewport = InViewport;
}

void FSlateApplication::UnregisterGameViewport(ISlateViewport* InViewport)
{
	// A viewport that unregisters after another has taken its place must not remove the newer one.
	if (GameViewport == InViewport)
	{
		GameViewport = nullptr;
	}
}

FModifierKeysState FSlateApplication::GetModifierKeys() const
{
	return PlatformApplication->GetModifierKeys();
}

// The same clock the navigation config uses to time stick repeats.
double FSlateApplication::GetCurrentTime() const
{
	return FApp::GetCurrentTime();
}
