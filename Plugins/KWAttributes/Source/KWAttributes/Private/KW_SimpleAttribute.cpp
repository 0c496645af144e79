/*
 * Registers a concrete attribute class that can be created inline in property editors.
 */
#include "KW_SimpleAttribute.h"

IMPLEMENT_UCLASS(UKW_SimpleAttribute, "/Script/KWAttributes")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
}
