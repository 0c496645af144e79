/*
 * Registers the two axis enums and the settings struct of the jiggle simulation, so that they can
 * be edited and used from Blueprint by name. The simulation switches on the enum values and reads
 * the struct's numbers on each step.
 */
#include "Jiggle/VQ_BoneForwardAxis.h"
#include "Jiggle/VQ_JiggleBonePhysicsSettings.h"
#include "Jiggle/VQ_PlanarConstraint.h"

IMPLEMENT_UENUM(EVQ_BoneForwardAxis, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("X_Positive"), EVQ_BoneForwardAxis::X_Positive)
		.Entry(TEXT("X_Negative"), EVQ_BoneForwardAxis::X_Negative)
		.Entry(TEXT("Y_Positive"), EVQ_BoneForwardAxis::Y_Positive)
		.Entry(TEXT("Y_Negative"), EVQ_BoneForwardAxis::Y_Negative)
		.Entry(TEXT("Z_Positive"), EVQ_BoneForwardAxis::Z_Positive)
		.Entry(TEXT("Z_Negative"), EVQ_BoneForwardAxis::Z_Negative);
}

IMPLEMENT_UENUM(EVQ_PlanarConstraint, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("None"), EVQ_PlanarConstraint::None)
		.Entry(TEXT("X"), EVQ_PlanarConstraint::X)
		.Entry(TEXT("Y"), EVQ_PlanarConstraint::Y)
		.Entry(TEXT("Z"), EVQ_PlanarConstraint::Z);
}

// No ranges are set here, yet the simulation relies on some: Stiffness belongs between 0 and 1,
// because 1 - Stiffness is raised to a fractional power, and a LimitAngle of exactly 0 switches
// the angle limit off.
IMPLEMENT_USTRUCT(FVQ_JiggleBonePhysicsSettings, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Damping"), &FVQ_JiggleBonePhysicsSettings::Damping, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WorldDampingLocation"), &FVQ_JiggleBonePhysicsSettings::WorldDampingLocation,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WorldDampingRotation"), &FVQ_JiggleBonePhysicsSettings::WorldDampingRotation,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Stiffness"), &FVQ_JiggleBonePhysicsSettings::Stiffness, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Radius"), &FVQ_JiggleBonePhysicsSettings::Radius, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LimitAngle"), &FVQ_JiggleBonePhysicsSettings::LimitAngle, CPF_Edit | CPF_BlueprintVisible);
}
