/*
 * Moves a playback position back and forth between 0 and Length as the component ticks. The
 * control methods just set flags and the position; TickComponent does the advancing, then wraps or
 * stops at the ends.
 */
#include "Components/TimelineComponent.h"

IMPLEMENT_UCLASS(UTimelineComponent, "/Script/Engine")
{
	Builder.Function(TEXT("Play"), &UTimelineComponent::Play, FUNC_BlueprintCallable);
	Builder.Function(TEXT("PlayFromStart"), &UTimelineComponent::PlayFromStart, FUNC_BlueprintCallable);
	Builder.Function(TEXT("Reverse"), &UTimelineComponent::Reverse, FUNC_BlueprintCallable);
	Builder.Function(TEXT("Stop"), &UTimelineComponent::Stop, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsPlaying"), &UTimelineComponent::IsPlaying, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsReversing"), &UTimelineComponent::IsReversing, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetPlaybackPosition"), &UTimelineComponent::GetPlaybackPosition, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetTimelineLength"), &UTimelineComponent::SetTimelineLength, FUNC_BlueprintCallable,
					 {TEXT("NewLength")});
	Builder.Function(TEXT("SetLooping"), &UTimelineComponent::SetLooping, FUNC_BlueprintCallable,
					 {TEXT("bNewLooping")});
	Builder.Function(TEXT("SetPlayRate"), &UTimelineComponent::SetPlayRate, FUNC_BlueprintCallable, {TEXT("NewRate")});
	Builder.Property(TEXT("Length"), &UTimelineComponent::Length);
	Builder.Property(TEXT("PlayRate"), &UTimelineComponent::PlayRate);
	Builder.Property(TEXT("bLooping"), &UTimelineComponent::bLooping);
}

UTimelineComponent::UTimelineComponent()
{
	// Playback advances in TickComponent alone, so without this flag Position would stay put.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

// Resumes from the current position; PlayFromStart is the one that rewinds.
void UTimelineComponent::Play()
{
	bReversePlayback = false;
	bPlaying = true;
}

void UTimelineComponent::PlayFromStart()
{
	Position = 0.0f;
	Play();
}

void UTimelineComponent::Reverse()
{
	bReversePlayback = true;
	bPlaying = true;
}

// Position is kept, so Play or Reverse can continue from here.
void UTimelineComponent::Stop()
{
	bPlaying = false;
}

void UTimelineComponent::TickComponent(float DeltaTime, ELevelTick TickType,
									   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bPlaying)
	{
		return;
	}
	const float Step = DeltaTime * PlayRate * (bReversePlayback ? -1.0f : 1.0f);
	float NewPosition = Position + Step;
	// Landing exactly on 0 or Length does not count as past the end, so a timeline stops on the
	// tick that would overshoot.
	const bool bPastEnd = NewPosition > Length || NewPosition < 0.0f;
	if (bPastEnd && bLooping && Length > 0.0f)
	{
		// Adding Length first handles reverse playback, as Fmod keeps the sign. With Length 5,
		// -0.5 becomes 4.5 and 5.5 becomes 0.5.
		NewPosition = FMath::Fmod(NewPosition + Length, Length);
	}
	else if (bPastEnd)
	{
		// Also reached when looping with a Length of 0, which would make Fmod divide by zero.
		NewPosition = FMath::Clamp(NewPosition, 0.0f, Length);
		bPlaying = false;
	}
	Position = NewPosition;
}
