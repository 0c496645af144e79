// The world settings actor: the world's rules kept in its persistent level:
// time dilation (what the Slomo cheat sets) and the pause state. Its
// NotifyBeginPlay begins play of every actor and marks the world begun.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

class APlayerState;

UCLASS(NotPlaceable)
class ENGINE_API AWorldSettings : public AInfo
{
	DECLARE_UCLASS(AWorldSettings, AInfo)
public:
	/** Runs BeginPlay on every actor that has not begun and marks the world as having begun play. */
	virtual void NotifyBeginPlay();

	/** Sets the dilation, clamped to [MinGlobalTimeDilation, MaxGlobalTimeDilation]; returns the value set. */
	float SetTimeDilation(float NewTimeDilation);
	float GetEffectiveTimeDilation() const { return TimeDilation; }

	/** The player state whose pause holds the world; null when not paused by a player. */
	APlayerState* GetPauserPlayerState() const { return Pauser; }
	void SetPauserPlayerState(APlayerState* PlayerState) { Pauser = PlayerState; }

	UPROPERTY()
	float TimeDilation = 1.0f;

	UPROPERTY(EditAnywhere)
	float MinGlobalTimeDilation = 0.0001f;

	UPROPERTY(EditAnywhere)
	float MaxGlobalTimeDilation = 20.0f;

	/** Game time from which the pause holds. */
	UPROPERTY()
	float PauseDelay = 0.0f;

	UPROPERTY()
	APlayerState* Pauser = nullptr;
};
