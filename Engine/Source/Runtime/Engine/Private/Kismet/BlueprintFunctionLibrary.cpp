/*
 * Registers the function library base as abstract; only subclasses are instantiated.
 */
#include "Kismet/BlueprintFunctionLibrary.h"

IMPLEMENT_UCLASS(UBlueprintFunctionLibrary, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
