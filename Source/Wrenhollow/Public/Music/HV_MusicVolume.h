#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"

class UHV_MusicAreaData;
class UHV_MusicAreaInstance;

/**
 * A volume of one music area: while player 0's pawn is inside, the area's
 * instance counts it (Counter), and every entry and exit is announced
 * through the instance's AreaUpdated. Overlaps of other actors, or without
 * an area or a music system, are ignored. A pawn already inside when the
 * volume's level streams in counts too.
 */
UCLASS()
class WRENHOLLOW_API AHV_MusicVolume : public AVolume
{
	DECLARE_UCLASS(AHV_MusicVolume, AVolume)
public:
	AHV_MusicVolume();
	~AHV_MusicVolume() override;

	void NotifyActorBeginOverlap(AActor* OtherActor) override;
	void NotifyActorEndOverlap(AActor* OtherActor) override;

	/** The area this volume belongs to. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_MusicAreaData* MusicAreaData = nullptr;

private:
	/** The area's instance when OtherActor is player 0's pawn and there is a music system. */
	UHV_MusicAreaInstance* InstanceFor(const AActor* OtherActor);
};
