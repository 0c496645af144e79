/*
 * Keeps a local player's current input kind and cursor state, and announces changes of kind to
 * native and Blueprint listeners. The pre-processor created in Initialize feeds it from Slate
 * events and also stores the filters that the subsystem's filter functions forward.
 * SetCurrentInputType is the gate for a change: the kind must be new, supported by the settings
 * and admitted by the thrashing protection. Cursor functions act on the player controller, the
 * platform cursor and the game viewport, skipping whichever does not exist.
 */
#include "CommonInputSubsystem.h"

#include "CommonInputPreprocessor.h"
#include "CommonInputSettings.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/App.h"
#include "UnrealClient.h"

static TAutoConsoleVariable<bool> CVarEnableInputMethodThrashingProtection(
	TEXT("CommonInput.EnableInputMethodThrashingProtection"), true,
	TEXT("Hold the input type for a while when it keeps flipping between kinds."), ECVF_Default);
// With the defaults, 30 changes may be admitted within 3 seconds; the next attempt in that window
// starts a hold of 1 second.
static TAutoConsoleVariable<int32>
	CVarInputMethodThrashingLimit(TEXT("CommonInput.InputMethodThrashingLimit"), 30,
								  TEXT("How many input type changes within the window count as thrashing."),
								  ECVF_Default);
static TAutoConsoleVariable<float>
	CVarInputMethodThrashingWindowInSeconds(TEXT("CommonInput.InputMethodThrashingWindowInSeconds"), 3.0f,
											TEXT("The window, in seconds, over which input type changes are counted."),
											ECVF_Default);
static TAutoConsoleVariable<float> CVarInputMethodThrashingCooldownInSeconds(
	TEXT("CommonInput.InputMethodThrashingCooldownInSeconds"), 1.0f,
	TEXT("How long, in seconds, the input type is held once thrashing is seen."), ECVF_Default);

IMPLEMENT_UCLASS(UCommonInputSubsystem, "/Script/CommonInput")
{
	Builder.Function(TEXT("SetCursorCanWake"), &UCommonInputSubsystem::SetCursorCanWake, FUNC_BlueprintCallable,
					 {TEXT("CanWake")});
	Builder.Function(TEXT("SleepCursor"), &UCommonInputSubsystem::SleepCursor, FUNC_BlueprintCallable);
	Builder.Function(TEXT("WakeUpCursor"), &UCommonInputSubsystem::WakeUpCursor, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetCurrentInputType"), &UCommonInputSubsystem::GetCurrentInputType, FUNC_BlueprintPure);
	Builder.Function(TEXT("SetCurrentInputType"), &UCommonInputSubsystem::SetCurrentInputType, FUNC_BlueprintCallable,
					 {TEXT("NewInputType")});
	Builder.Function(TEXT("GetDefaultInputType"), &UCommonInputSubsystem::GetDefaultInputType, FUNC_BlueprintPure);
	Builder.Function(TEXT("IsInputMethodActive"), &UCommonInputSubsystem::IsInputMethodActive, FUNC_BlueprintPure,
					 {TEXT("InputMethod")});
	Builder.Function(TEXT("PlatformSupportsInputType"), &UCommonInputSubsystem::PlatformSupportsInputType,
					 FUNC_BlueprintPure, {TEXT("InInputType")});
	Builder.Function(TEXT("SetInputTypeFilter"), &UCommonInputSubsystem::SetInputTypeFilter, FUNC_BlueprintCallable,
					 {TEXT("InputType"), TEXT("Reason"), TEXT("Filter")});
	Builder.Function(TEXT("GetInputTypeFilter"), &UCommonInputSubsystem::GetInputTypeFilter, FUNC_BlueprintPure,
					 {TEXT("InputType")});
	// Blueprints can read both cursor flags but change them only through the functions above.
	Builder.Property(TEXT("bCursorIsAwake"), &UCommonInputSubsystem::bCursorIsAwake,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bCursorCanWake"), &UCommonInputSubsystem::bCursorCanWake,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("OnInputMethodChanged"), &UCommonInputSubsystem::OnInputMethodChanged,
					 CPF_BlueprintAssignable);
}

UCommonInputSubsystem* UCommonInputSubsystem::Get(const ULocalPlayer* LocalPlayer)
{
	return LocalPlayer != nullptr ? LocalPlayer->GetSubsystem<UCommonInputSubsystem>() : nullptr;
}

void UCommonInputSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	// Created even without Slate, so filters can still be set and queried when no events arrive.
	CommonInputPreprocessor = MakeShared<FCommonInputPreprocessor>(*this);
	if (FSlateApplication::IsInitialized())
	{
		// Index 0 asks for the front of the list, so blocked events are consumed before later
		// pre-processors see them.
		FSlateApplication::Get().RegisterInputPreProcessor(CommonInputPreprocessor, 0);
	}
}

void UCommonInputSubsystem::Deinitialize()
{
	if (FSlateApplication::IsInitialized())
	{
		// Must come before the object goes away: the pre-processor holds a plain reference to this
		// subsystem, which would dangle if Slate kept calling it.
		FSlateApplication::Get().UnregisterInputPreProcessor(CommonInputPreprocessor);
	}
	CommonInputPreprocessor.Reset();
	Super::Deinitialize();
}

void UCommonInputSubsystem::SetCursorCanWake(bool CanWake)
{
	// Affects later wake-ups only; a cursor that is already awake stays awake.
	bCursorCanWake = CanWake;
}

void UCommonInputSubsystem::SleepCursor()
{
	// Clears the flag without hiding the cursor, and lets the next WakeUpCursor run its full
	// sequence again.
	bCursorIsAwake = false;
}

void UCommonInputSubsystem::WakeUpCursor()
{
	// The pre-processor calls this for every larger mouse move, so without the awake check the
	// mouse would be pulled back to the centre each time.
	if (!bCursorCanWake || bCursorIsAwake)
	{
		return;
	}
	bCursorIsAwake = true;
	const ULocalPlayer* const Player = GetLocalPlayer();
	if (APlayerController* const Controller = Player != nullptr ? Player->PlayerController : nullptr)
	{
		Controller->SetShowMouseCursor(true);
	}
	if (FSlateApplication::IsInitialized())
	{
		if (const TSharedPtr<ICursor> Cursor = FSlateApplication::Get().GetPlatformApplication()->Cursor)
		{
			Cursor->Show(true);
		}
	}
	UGameViewportClient* const Client = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (FViewport* const Viewport = Client != nullptr ? Client->Viewport : nullptr)
	{
		const FIntPoint Size = Viewport->GetSizeXY();
		// Starts the woken cursor in the middle: a 1920 x 1080 viewport gives (960, 540).
		Viewport->SetMouse(Size.X / 2, Size.Y / 2);
	}
}

bool UCommonInputSubsystem::PlatformSupportsInputType(ECommonInputType InInputType) const
{
	const UCommonInputSettings* const Settings = GetDefault<UCommonInputSettings>();
	switch (InInputType)
	{
		case ECommonInputType::MouseAndKeyboard:
			return true;
		case ECommonInputType::Gamepad:
			return Settings->bSupportsGamepad;
		case ECommonInputType::Touch:
			return Settings->bSupportsTouch;
		// Count and unknown values are unsupported, which keeps SetCurrentInputType from ever
		// storing them.
		default:
			return false;
	}
}

bool UCommonInputSubsystem::IsInputTypeLockedByThrashing() const
{
	// The comparison is strict, so the hold is over at the very moment it was set to end.
	return FApp::GetCurrentTime() < ThrashingLockedUntil;
}

// Decides whether one more change may happen now and records it if so; calling it therefore uses
// up part of the allowance. Refused changes are not recorded. For example, with 30 changes kept
// from the last 3 seconds, an attempt at time 10 is refused and holds the kind until 11, when
// changes are admitted again.
bool UCommonInputSubsystem::AdmitChange()
{
	if (!CVarEnableInputMethodThrashingProtection.GetValueOnGameThread())
	{
		return true;
	}
	const double Now = FApp::GetCurrentTime();
	if (Now < ThrashingLockedUntil)
	{
		return false;
	}
	const double Window = CVarInputMethodThrashingWindowInSeconds.GetValueOnGameThread();
	// Drops changes older than the window; one exactly 3 seconds old still counts by default.
	RecentChangeTimes.RemoveAll([Now, Window](double Time) { return Now - Time > Window; });
	if (RecentChangeTimes.Num() >= CVarInputMethodThrashingLimit.GetValueOnGameThread())
	{
		ThrashingLockedUntil = Now + CVarInputMethodThrashingCooldownInSeconds.GetValueOnGameThread();
		// Counting starts afresh after the hold. By default the hold is shorter than the window,
		// so the old entries could otherwise trigger another hold straight away.
		RecentChangeTimes.Empty();
		return false;
	}
	RecentChangeTimes.Add(Now);
	return true;
}

void UCommonInputSubsystem::SetCurrentInputType(ECommonInputType NewInputType)
{
	// AdmitChange stands last because it records the change: repeated or unsupported kinds must
	// not count towards thrashing.
	if (NewInputType == CurrentInputType || !PlatformSupportsInputType(NewInputType) || !AdmitChange())
	{
		return;
	}
	// Stored before the broadcasts, so listeners that ask for the current kind get the new one,
	// and one that sets the same kind again returns early instead of looping.
	CurrentInputType = NewInputType;
	OnInputMethodChangedNative.Broadcast(NewInputType);
	OnInputMethodChanged.Broadcast(NewInputType);
}

void UCommonInputSubsystem::SetInputTypeFilter(ECommonInputType InputType, FName Reason, bool Filter)
{
	if (CommonInputPreprocessor)
	{
		// Blocking the kind in use does not switch away from it; only the handling of later events
		// changes.
		CommonInputPreprocessor->SetInputTypeFilter(InputType, Reason, Filter);
	}
}

bool UCommonInputSubsystem::GetInputTypeFilter(ECommonInputType InputType) const
{
	return CommonInputPreprocessor && CommonInputPreprocessor->IsInputMethodBlocked(InputType);
}

void UCommonInputSubsystem::SetCursorPosition(FVector2D NewPosition, bool bForce)
{
	UGameViewportClient* const Client = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	FViewport* const Viewport = Client != nullptr ? Client->Viewport : nullptr;
	if (Viewport == nullptr)
	{
		return;
	}
	// Fractions are cut towards zero, so 99.9 becomes 99, and the comparison below is made in
	// whole pixels.
	const FIntPoint Target(FMath::TruncToInt(NewPosition.X), FMath::TruncToInt(NewPosition.Y));
	FIntPoint Current;
	Viewport->GetMousePos(Current);
	// Returning here also leaves bIgnoreNextMove unset. Otherwise, with no move to follow, the
	// flag would swallow the player's next real one.
	if (Current == Target && !bForce)
	{
		return;
	}
	if (CommonInputPreprocessor)
	{
		// Set before the mouse is moved, so the resulting move event is not taken for the player's
		// hand and does not change the input kind.
		CommonInputPreprocessor->bIgnoreNextMove = true;
	}
	Viewport->SetMouse(Target.X, Target.Y);
	if (FSlateApplication::IsInitialized())
	{
		if (const TSharedPtr<ICursor> Cursor = FSlateApplication::Get().GetPlatformApplication()->Cursor)
		{
			Cursor->SetPosition(Target.X, Target.Y);
		}
	}
}
