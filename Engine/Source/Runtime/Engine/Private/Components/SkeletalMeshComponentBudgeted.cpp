/*
 * Registers the budgeted mesh component class, adding no reflected members.
 */
#include "Components/SkeletalMeshComponentBudgeted.h"

IMPLEMENT_UCLASS(USkeletalMeshComponentBudgeted, "/Script/AnimationBudgetAllocator")
{
}
