// What navigation needs to know of an agent (its size and how it may move)
// and of a request to rebuild part of the navigation data (a dirty area).
//
// Models the engine's FNavAgentProperties, ENavigationDirtyFlag and
// FNavigationDirtyArea. Leaves out the preferred navigation data class, the
// agent-to-navmesh matching and a dirty area's source object.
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

/** What a dirty area asks the navigation system to rebuild. */
namespace ENavigationDirtyFlag
{
enum Type
{
	Geometry = 1 << 0,
	DynamicModifier = 1 << 1,
	All = Geometry | DynamicModifier,
};
}

/** A box of the world whose navigation data must be rebuilt, and what to rebuild in it. */
struct FNavigationDirtyArea
{
	FBox Bounds;
	int32 Flags = 0;
};
