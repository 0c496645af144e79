// Teams of agents and the attitude of one towards another.
//
// Models the engine's FGenericTeamId, ETeamAttitude and
// IGenericTeamAgentInterface with a replaceable attitude solver; the
// default solver calls members of one team friends, of different teams
// enemies, and is neutral towards anyone without a team.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

UENUM(BlueprintType)
namespace ETeamAttitude
{
enum Type : int
{
	Friendly,
	Neutral,
	Hostile,
};
}

USTRUCT(BlueprintType)
struct AIMODULE_API FGenericTeamId
{
	DECLARE_USTRUCT(FGenericTeamId)

	typedef ETeamAttitude::Type (*FAttitudeSolverFunction)(FGenericTeamId A, FGenericTeamId B);

	static const FGenericTeamId NoTeam;

	FGenericTeamId(uint8 InTeamID = NoTeamId) : TeamID(InTeamID) {}

	uint8 GetId() const { return TeamID; }
	operator uint8() const { return TeamID; }
	bool operator==(const FGenericTeamId& Other) const { return TeamID == Other.TeamID; }

	/** The team of Actor (or of its controller for a pawn) when it is a team agent; NoTeam otherwise. */
	static FGenericTeamId GetTeamIdentifier(const AActor* Actor);
	/** The attitude of A towards B by the current solver. */
	static ETeamAttitude::Type GetAttitude(FGenericTeamId A, FGenericTeamId B);
	static ETeamAttitude::Type GetAttitude(const AActor* A, const AActor* B);
	/** Replaces the solver; null restores the default. */
	static void SetAttitudeSolver(FAttitudeSolverFunction Solver);
	static ETeamAttitude::Type DefaultTeamAttitudeSolver(FGenericTeamId A, FGenericTeamId B);

	UPROPERTY()
	uint8 TeamID = NoTeamId;

private:
	static constexpr uint8 NoTeamId = 255;
};

UINTERFACE()
class AIMODULE_API UGenericTeamAgentInterface : public UInterface
{
	DECLARE_UINTERFACE(UGenericTeamAgentInterface, UInterface)
};

class AIMODULE_API IGenericTeamAgentInterface
{
	DECLARE_IINTERFACE(IGenericTeamAgentInterface, UGenericTeamAgentInterface)
public:
	virtual void SetGenericTeamId(const FGenericTeamId& TeamID) {}
	virtual FGenericTeamId GetGenericTeamId() const { return FGenericTeamId::NoTeam; }
	/** The attitude of this agent's team towards Other's. */
	virtual ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const;

	virtual ~IGenericTeamAgentInterface() = default;
};
