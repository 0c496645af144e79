#pragma once

#include "CoreMinimal.h"
#include "Navigation/NavLinkProxy.h"
#include "TimerManager.h"

class AAIController;

/**
 * A jump link for enemies: the engine's link proxy with a reservation, so
 * that two enemies do not use the link at once, and the jump's data for the
 * scripts that perform it. Only the smart link counts (the point links are
 * removed) and it is part of navigation. The reservation is held by the
 * controller that reserved it last; a release frees it (and opens the smart
 * link) after a short random delay. Times in seconds, lengths in world units.
 */
UCLASS()
class WRENHOLLOW_API AHV_NavLinkProxy : public ANavLinkProxy
{
	DECLARE_UCLASS(AHV_NavLinkProxy, ANavLinkProxy)
public:
	/** Nothing at run time (the editor draws the jump path). */
	UFUNCTION()
	void RefreshPathVisualizer();

	/**
	 * Starts the release: ReservedBy stays until a one-shot timer, between half
	 * and one and a half ReleaseDelay (C rand()), replacing one still pending.
	 */
	void ReleaseReservation();

	/** The release timer: frees the link and opens the smart link. */
	void OnReleaseTimer();

	explicit AHV_NavLinkProxy(const FObjectInitializer& ObjectInitializer);

	/** Length of the jump, for scripts. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	float JumpLength = 0.0f;

	/** One end of the jump, for scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector LinkRightPos = FVector::ZeroVector;

	/** The other end of the jump, for scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector LinkLeftPos = FVector::ZeroVector;

	/** Height of the jump's arc, for scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ArcHeight = 0.0f;

	/** Points of the jump path, for scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FVector> JumpPath;

	/** The controller that reserved the link; none while free. */
	UPROPERTY(Transient)
	AAIController* ReservedBy = nullptr;

	FTimerHandle ReleaseTimerHandle;

	/** Mean seconds between a release and the link being free. */
	float ReleaseDelay = 0.35f;

	void PostLoad() override;
	void PostRegisterAllComponents() override;
};
