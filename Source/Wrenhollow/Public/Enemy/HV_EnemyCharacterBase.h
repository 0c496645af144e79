#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

class UCapsuleComponent;

/**
 * The native base of every enemy. Only the members that the line-of-sight
 * component and the spawner rules read are declared so far: the dead and
 * aggressive flags and the script event giving the line-of-sight parameters.
 * A pawn with a character's capsule root until the platform has a character
 * class.
 */
UCLASS(Config = Game)
class WRENHOLLOW_API AHV_EnemyCharacterBase : public APawn
{
	DECLARE_UCLASS(AHV_EnemyCharacterBase, APawn)
public:
	/**
	 * Script event: the eye transform relative to the enemy's root, and in Range and
	 * Height the horizontal range and the height limit of its line of sight. Without
	 * a script the outputs keep the caller's values and the result is the identity.
	 */
	UFUNCTION(BlueprintImplementableEvent)
	FTransform GetLOSParams(float& Range, float& Height);

	AHV_EnemyCharacterBase();

	/** The collision capsule and root, of object type pawn. */
	UPROPERTY()
	UCapsuleComponent* CapsuleComponent = nullptr;

	/** Dead: spawners treat the enemy as gone. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDead = false;

	/** Aggressive towards the player. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAggrod = false;
};
