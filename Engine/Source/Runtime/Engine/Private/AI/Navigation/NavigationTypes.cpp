#include "AI/Navigation/NavigationTypes.h"

IMPLEMENT_USTRUCT(FNavAgentProperties, "/Script/Engine")
{
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Property(TEXT("AgentRadius"), &FNavAgentProperties::AgentRadius, Editable);
	Builder.Property(TEXT("AgentHeight"), &FNavAgentProperties::AgentHeight, Editable);
	Builder.Property(TEXT("AgentStepHeight"), &FNavAgentProperties::AgentStepHeight, Editable);
	Builder.Property(TEXT("bCanCrouch"), &FNavAgentProperties::bCanCrouch, Editable);
	Builder.Property(TEXT("bCanJump"), &FNavAgentProperties::bCanJump, Editable);
	Builder.Property(TEXT("bCanWalk"), &FNavAgentProperties::bCanWalk, Editable);
}
