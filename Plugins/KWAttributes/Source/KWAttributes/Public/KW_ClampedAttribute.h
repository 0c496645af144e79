#pragma once

#include "CoreMinimal.h"
#include "KW_Attribute_Base.h"

/**
 * An attribute whose value and changed base value never exceed MaxValue. Its
 * recalculation broadcasts OnAttributeUpdated even when asked to defer.
 */
UCLASS(EditInlineNew, BlueprintType, Blueprintable)
class KWATTRIBUTES_API UKW_ClampedAttribute : public UKW_Attribute_Base
{
	DECLARE_UCLASS(UKW_ClampedAttribute, UKW_Attribute_Base)
public:
	/** The fixed limit; no operation of the module writes it. */
	UPROPERTY(BlueprintReadOnly)
	float MaxValue = 0.0f;

	float MultiplyBaseValue_Implementation(const float X) override;
	float AddBaseValue_Implementation(const float X) override;
	float RecalculateValue_Implementation(bool DeferEvent) override;
};
