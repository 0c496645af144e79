/*
 * Works out a small numeric flag from the mesh's owner and two force switches, and stores it on an
 * effect component where materials can read it. Write calls Compute and does nothing for a null
 * effect.
 */
#include "AnimNotifies/HV_EffectFlag.h"

#include "Components/SkeletalMeshComponent.h"
#include "FXSystemComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

namespace HV_EffectFlag
{
float Compute(const USkeletalMeshComponent* MeshComp, bool bForceFirstPerson, bool bForceLeftHand)
{
	// Only player 0 counts, so a mesh owned by another local player's pawn is first-person only
	// when forced.
	const APawn* const PlayerPawn = MeshComp != nullptr ? UGameplayStatics::GetPlayerPawn(MeshComp, 0) : nullptr;
	// Without a pawn nothing is first-person by ownership (an ownerless mesh is not the player's).
	const bool bFirstPerson = bForceFirstPerson || (PlayerPawn != nullptr && PlayerPawn == MeshComp->GetOwner());
	return (bFirstPerson ? 4.0f : 0.0f) + (bForceLeftHand ? 8.0f : 0.0f);
}

void Write(UFXSystemComponent* Effect, const USkeletalMeshComponent* MeshComp, bool bForceFirstPerson,
		   bool bForceLeftHand)
{
	if (Effect != nullptr)
	{
		Effect->SetDefaultCustomPrimitiveDataFloat(0, Compute(MeshComp, bForceFirstPerson, bForceLeftHand));
	}
}
} // namespace HV_EffectFlag
