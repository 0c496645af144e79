/*
 * An attribute with an upper limit: it reuses the base arithmetic, then caps the result at
 * MaxValue. There is no lower limit.
 */
#include "KW_ClampedAttribute.h"

IMPLEMENT_UCLASS(UKW_ClampedAttribute, "/Script/KWAttributes")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
	Builder.Property(TEXT("MaxValue"), &UKW_ClampedAttribute::MaxValue, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

float UKW_ClampedAttribute::MultiplyBaseValue_Implementation(const float X)
{
	Super::MultiplyBaseValue_Implementation(X);
	BaseValue = FMath::Min(BaseValue, MaxValue);
	// The base call recalculated from the uncapped BaseValue, so Value must be worked out again;
	// the return is that Value, not BaseValue.
	return RecalculateValue(false);
}

float UKW_ClampedAttribute::AddBaseValue_Implementation(const float X)
{
	Super::AddBaseValue_Implementation(X);
	BaseValue = FMath::Min(BaseValue, MaxValue);
	return RecalculateValue(false);
}

float UKW_ClampedAttribute::RecalculateValue_Implementation(bool DeferEvent)
{
	// Passing true holds back the base class's broadcast, so listeners are not shown an uncapped
	// Value.
	Super::RecalculateValue_Implementation(true);
	Value = FMath::Min(MaxValue, Value);
	OnAttributeUpdated.Broadcast(this);
	return Value;
}
