// The base of controllers: what possesses a pawn. Left out: AI, control
// rotation and view targets (the camera work adds them).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APawn;
class APlayerState;

UCLASS(Abstract, NotPlaceable)
class ENGINE_API AController : public AActor
{
	DECLARE_UCLASS(AController, AActor)
public:
	UFUNCTION(BlueprintCallable)
	APawn* GetPawn() const { return Pawn; }

	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn);
	}

	/** Takes control of InPawn, releasing the pawn held before; null only releases. */
	UFUNCTION(BlueprintCallable)
	virtual void Possess(APawn* InPawn);

	UFUNCTION(BlueprintCallable)
	virtual void UnPossess();

	/** Spawns the controller's player state. */
	virtual void InitPlayerState();

	AController();

	UPROPERTY(BlueprintReadOnly)
	APlayerState* PlayerState = nullptr;

protected:
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY()
	APawn* Pawn = nullptr;
};
