#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

/** A placed actor whose aim point (its target location) scripts choose. */
UCLASS(Config = Engine)
class WRENHOLLOW_API AHV_Actor : public AActor
{
	DECLARE_UCLASS(AHV_Actor, AActor)
public:
	/** Script event: the point others aim at; by default the actor's location. */
	UFUNCTION(BlueprintNativeEvent)
	FVector GetBPTargetLocation(AActor* RequestedBy) const;
	virtual FVector GetBPTargetLocation_Implementation(AActor* RequestedBy) const;

	AHV_Actor();

	/** The script's aim point (GetBPTargetLocation). */
	FVector GetTargetLocation(AActor* RequestedBy = nullptr) const override;
};
