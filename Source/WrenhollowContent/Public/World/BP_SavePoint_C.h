// A save point that can be travelled to: it answers with its location data,
// keeps the data's landing transform on itself and moves a teleported actor
// there.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Levels/HV_Destination.h"

class UHV_LocationData;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_SavePoint_C : public AActor, public IHV_Destination
{
	DECLARE_UCLASS(ABP_SavePoint_C, AActor)
public:
	ABP_SavePoint_C();

	void ReceiveBeginPlay();
	UHV_LocationData* GetLocationData();
	void UpdateTeleportTransform();
	void ReceiveTeleport(AActor* Actor, FName Mode);

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_LocationData* LocationData = nullptr;
};
