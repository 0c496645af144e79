#pragma once

#include "Animation/AlphaBlend.h"
#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/EnumAsByte.h"

class AActor;
class FPendingLatentAction;
class UCurveFloat;

/** Whether a latent call starts (or re-enters) its action or cancels it. */
UENUM(BlueprintType)
enum EKW_CancellableDelayMode
{
	CD_Run = 0,
	CD_Cancel = 1,
};

/** Which outcome of a cool-down fired its output. */
UENUM(BlueprintType)
enum class EKW_CooldownReturn : uint8
{
	Then = 0,
	CooledDown = 1,
	RunStillCoolingDown = 2,
};

/** What a quick-timeline call asks of its timeline. */
UENUM(BlueprintType)
enum EKW_QuickTLMode
{
	QTL_Play = 0,
	QTL_Reverse = 1,
	QTL_PlayFromStart = 2,
	QTL_ReverseFromEnd = 3,
	QTL_Stop = 4,
};

/** Which outcome of a quick timeline fired its output. */
UENUM(BlueprintType)
enum class EKW_QuickTLReturn : uint8
{
	Update = 0,
	FinishedForward = 1,
	FinishedReverse = 2,
};

/**
 * Latent script nodes whose pending actions can be cancelled: a delay that
 * a second call cancels or restarts, a cool-down gate and a one-off
 * timeline, plus functions that end an object's latent work. Each latent
 * call registers (or finds again) one action per calling object and node
 * UUID in the world's latent action manager; outputs fire only from the
 * action's update, never during the call. Without a world a call does
 * nothing and writes no output.
 */
UCLASS()
class KW_UTILS_API UKW_TimerHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_TimerHelpers, UBlueprintFunctionLibrary)
public:
	/**
	 * CD_Run starts a delay of Duration seconds (real time with
	 * bIgnoreTimeDilation), or restarts a pending one from Duration when
	 * bRetriggerable; CD_Cancel makes the pending delay end at its next update
	 * without firing.
	 */
	UFUNCTION(BlueprintCallable, meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void CancellableDelay(const UObject* WorldContextObject, TEnumAsByte<EKW_CancellableDelayMode> Mode,
								 float Duration, bool bIgnoreTimeDilation, bool bRetriggerable,
								 FLatentActionInfo LatentInfo);

	/**
	 * Fires Then at the next update after entering, CooledDown once Duration
	 * seconds of game time have passed, and RunStillCoolingDown at the update
	 * after every entry while cooling down. CD_Cancel ends it without CooledDown.
	 */
	UFUNCTION(BlueprintCallable, meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void Cooldown(const UObject* WorldContextObject, TEnumAsByte<EKW_CancellableDelayMode> Mode,
						 EKW_CooldownReturn& Return, float Duration, FLatentActionInfo LatentInfo);

	/**
	 * Plays a timeline of Duration seconds forwards or backwards, writing the
	 * eased progress and firing Update every frame, then Finished at either end.
	 * Finishing or QTL_Stop only halts it: a later play call resumes it.
	 */
	UFUNCTION(BlueprintCallable, meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void QuickTimeline(const UObject* WorldContextObject, TEnumAsByte<EKW_QuickTLMode> Mode,
							  EKW_QuickTLReturn& Return, float& Progress, float Duration, bool bIgnoreTimeDilation,
							  EAlphaBlendOption Curve, UCurveFloat* OptionalCustomCurve, FLatentActionInfo LatentInfo);

	/** Cancels every cancellable pending action of Target, whatever its node or kind. */
	UFUNCTION(BlueprintCallable)
	static void CancelAllCancellableLatentActions(UObject* Target);

	/** Removes every pending action of Target: each is aborted at the next processing and nothing fires. */
	UFUNCTION(BlueprintCallable)
	static void CancelAllLatentActions(UObject* Target);

	/** Stops Target's timeline components, then cancels its cancellable actions. */
	UFUNCTION(BlueprintCallable)
	static void StopTimelinesAndDelays(AActor* Target);

	/** Stops every timeline component of Target where it stands. */
	static void StopTimelines(AActor& Target);

	/** Whether Action is a pending CancellableDelay: how code walking an object's latent actions tells one apart. */
	static bool IsCancellableDelay(const FPendingLatentAction& Action);
};
