#pragma once

#include "CoreMinimal.h"
#include "KW_Attribute_Base.h"

/**
 * An attribute limited by another attribute of the same component, the one
 * tagged MaxValueAttribute (created on first use when missing; the limit is
 * 1.0 without an owning component). Every update of the limit attribute
 * re-clamps this one. MaxValueAttribute must not be this attribute's own tag.
 */
UCLASS(EditInlineNew, BlueprintType, Blueprintable)
class KWATTRIBUTES_API UKW_AdvancedClampedAttribute : public UKW_Attribute_Base
{
	DECLARE_UCLASS(UKW_AdvancedClampedAttribute, UKW_Attribute_Base)
public:
	/** Bound to the limit attribute's OnAttributeUpdated: recalculates (natively) and broadcasts. */
	UFUNCTION()
	void ClampAttributeWasUpdated(UKW_Attribute_Base* Attribute);

	/** The tag of the limit attribute; no operation of the module writes it. */
	UPROPERTY(BlueprintReadOnly)
	FGameplayTag MaxValueAttribute;

	float MultiplyBaseValue_Implementation(const float X) override;
	float AddBaseValue_Implementation(const float X) override;
	float RecalculateValue_Implementation(bool DeferEvent) override;
	void InitializeAttribute_Implementation() override;

private:
	/** The limit attribute's GetValue; 1.0 without an owning component or limit attribute. */
	float ReadLimit();
};
