/*
 * Keeps an attribute's value and base value at or below the value of another attribute, found by
 * the tag MaxValueAttribute on the same component. Initialisation subscribes to that limit, so a
 * change to it recalculates and clamps this attribute as well. Without an owning component or a
 * limit attribute, the limit is 1.
 */
#include "KW_AdvancedClampedAttribute.h"

#include "KW_AttributeComponent.h"

IMPLEMENT_UCLASS(UKW_AdvancedClampedAttribute, "/Script/KWAttributes")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
	Builder.Function(TEXT("ClampAttributeWasUpdated"), &UKW_AdvancedClampedAttribute::ClampAttributeWasUpdated,
					 FUNC_None, {TEXT("Attribute")});
	Builder.Property(TEXT("MaxValueAttribute"), &UKW_AdvancedClampedAttribute::MaxValueAttribute,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

float UKW_AdvancedClampedAttribute::ReadLimit()
{
	if (OwningAttributeComponent == nullptr)
	{
		return 1.0f;
	}
	UKW_Attribute_Base* const Limit = OwningAttributeComponent->GetAttribute(MaxValueAttribute, true);
	return Limit != nullptr ? Limit->GetValue() : 1.0f;
}

float UKW_AdvancedClampedAttribute::MultiplyBaseValue_Implementation(const float X)
{
	const float Limit = ReadLimit();
	Super::MultiplyBaseValue_Implementation(X);
	BaseValue = FMath::Min(BaseValue, Limit);
	return RecalculateValue(false);
}

float UKW_AdvancedClampedAttribute::AddBaseValue_Implementation(const float X)
{
	// The recalculation clamps the base value to the limit; the second one reports the clamped result.
	BaseValue += X;
	// With a base of 90, X of 20 and a limit of 100, the first pass works from 110 and leaves the
	// base at 100; the second works from 100.
	RecalculateValue(false);
	return RecalculateValue(false);
}

float UKW_AdvancedClampedAttribute::RecalculateValue_Implementation(bool DeferEvent)
{
	Super::RecalculateValue_Implementation(true);
	Value = FMath::Min(Value, ReadLimit());
	BaseValue = FMath::Min(ReadLimit(), BaseValue);
	// Broadcast after both clamps, so listeners read limited values.
	OnAttributeUpdated.Broadcast(this);
	return Value;
}

void UKW_AdvancedClampedAttribute::InitializeAttribute_Implementation()
{
	BindToParentAttribute();
	if (OwningAttributeComponent == nullptr)
	{
		return;
	}
	if (UKW_Attribute_Base* const Limit = OwningAttributeComponent->GetAttribute(MaxValueAttribute, true))
	{
		Limit->OnAttributeUpdated.AddDynamic(this, &UKW_AdvancedClampedAttribute::ClampAttributeWasUpdated);
	}
}

void UKW_AdvancedClampedAttribute::ClampAttributeWasUpdated(UKW_Attribute_Base* Attribute)
{
	RecalculateValue_Implementation(false);
}
