// FSlateWidgetStyle: the base of every widget style a style set can hold; a
// style names its type so that a set can refuse a lookup of the wrong type.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

USTRUCT()
struct SLATECORE_API FSlateWidgetStyle
{
	DECLARE_USTRUCT(FSlateWidgetStyle)

	virtual ~FSlateWidgetStyle() = default;

	/** The style's type name (its struct's name, as "FTextBlockStyle"). */
	virtual const FName GetTypeName() const { return FName(); }
};
