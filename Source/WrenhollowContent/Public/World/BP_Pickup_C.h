// An item lying in the world: the player's pawn walking into it takes it
// (the game instance gives the item and announces the change). A pickup
// placed in a level is remembered in the named save data once taken, so it
// does not come back in a resumed world; one dropped by an enemy is not.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UCapsuleComponent;
class UHV_Item;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_Pickup_C : public AActor
{
	DECLARE_UCLASS(ABP_Pickup_C, AActor)
public:
	// Script events of the actor.
	void ReceiveBeginPlay();
	void ReceiveActorBeginOverlap(AActor* OtherActor);

	ABP_Pickup_C();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCapsuleComponent* Trigger = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_Item* Item = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Count = 1;

	/** Placed in a level (not dropped): taken once per world. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bPlaced = false;

private:
	/** The named save data that remembers a placed pickup as taken. */
	FName TakenFlag() const;
};
