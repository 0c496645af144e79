/*
 * Stores named axis bindings and returns the value of the first one whose name matches, or zero
 * when there is none.
 */
#include "Components/InputComponent.h"

IMPLEMENT_UCLASS(UInputComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
}

FInputAxisBinding& UInputComponent::BindAxis(const FName AxisName)
{
	return AxisBindings.Emplace_GetRef(AxisName);
}

float UInputComponent::GetAxisValue(const FName AxisName) const
{
	for (const FInputAxisBinding& Binding : AxisBindings)
	{
		if (Binding.AxisName == AxisName)
		{
			return Binding.AxisValue;
		}
	}
	return 0.0f;
}
