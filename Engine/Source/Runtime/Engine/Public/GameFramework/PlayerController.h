// The controller of a local player: owns the player's input objects, HUD,
// camera manager and cheat manager, and ticks even while the world is
// paused. Left out: input processing (the input layer adds it), view
// targets and camera shakes (the camera work adds them), travel.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Templates/SubclassOf.h"

class AHUD;
class APlayerCameraManager;
class UCheatManager;
class UInputComponent;
class ULocalPlayer;
class UPlayer;
class UPlayerInput;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	DECLARE_UCLASS(APlayerController, AController)
public:
	UFUNCTION(BlueprintCallable)
	AHUD* GetHUD() const { return MyHUD; }

	template <class T>
	T* GetHUD() const
	{
		return Cast<T>(MyHUD);
	}

	/** The local player this controller plays for, or null. */
	ULocalPlayer* GetLocalPlayer() const;

	/** Pauses (or unpauses) the world through the game mode; false when the game mode refuses or is missing. */
	UFUNCTION(BlueprintCallable)
	virtual bool SetPause(bool bPause);

	UFUNCTION(BlueprintCallable)
	bool IsPaused() const;

	UFUNCTION(BlueprintCallable)
	void SetShowMouseCursor(bool bShow) { bShowMouseCursor = bShow; }
	bool ShouldShowMouseCursor() const { return bShowMouseCursor; }

	/** Spawns a HUD of NewHUDClass (the HUD base class when null), replacing the old one. */
	virtual void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);

	/** Makes the camera manager of PlayerCameraManagerClass. */
	virtual void SpawnPlayerCameraManager();

	/** The frame's camera slot: updates the camera manager; runs while paused too. */
	virtual void UpdateCameraManager(float DeltaSeconds);

	/** Makes the cheat manager of CheatClass when there is none. */
	virtual void EnableCheats();

	/** Links the controller with its player. */
	virtual void SetPlayer(UPlayer* InPlayer);

	APlayerController();

	void PostInitializeComponents() override;

	UPROPERTY()
	UPlayer* Player = nullptr;

	UPROPERTY()
	UPlayerInput* PlayerInput = nullptr;

	UPROPERTY()
	UInputComponent* InputComponent = nullptr;

	UPROPERTY()
	AHUD* MyHUD = nullptr;

	UPROPERTY(BlueprintReadOnly)
	APlayerCameraManager* PlayerCameraManager = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	UPROPERTY()
	UCheatManager* CheatManager = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UCheatManager> CheatClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bShowMouseCursor = false;

	/** With the world paused, the controller runs its whole tick. */
	UPROPERTY(EditAnywhere)
	bool bShouldPerformFullTickWhenPaused = false;

protected:
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
