// What navigation needs to know of an agent: its size and how it may move.
//
// Models the engine's FNavAgentProperties. Leaves out the preferred
// navigation data class and the agent-to-navmesh matching.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct ENGINE_API FNavAgentProperties
{
	DECLARE_USTRUCT(FNavAgentProperties)

	bool operator==(const FNavAgentProperties& Other) const = default;

	/** Radius of the agent's cylinder; negative means unset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AgentRadius = -1.0f;

	/** Height of the agent's cylinder; negative means unset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AgentHeight = -1.0f;

	/** Highest step the agent climbs; negative means the navigation default. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AgentStepHeight = -1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCanCrouch = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCanJump = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCanWalk = false;
};
