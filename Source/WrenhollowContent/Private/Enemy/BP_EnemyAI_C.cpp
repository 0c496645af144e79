/*
 * Carries an enemy over a navigation link by placing its pawn at the far end in a single step.
 */
#include "Enemy/BP_EnemyAI_C.h"

#include "Enemy/HV_NavLinkProxy.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_UCLASS(ABP_EnemyAI_C, "/Script/WrenhollowContent")
{
	Builder.ScriptOverride(TEXT("ExecuteNavLinkAction"), &ABP_EnemyAI_C::ExecuteNavLinkAction);
}

ABP_EnemyAI_C::ABP_EnemyAI_C(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void ABP_EnemyAI_C::ExecuteNavLinkAction(AHV_NavLinkProxy* NavLink, FVector Destination)
{
	APawn* const Agent = GetPawn();
	if (Agent == nullptr || NavLink == nullptr)
	{
		return;
	}
	// The pawn is moved first so that its path resumes from there; a destination height of 100
	// puts it at 190.
	Agent->SetActorLocation(Destination + FVector(0.0f, 0.0f, 90.0f));
	NavLink->ResumePathFollowing(Agent);
}
