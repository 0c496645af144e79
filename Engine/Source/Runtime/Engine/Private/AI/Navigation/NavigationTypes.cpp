/*
 * Registers the six fields of FNavAgentProperties with reflection, all editable and visible to
 * Blueprint. Each name is a string apart from the member pointer, so renaming a field means
 * changing both.
 */
#include "AI/Navigation/NavigationTypes.h"

IMPLEMENT_USTRUCT(FNavAgentProperties, "/Script/Engine")
{
	Builder.Property(TEXT("AgentRadius"), &FNavAgentProperties::AgentRadius, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AgentHeight"), &FNavAgentProperties::AgentHeight, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AgentStepHeight"), &FNavAgentProperties::AgentStepHeight, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCanCrouch"), &FNavAgentProperties::bCanCrouch, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCanJump"), &FNavAgentProperties::bCanJump, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCanWalk"), &FNavAgentProperties::bCanWalk, CPF_Edit | CPF_BlueprintVisible);
}
