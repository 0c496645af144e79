#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "KW_AnalogueStickHandler.h"

/**
 * The studio's player controller base: two analogue-stick handlers take the
 * axes "MoveRight"/"MoveForward" (left stick X/Y) and "LookRight"/"LookUp"
 * (right stick X/Y), bound to run while the game is paused too, and their
 * shaped vectors come out of LeftAnalogueOut and RightAnalogueOut. While the
 * game viewport holds the mouse, a key held according to the raw-input
 * subsystem gives its axis its full scale even when the engine's routing
 * dropped it. Each stick is processed once per frame, after both of its axes.
 */
UCLASS(Config = Game)
class KW_UTILS_API AKW_PlayerController : public APlayerController
{
	DECLARE_UCLASS(AKW_PlayerController, APlayerController)
public:
	/** Whether the game viewport exists, holds the mouse capture and is not an editor simulation view. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsCursorCaptured() const;

	AKW_PlayerController();
	~AKW_PlayerController() override;

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

	/** The engine's value of the axis, or the largest scale among its mappings whose key is held, while captured. */
	float ResolveAxisValue(FName AxisName, float Value) const;

	void OnMoveForward(float Value);
	void OnMoveRight(float Value);
	void OnLookUp(float Value);
	void OnLookRight(float Value);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced)
	UKW_AnalogueStickHandler* LeftStickHandler = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced)
	UKW_AnalogueStickHandler* RightStickHandler = nullptr;

	UPROPERTY(BlueprintAssignable)
	FAnalogueOutput LeftAnalogueOut;

	UPROPERTY(BlueprintAssignable)
	FAnalogueOutput RightAnalogueOut;

protected:
	UFUNCTION()
	void RecieveLeftAnalogue(FVector2D Val);

	UFUNCTION()
	void RecieveRightAnalogue(FVector2D Val);

private:
	/** One axis into one component of a handler's stick, then the pair signal. */
	void FeedAxis(FName AxisName, UKW_AnalogueStickHandler* Handler, float FVector2D::*Component, float Value);
};
