#pragma once

#include "CoreMinimal.h"
#include "KW_Attribute_Base.h"

/** The plain attribute kind; the component makes one when an attribute is asked for and missing. */
UCLASS(EditInlineNew, BlueprintType, Blueprintable)
class KWATTRIBUTES_API UKW_SimpleAttribute : public UKW_Attribute_Base
{
	DECLARE_UCLASS(UKW_SimpleAttribute, UKW_Attribute_Base)
};
