/*
 * Registers UMaterialInterface as an abstract class, with no properties of its own.
 */
#include "Materials/MaterialInterface.h"

IMPLEMENT_UCLASS(UMaterialInterface, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
