// UKW_BPHelpers: input mappings, input mode, focus and Slate navigation.
#include "KW_BPHelpers.h"

#include "Blueprint/WidgetNavigation.h"
#include "Components/Widget.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/NavigationConfig.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/InputSettings.h"
#include "HAL/IConsoleManager.h"

namespace
{
// Gives null, without an engine error, when the context object, the engine or the world is
// missing; callers must check for it.
UWorld* WorldOf(const UObject* WorldContextObject)
{
	return WorldContextObject != nullptr && GEngine != nullptr
			   ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
			   : nullptr;
}

/** kw.DisableFocusHacks, looked up at every use; a variable that does not exist is not set. */
bool AreFocusHacksDisabled()
{
	const IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("kw.DisableFocusHacks"));
	return Variable != nullptr && Variable->GetBool();
}
} // namespace

// Reads the viewport's ignore-input flag, which the engine's UI-only input mode sets. With no
// world or viewport the answer is false.
bool UKW_BPHelpers::IsInUIInputMode(const UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	const UGameViewportClient* const Viewport = World != nullptr ? World->GetGameViewport() : nullptr;
	return Viewport != nullptr && Viewport->IgnoreInput();
}

// True only when there is a world with a first local player, the console variable does not disable
// the fix, and the console is closed. An open console needs keyboard focus for itself.
bool UKW_BPHelpers::IsFocusFixEnabled(UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	if (World == nullptr || AreFocusHacksDisabled())
	{
		return false;
	}
	const ULocalPlayer* const LocalPlayer = World->GetFirstLocalPlayerFromController();
	if (LocalPlayer == nullptr)
	{
		return false;
	}
	const UGameViewportClient* const Viewport = LocalPlayer->ViewportClient;
	// A missing viewport or console object counts as closed, so the fix stays enabled.
	const bool bConsoleOpen =
		Viewport != nullptr && Viewport->ViewportConsole != nullptr && Viewport->ViewportConsole->ConsoleActive();
	return !bConsoleOpen;
}

TArray<FInputActionKeyMapping> UKW_BPHelpers::GetInputActionMapping(FName ActionName)
{
	TArray<FInputActionKeyMapping> Mappings;
	if (const UInputSettings* const Settings = UInputSettings::GetInputSettings())
	{
		Settings->GetActionMappingByName(ActionName, Mappings);
	}
	return Mappings;
}

// Compares key names alone and ignores modifiers, so an action mapped to Ctrl+S counts as using S.
// An action without mappings gives false.
bool UKW_BPHelpers::IsKeyUsedByAction(FName ActionName, FKey Key)
{
	return GetInputActionMapping(ActionName)
		.ContainsByPredicate([&Key](const FInputActionKeyMapping& Mapping)
							 { return Mapping.Key.GetFName() == Key.GetFName(); });
}

void UKW_BPHelpers::CopyWidgetNavigation(UWidget* From, UWidget* To)
{
	// A source without navigation data leaves the target's own rules in place.
	if (From == nullptr || To == nullptr || From->Navigation == nullptr)
	{
		return;
	}
	if (To->Navigation == nullptr)
	{
		// Called for its side effect of creating the Navigation object; the rules it sets are
		// replaced in the loop below.
		To->SetAllNavigationRules(EUINavigationRule::Explicit, NAME_None);
	}
	for (const EUINavigation Direction : {EUINavigation::Up, EUINavigation::Down, EUINavigation::Left,
										  EUINavigation::Right, EUINavigation::Next, EUINavigation::Previous})
	{
		// Copies the rule data by value into the target's own object, so later edits to one
		// widget's rules do not alter the other's.
		To->Navigation->GetNavigationData(Direction) = From->Navigation->GetNavigationData(Direction);
	}
	// Must come after the copy, because it passes the finished rules on to the underlying Slate
	// widget.
	To->BuildNavigation();
}

// Changes the flag on whichever configuration is installed at the time. The setting lives on that
// object, so installing a new one later, as InitKWGamepadSupport does, loses it and this must be
// called again.
void UKW_BPHelpers::ToggleThumbstickUINavigation(bool ThumbstickNavigationEnabled)
{
	if (!FSlateApplication::IsInitialized())
	{
		return;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	const TSharedRef<FNavigationConfig> Config = Application.GetNavigationConfig();
	Config->bAnalogNavigation = ThumbstickNavigationEnabled;
	// Installing the same configuration again is how Slate learns of the change.
	Application.SetNavigationConfig(Config);
}
