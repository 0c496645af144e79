#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"

class UHV_LevelList;

/** While player 0's pawn is inside, the volume's level list is on the level manager's normal stack. */
UCLASS()
class WRENHOLLOW_API AHV_LevelManagerVolume : public AVolume
{
	DECLARE_UCLASS(AHV_LevelManagerVolume, AVolume)
public:
	AHV_LevelManagerVolume();

	void NotifyActorBeginOverlap(AActor* OtherActor) override;
	void NotifyActorEndOverlap(AActor* OtherActor) override;

	/** The list pushed while the player is inside; none: overlaps are ignored. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_LevelList* LevelList = nullptr;

private:
	/** The level manager when OtherActor is player 0's pawn and the volume has a list. */
	class AHV_LevelManager* ManagerFor(const AActor* OtherActor);
};
