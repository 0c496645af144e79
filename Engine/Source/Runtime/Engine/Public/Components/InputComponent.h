// The component input bindings are made on; the player controller has one.
// An action binding calls its delegate when a key of its action has the
// binding's event; an axis binding receives the sum of its axis's keys every
// frame (see UPlayerInput::ProcessInputStack).
//
// Models: UInputComponent of the engine with action and axis bindings bound
// to native methods. Leaves out: key, touch, gesture and vector-axis
// bindings, and script (dynamic) delegates.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "InputCoreTypes.h"

DECLARE_DELEGATE(FInputActionHandlerSignature);
DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float);

/** What every binding has. */
struct ENGINE_API FInputBinding
{
	/** The binding hides the keys it used from lower input components. */
	bool bConsumeInput = true;
	/** The binding runs while the game is paused. */
	bool bExecuteWhenPaused = false;
};

/** Calls ActionDelegate when a key of ActionName has KeyEvent. */
struct ENGINE_API FInputActionBinding : FInputBinding
{
	FInputActionBinding() = default;
	FInputActionBinding(const FName InActionName, const EInputEvent InKeyEvent)
		: ActionName(InActionName), KeyEvent(InKeyEvent)
	{
	}

	FName ActionName;
	EInputEvent KeyEvent = IE_Pressed;
	FInputActionHandlerSignature ActionDelegate;
};

/** Receives the value of AxisName every frame. */
struct ENGINE_API FInputAxisBinding : FInputBinding
{
	FInputAxisBinding() = default;
	explicit FInputAxisBinding(const FName InAxisName) : AxisName(InAxisName) {}

	FName AxisName;
	FInputAxisHandlerSignature AxisDelegate;
	/** The value of the last evaluation. */
	float AxisValue = 0.0f;
};

UCLASS(Transient)
class ENGINE_API UInputComponent : public UActorComponent
{
	DECLARE_UCLASS(UInputComponent, UActorComponent)
public:
	/**
	 * Binds Func of Object to the axis; returns the binding so its options
	 * can be set (the reference lasts until the next binding is added).
	 */
	template <class UserClass>
	FInputAxisBinding& BindAxis(const FName AxisName, UserClass* Object, void (UserClass::*Func)(float))
	{
		FInputAxisBinding& Binding = BindAxis(AxisName);
		Binding.AxisDelegate.BindUObject(Object, Func);
		return Binding;
	}

	/** An axis binding without a delegate, read through GetAxisValue. */
	FInputAxisBinding& BindAxis(const FName AxisName);

	/** Binds Func of Object to KeyEvent of the action. */
	template <class UserClass>
	FInputActionBinding& BindAction(const FName ActionName, const EInputEvent KeyEvent, UserClass* Object,
									void (UserClass::*Func)())
	{
		FInputActionBinding& Binding = ActionBindings.Emplace_GetRef(ActionName, KeyEvent);
		Binding.ActionDelegate.BindUObject(Object, Func);
		return Binding;
	}

	/** The value the first binding of the axis received last; 0 when the axis is not bound. */
	float GetAxisValue(const FName AxisName) const;

	void ClearActionBindings() { ActionBindings.Empty(); }
	void ClearAxisBindings() { AxisBindings.Empty(); }

	TArray<FInputActionBinding> ActionBindings;
	TArray<FInputAxisBinding> AxisBindings;

	/** Hides every key from the components below this one. */
	bool bBlockInput = false;
};
