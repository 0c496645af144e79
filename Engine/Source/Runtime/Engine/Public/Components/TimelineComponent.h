// A timeline: a playback position that advances with game time between 0
// and its length while playing, forwards or backwards, optionally looping.
// Left out: the curve tracks and their events.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

UCLASS()
class ENGINE_API UTimelineComponent : public UActorComponent
{
	DECLARE_UCLASS(UTimelineComponent, UActorComponent)
public:
	UFUNCTION(BlueprintCallable)
	void Play();
	UFUNCTION(BlueprintCallable)
	void PlayFromStart();
	UFUNCTION(BlueprintCallable)
	void Reverse();
	/** Stops in place. */
	UFUNCTION(BlueprintCallable)
	void Stop();
	UFUNCTION(BlueprintCallable)
	bool IsPlaying() const { return bPlaying; }
	UFUNCTION(BlueprintCallable)
	bool IsReversing() const { return bPlaying && bReversePlayback; }
	UFUNCTION(BlueprintCallable)
	float GetPlaybackPosition() const { return Position; }
	UFUNCTION(BlueprintCallable)
	void SetTimelineLength(float NewLength) { Length = FMath::Max(0.0f, NewLength); }
	UFUNCTION(BlueprintCallable)
	void SetLooping(bool bNewLooping) { bLooping = bNewLooping; }
	UFUNCTION(BlueprintCallable)
	void SetPlayRate(float NewRate) { PlayRate = NewRate; }

	UTimelineComponent();

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	UPROPERTY()
	float Length = 5.0f;
	UPROPERTY()
	float PlayRate = 1.0f;
	UPROPERTY()
	bool bLooping = false;

	float Position = 0.0f;
	bool bPlaying = false;
	bool bReversePlayback = false;
};
