/*
 * Exposes the listener's two functions by name for dynamic delegates and appends what they receive
 * to its lists.
 */
#include "KW_AttributeTestSupport.h"

IMPLEMENT_UCLASS(UKW_AttributeTestListener, "/Script/KWAttributesTests")
{
	Builder.Function(TEXT("OnAttribute"), &UKW_AttributeTestListener::OnAttribute, FUNC_None, {TEXT("Attribute")});
	Builder.Function(TEXT("OnEffect"), &UKW_AttributeTestListener::OnEffect, FUNC_None, {TEXT("Effect")});
}

void UKW_AttributeTestListener::OnAttribute(UKW_Attribute_Base* Attribute)
{
	Attributes.Add(Attribute);
}

void UKW_AttributeTestListener::OnEffect(UKW_Effect* Effect)
{
	Effects.Add(Effect);
	// The hook is optional, and calling an unset TFunction would assert.
	if (OnEffectHook)
	{
		OnEffectHook(Effect);
	}
}
