// The controller of a local player: owns the player's input objects, HUD,
// camera manager and cheat manager, and ticks even while the world is
// paused. Key and axis events reach it from the game viewport client and go
// into its player input; the frame's player-input slot evaluates its input
// components' bindings. Console commands run as the player's exec functions
// and the cheat manager's. Left out: view targets and camera shakes (the
// camera work adds them), travel, input modes.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"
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

	/** A key event of this player, into its player input; false without one. */
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);

	/** An axis report of this player, into its player input; false without one. */
	virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);

	/**
	 * The frame's player-input slot: the player input evaluates the input
	 * stack, the pushed components above the controller's own.
	 */
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused);

	/** Puts an input component on top of the input stack (once). */
	void PushInputComponent(UInputComponent* Input);
	/** Takes an input component off the input stack; false when it was not on it. */
	bool PopInputComponent(UInputComponent* Input);

	/**
	 * Runs a console command as this player (ProcessConsoleExec, then the
	 * console manager's variables and commands) and returns what it printed.
	 */
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);

	/** The controller's own exec functions, then the cheat manager's. */
	bool ProcessConsoleExec(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor) override;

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

	/** Input components pushed above the controller's own, bottom first. */
	UPROPERTY()
	TArray<UInputComponent*> CurrentInputStack;
};
