// The Slate application: the one object that routes input. Every key,
// analogue and pointer event goes first to the input pre-processors, in the
// order of their list, and a pre-processor that answers true consumes it.
// A key or analogue event then goes to the widget that holds its user's
// focus (a menu): when the widget leaves it unhandled and the navigation
// configuration reads a direction from it, the widget is asked where focus
// goes (OnNavigation: an explicit widget takes the focus, a stop keeps it,
// an escape lets the event go on). What is still unhandled, and every
// pointer event, goes to the game's viewport (and so to the game), whether
// the game is paused or not. The application also holds the navigation
// configuration, the window's activation state and the platform application
// with its cursor.
//
// Events arrive through the Process* entry points (called by the platform's
// message handling and directly by tests) and through the code-based OnKeyDown
// and OnKeyUp of the platform's key messages. Tick, called once per frame in
// the frame's Slate input slot, ticks the pre-processors and pumps the
// platform's messages.
//
// Models: FSlateApplication of the engine's Slate, headless. Leaves out:
// windows, rendering, drag and drop, touch gestures, the widget hit test of
// pointer events (pointer events go to the game's viewport), bubbling along
// the widget path, and the geometric search for the next widget of an
// escaping navigation (widgets receive an identity geometry).
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/NavigationConfig.h"
#include "GenericPlatform/GenericApplication.h"
#include "Input/Events.h"
#include "Input/ISlateViewport.h"
#include "Widgets/SWidget.h"

class SLATE_API FSlateApplication : public FGenericApplicationMessageHandler
{
public:
	/** Broadcast with the new state when the application becomes active or inactive. */
	DECLARE_EVENT_OneParam(FSlateApplication, FApplicationActivationStateChangedEvent, const bool /*IsActive*/);

	/** Makes the application, on the headless platform unless one is given; nothing when it exists. */
	static void Create();
	static void Create(const TSharedRef<GenericApplication>& InPlatformApplication);

	/** Destroys the application; pre-processors and the configuration are released. */
	static void Shutdown();

	static bool IsInitialized();

	/** The application; only while IsInitialized. */
	static FSlateApplication& Get();

	/**
	 * Adds a pre-processor at Index of the list (0 is the front; INDEX_NONE
	 * and indices past the end add it at the back). False, and nothing added,
	 * for null or one already in the list.
	 */
	bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index = INDEX_NONE);

	/** Removes a pre-processor; nothing when it is not in the list. */
	void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);

	/** The place of a pre-processor in the list, or INDEX_NONE. */
	int32 FindInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor) const;

	/** The frame's Slate slot: ticks every pre-processor, then pumps the platform's messages. */
	void Tick(float DeltaTime);

	/** Each routes one event; true when something consumed or handled it. */
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent);
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic = false);
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent);

	/**
	 * A platform key message: the key of the codes (FInputKeyManager), with
	 * the modifier keys the platform sees held, for user 0. A message whose
	 * codes name no key is dropped (false).
	 */
	bool OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat) override;
	bool OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat) override;

	/** The platform's window became active or inactive; broadcasts only on a change. */
	void OnApplicationActivationChanged(const bool IsActive) override;

	/** Whether the application's window has the operating system's focus; true at start. */
	bool IsActive() const { return bAppIsActive; }

	FApplicationActivationStateChangedEvent& OnApplicationActivationStateChanged()
	{
		return ApplicationActivationStateChangedEvent;
	}

	/** Installs a navigation configuration: the old one's OnUnregister, then the new one's OnRegister. */
	void SetNavigationConfig(TSharedRef<FNavigationConfig> InNavigationConfig);
	TSharedRef<FNavigationConfig> GetNavigationConfig() const { return NavigationConfig; }

	EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const;
	EUINavigation GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent);
	EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const;
	EUINavigationAction GetNavigationActionForKey(const FKey& InKey) const;

	/**
	 * Gives user UserIndex's focus to WidgetToFocus: the old widget's
	 * OnFocusLost, the new one's OnFocusReceived, and the navigation
	 * configuration's OnNavigationChangedFocus when navigation moved it. A
	 * widget that does not support keyboard focus is refused (false); null
	 * clears the focus.
	 */
	bool SetUserFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus,
					  EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	/** SetUserFocus for user 0. */
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus,
						  EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearUserFocus(uint32 UserIndex, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);

	/** The widget holding the user's focus; null when none (or it went away). */
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const;
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return GetUserFocusedWidget(0); }

	/** The viewport that receives what Slate does not handle; the caller keeps it alive until it unregisters. */
	void RegisterGameViewport(ISlateViewport* InViewport);
	void UnregisterGameViewport(ISlateViewport* InViewport);
	ISlateViewport* GetGameViewport() const { return GameViewport; }

	TSharedPtr<GenericApplication> GetPlatformApplication() const { return PlatformApplication; }

	/** The modifier keys the platform sees held. */
	FModifierKeysState GetModifierKeys() const;

	/** The mouse buttons down now, from the button events routed so far. */
	const TSet<FKey>& GetPressedMouseButtons() const { return PressedMouseButtons; }

	/** The application's clock, in seconds (the engine's frame clock). */
	double GetCurrentTime() const;

	FSlateApplication(const FSlateApplication&) = delete;
	FSlateApplication& operator=(const FSlateApplication&) = delete;
	~FSlateApplication() override;

private:
	explicit FSlateApplication(const TSharedRef<GenericApplication>& InPlatformApplication);

	/** Offers an event to every pre-processor in order (over a copy of the list); true once one consumes it. */
	template <typename THandler>
	bool PreProcess(THandler&& Handler);

	/**
	 * Asks the focused widget where focus goes in Direction; true when the
	 * request was used (the focus moved, or the widget stopped it).
	 */
	bool AttemptNavigation(SWidget& FocusedWidget, const FInputEvent& SourceEvent, EUINavigation Direction,
						   ENavigationGenesis Genesis);

	/** Hands an event to the game's viewport; false without one or when it leaves the event unhandled. */
	template <typename TRoute>
	bool RouteToGameViewport(TRoute&& Route) const;

	TSharedPtr<GenericApplication> PlatformApplication;
	TArray<TSharedPtr<IInputProcessor>> InputPreProcessors;
	TSharedRef<FNavigationConfig> NavigationConfig;
	ISlateViewport* GameViewport = nullptr;
	TSet<FKey> PressedMouseButtons;
	TMap<uint32, TWeakPtr<SWidget>> UserFocus;
	FApplicationActivationStateChangedEvent ApplicationActivationStateChangedEvent;
	bool bAppIsActive = true;
};
