/*
 * Registers the abstract class that a collection's subsystems derive from.
 */
#include "Subsystems/Subsystem.h"

IMPLEMENT_UCLASS(USubsystem, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
