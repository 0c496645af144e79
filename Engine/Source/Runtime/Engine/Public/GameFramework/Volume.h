// A volume: an actor whose root is a brush component giving its shape.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UBrushComponent;

UCLASS(Abstract)
class ENGINE_API AVolume : public AActor
{
	DECLARE_UCLASS(AVolume, AActor)
public:
	UBrushComponent* GetBrushComponent() const { return BrushComponent; }

	AVolume();

	/** The colour the editor draws the brush in (stand-in). */
	UPROPERTY(EditAnywhere)
	FColor BrushColor = FColor(255, 255, 255, 255);

	UPROPERTY(EditAnywhere)
	bool bColored = false;

private:
	UPROPERTY()
	UBrushComponent* BrushComponent = nullptr;
};
