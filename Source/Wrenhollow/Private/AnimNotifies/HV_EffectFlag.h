// The flag the game's materials read from element 0 of an effect's default
// custom primitive data: 4 when the effect plays in the first-person view,
// plus 8 when it is left-handed (so 0, 4, 8 or 12).
#pragma once

#include "CoreMinimal.h"

class UFXSystemComponent;
class USkeletalMeshComponent;

namespace HV_EffectFlag
{
/**
 * The flag for an effect on MeshComp: first-person when forced, or when the
 * mesh belongs to player 0's pawn (of the mesh's world).
 */
float Compute(const USkeletalMeshComponent* MeshComp, bool bForceFirstPerson, bool bForceLeftHand);

/** Overwrites element 0 of Effect's default custom primitive data with the flag. */
void Write(UFXSystemComponent* Effect, const USkeletalMeshComponent* MeshComp, bool bForceFirstPerson,
		   bool bForceLeftHand);
} // namespace HV_EffectFlag
