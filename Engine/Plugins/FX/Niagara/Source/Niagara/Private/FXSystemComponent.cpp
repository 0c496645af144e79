/*
 * Registers the abstract base class that concrete effect components derive from.
 */
#include "FXSystemComponent.h"

IMPLEMENT_UCLASS(UFXSystemComponent, "/Script/Niagara")
{
	Builder.ClassFlags(CLASS_Abstract);
}
