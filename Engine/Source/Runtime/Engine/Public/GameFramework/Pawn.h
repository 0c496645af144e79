// A pawn: an actor a controller can possess, with the movement input of the
// frame that its movement component consumes. Left out: input blocking
// (bForce has nothing to override) and the pawn movement component layer.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class AController;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	DECLARE_UCLASS(APawn, AActor)
public:
	UFUNCTION(BlueprintCallable)
	AController* GetController() const { return Controller; }

	template <class T>
	T* GetController() const
	{
		return Cast<T>(Controller);
	}

	/** Called by the controller that takes this pawn. */
	virtual void PossessedBy(AController* NewController);
	/** Called when the controller lets go. */
	virtual void UnPossessed();

	UFUNCTION(BlueprintCallable)
	bool IsPlayerControlled() const;

	/** Adds WorldDirection x ScaleValue to this frame's movement input. */
	UFUNCTION(BlueprintCallable)
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);

	/** The input added since the movement component last consumed it. */
	UFUNCTION(BlueprintCallable)
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }

	/** The input the movement component consumed last. */
	UFUNCTION(BlueprintCallable)
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }

	/** Returns the pending input and clears it; it becomes the last input. */
	virtual FVector ConsumeMovementInputVector();

	UPROPERTY(BlueprintReadOnly)
	AController* Controller = nullptr;

protected:
	FVector ControlInputVector = FVector::ZeroVector;
	FVector LastControlInputVector = FVector::ZeroVector;

	UFUNCTION(BlueprintImplementableEvent)
	void ReceivePossessed(AController* NewController);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveUnpossessed(AController* OldController);
};
