/*
 * Registers the navigation system base as an abstract class, meant for subclassing.
 */
#include "AI/NavigationSystemBase.h"

IMPLEMENT_UCLASS(UNavigationSystemBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
