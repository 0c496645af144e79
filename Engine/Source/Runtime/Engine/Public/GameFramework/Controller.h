// The base of controllers: what possesses a pawn, and the control rotation
// its player or AI aims with. Left out: AI and view-target switching (the
// camera manager owns the view target).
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

	/** The rotation the controller aims with; the camera looks along it at its own pawn. */
	UFUNCTION(BlueprintCallable)
	FRotator GetControlRotation() const { return ControlRotation; }

	UFUNCTION(BlueprintCallable)
	virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

	/** Spawns the controller's player state. */
	virtual void InitPlayerState();

	AController();

	UPROPERTY(BlueprintReadOnly)
	APlayerState* PlayerState = nullptr;

protected:
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY()
	APawn* Pawn = nullptr;

	FRotator ControlRotation = FRotator::ZeroRotator;
};
