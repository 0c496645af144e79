// The callback target of the latent timer tests: an actor whose resume
// function records each link with the outputs as they stand when it runs.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "KW_TimerHelpers.h"

UCLASS()
class AKW_LatentTestActor : public AActor
{
	DECLARE_UCLASS(AKW_LatentTestActor, AActor)
public:
	/** The resume function latent actions call with the node's linkage. */
	UFUNCTION()
	void Resume(int32 Linkage);

	/** The latent info of node UUID resuming this actor. */
	FLatentActionInfo Info(int32 UUID, int32 Linkage = 7)
	{
		return FLatentActionInfo(Linkage, UUID, TEXT("Resume"), this);
	}

	struct FRecord
	{
		int32 Linkage;
		EKW_CooldownReturn Cooldown;
		EKW_QuickTLReturn Timeline;
		float Progress;
	};
	TArray<FRecord> Records;

	EKW_CooldownReturn CooldownReturn = EKW_CooldownReturn::Then;
	EKW_QuickTLReturn TimelineReturn = EKW_QuickTLReturn::Update;
	float Progress = -1.0f;
};
