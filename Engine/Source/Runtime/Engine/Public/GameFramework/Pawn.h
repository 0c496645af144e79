// A pawn: an actor a controller can possess. Left out here: movement input
// and the character's movement (the character work adds them).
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

	UPROPERTY(BlueprintReadOnly)
	AController* Controller = nullptr;

protected:
	UFUNCTION(BlueprintImplementableEvent)
	void ReceivePossessed(AController* NewController);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveUnpossessed(AController* OldController);
};
