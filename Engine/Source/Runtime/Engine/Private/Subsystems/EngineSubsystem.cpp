/*
 * Registers an abstract class, which subsystem collections skip when creating instances.
 */
#include "Subsystems/EngineSubsystem.h"

IMPLEMENT_UCLASS(UEngineSubsystem, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
