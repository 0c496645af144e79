/*
 * Implements the listener and viewport client that the input tests use as recorders. Handlers
 * append what they receive to arrays, which a test compares after sending its events. Key and
 * button handlers go through Note, which also asks the input subsystem for the key's state at that
 * moment, so the text shows the order of notifying and recording.
 */
#include "HV_InputTestTypes.h"

#include "Input/HV_InputSubsystem.h"

IMPLEMENT_UCLASS(UHV_InputTestListener, "/Script/WrenhollowTests")
{
	using ThisClass = UHV_InputTestListener;
	// Dynamic delegates find their target by function name, so each name here has to match the
	// method bound with AddDynamic; the braces name the parameters in order.
	Builder.Function(TEXT("OnButtonDown"), &ThisClass::OnButtonDown, FUNC_None, {TEXT("Key")});
	Builder.Function(TEXT("OnButtonUp"), &ThisClass::OnButtonUp, FUNC_None, {TEXT("Key")});
	Builder.Function(TEXT("OnMouseButtonDown"), &ThisClass::OnMouseButtonDown, FUNC_None, {TEXT("Event")});
	Builder.Function(TEXT("OnMouseButtonUp"), &ThisClass::OnMouseButtonUp, FUNC_None, {TEXT("Event")});
	Builder.Function(TEXT("OnAnalogue"), &ThisClass::OnAnalogue, FUNC_None, {TEXT("Key"), TEXT("Value")});
	Builder.Function(TEXT("OnMouseMove"), &ThisClass::OnMouseMove, FUNC_None, {TEXT("Move")});
	Builder.Function(TEXT("OnStick"), &ThisClass::OnStick, FUNC_None, {TEXT("Out")});
	Builder.Function(TEXT("OnCameraUpdate"), &ThisClass::OnCameraUpdate, FUNC_None, {TEXT("DeltaTime")});
}

IMPLEMENT_UCLASS(UTestHVGameViewport, "/Script/WrenhollowTests")
{
	Builder.ClassFlags(CLASS_Transient);
}

void UHV_InputTestListener::Note(const TCHAR* Kind, const FKey& Key)
{
	// Asked while the notification is still running; asking later would give the state after the
	// event. A first press of the space bar thus becomes "Down:SpaceBar:up".
	const bool bDown = UHV_InputSubsystem::IsKeyDown(this, Key);
	Calls.Add(FString::Printf(TEXT("%s:%s:%s"), Kind, *Key.ToString(), bDown ? TEXT("down") : TEXT("up")));
}

void UHV_InputTestListener::OnButtonDown(FKey Key)
{
	Note(TEXT("Down"), Key);
}

void UHV_InputTestListener::OnButtonUp(FKey Key)
{
	Note(TEXT("Up"), Key);
}

void UHV_InputTestListener::OnMouseButtonDown(FPointerEvent Event)
{
	Note(TEXT("MouseDown"), Event.GetEffectingButton());
}

void UHV_InputTestListener::OnMouseButtonUp(FPointerEvent Event)
{
	Note(TEXT("MouseUp"), Event.GetEffectingButton());
}

void UHV_InputTestListener::OnAnalogue(FKey Key, float Value)
{
	// The first number is the value delivered, the second the one stored so far: a first trigger
	// event of 0.75 gives "0.75:0.00". Two fixed decimals keep the text comparable.
	Calls.Add(FString::Printf(TEXT("Analogue:%s:%.2f:%.2f"), *Key.ToString(), Value,
							  UHV_InputSubsystem::GetAnalogueValue(this, Key)));
}

void UHV_InputTestListener::OnMouseMove(FVector2D Move)
{
	Moves.Add(Move);
}

void UHV_InputTestListener::OnStick(FVector2D Out)
{
	Sticks.Add(Out);
}

void UHV_InputTestListener::OnCameraUpdate(float DeltaTime)
{
	CameraUpdates.Add(DeltaTime);
}

void UTestHVGameViewport::MouseEnter(FViewport* InViewport, int32 X, int32 Y)
{
	// Recorded before passing the call on, so the viewport still behaves as it would without the
	// recording.
	MouseEnters.Add(FIntPoint(X, Y));
	Super::MouseEnter(InViewport, X, Y);
}
