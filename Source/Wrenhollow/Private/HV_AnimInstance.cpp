/*
 * Registers the animation instance class and marks it as transient.
 */
#include "HV_AnimInstance.h"

IMPLEMENT_UCLASS(UHV_AnimInstance, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Transient);
}
