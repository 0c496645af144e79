// The enemy's turning: the turn speed and offset of its behaviour, then a
// constant-speed turn of its root towards where it faces.
#include "AIController.h"
#include "Components/SceneComponent.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/HV_PathFollowingComponent.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{
constexpr float CirclingTurnSpeed = 70.0f;
constexpr float MinAttackTurnSpeed = 0.001f;
/** Circling keeps the desired yaw this far ahead of the current one. */
constexpr float CirclingYawLead = 90.0f;
/** Below this length a move request or a velocity has no direction to face. */
constexpr float MinFacingLength = 0.1f;
/** Below this turn speed the enemy does not turn. */
constexpr float MinTurnSpeed = 0.1f;
} // namespace

void AHV_EnemyCharacterBase::DoBasicCharacterRotationUpdate(float AttackTurnSpeedMult, float BaseTargetOffset,
															bool CurrentOffsetDirection, float BaseTurnSpeed,
															float AttackTargetoffset, float CurrentTurnSpeedMult,
															AActor* Target)
{
	// This must come first: it sets CurrentTurnSpeed and CurrentTargetRotationOffset, which the
	// next call reads.
	CalculateTurnSpeed(AttackTurnSpeedMult, BaseTargetOffset, CurrentOffsetDirection, BaseTurnSpeed,
					   AttackTargetoffset);
	UpdateCharacterRotation(CurrentTurnSpeedMult * CurrentTurnSpeed * AnimCurveRotationModifier, Target, bIsAttacking,
							CurrentTargetRotationOffset);
}

void AHV_EnemyCharacterBase::CalculateTurnSpeed_Implementation(float AttackTurnSpeedMult, float BaseTargetOffset,
															   bool CurrentOffsetDirection, float BaseTurnSpeed,
															   float AttackTargetoffset)
{
	if (bIsAttacking)
	{
		// The floor keeps the speed above zero but is itself below MinTurnSpeed. An attack
		// multiplier of 0 gives 0.001, which UpdateCharacterRotation treats as no turn unless the
		// other multipliers raise it a hundredfold.
		CurrentTurnSpeed = FMath::Max(AttackTurnSpeedMult * BaseTurnSpeed, MinAttackTurnSpeed);
		CurrentTargetRotationOffset = AttackTargetoffset;
		return;
	}
	CurrentTurnSpeed = bIsCirclingEnabled ? CirclingTurnSpeed : BaseTurnSpeed;
	// The flag only picks the side: a base offset of 20 gives 20 or -20.
	CurrentTargetRotationOffset = CurrentOffsetDirection ? BaseTargetOffset : -BaseTargetOffset;
}

// Picks a desired rotation from the enemy's state, adds the yaw offset and then steps the root
// towards the result at TurnSpeed degrees per second.
void AHV_EnemyCharacterBase::UpdateCharacterRotation_Implementation(float TurnSpeed, AActor* TargetPlayer,
																	bool bDisableUprighting, float RotationTargetOffset)
{
	const FVector Velocity = GetVelocity();
	const FVector HorizontalDirection = FVector(Velocity.X, Velocity.Y, 0.0f).GetSafeNormal();
	USceneComponent* const Root = GetRootComponent();
	const FRotator Current = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;

	// Starting from the current rotation means that a branch which finds nothing to face asks for
	// no turn of its own.
	FRotator Desired = Current;
	if (bIsCirclingEnabled)
	{
		// The goal moves along with the enemy, so it keeps turning the same way without arriving.
		// A yaw of 170 asks for 260, normalized to -100.
		Desired = FRotator(Current.Pitch, Current.Yaw + CirclingYawLead, Current.Roll).GetNormalized();
	}
	else if ((!bIsChasing && bPlayerIsSeen && bAggrod) || bIsAttacking)
	{
		// A location supplied by the override wins over TargetPlayer and also works when there is
		// no target.
		bool bOverride = false;
		FVector Override = FVector::ZeroVector;
		GetRotationTargetLocationOverride(bOverride, Override);
		if (bOverride || TargetPlayer != nullptr)
		{
			const FVector LookAt = bOverride ? Override : RootLocationOf(TargetPlayer);
			const FVector ToLookAt = LookAt - RootLocationOf(this);
			// Dropping the height leaves pitch and roll at zero, so looking at something higher or
			// lower does not tilt the enemy.
			Desired = FVector(ToLookAt.X, ToLookAt.Y, 0.0f).Rotation();
		}
	}
	else
	{
		// Facing the way it goes needs the studio's path following.
		const AAIController* const AI = Cast<AAIController>(GetController());
		const UHV_PathFollowingComponent* const PathFollowing =
			AI != nullptr ? Cast<UHV_PathFollowingComponent>(AI->GetPathFollowingComponent()) : nullptr;
		if (PathFollowing == nullptr)
		{
			// Leaving here also keeps RootMotionMoveReq unspent, as it is cleared only further
			// down.
			return;
		}
		// With root motion the enemy faces the move that path following requested, since its
		// velocity comes from the animation; otherwise it faces its horizontal velocity.
		if (PathFollowing->bRootMotionNav)
		{
			if (RootMotionMoveReq.Size() >= MinFacingLength)
			{
				Desired = FVector(RootMotionMoveReq.X, RootMotionMoveReq.Y, 0.0f).Rotation();
			}
		}
		else if (HorizontalDirection.Size() >= MinFacingLength)
		{
			Desired = HorizontalDirection.Rotation();
		}
	}

	// Every call that gets this far uses up the root-motion request.
	LastRootMotionMoveReq = RootMotionMoveReq;
	// Clearing the request stops an old direction from steering later calls. It happens before the
	// speed test, so a request is spent even when the enemy does not turn.
	RootMotionMoveReq = FVector::ZeroVector;

	if (FMath::Abs(TurnSpeed) < MinTurnSpeed)
	{
		return;
	}
	// Attacks arrive here with the flag set and change yaw only. Without it, a desired pitch and
	// roll of zero bring a tilted enemy upright.
	if (bDisableUprighting)
	{
		Desired.Pitch = Current.Pitch;
		Desired.Roll = Current.Roll;
	}
	if (!bIsChasing && bAggrod)
	{
		// The scripted offset replaces the behaviour's offset and is not added to it. With a
		// target at yaw 90 and an offset of 30, the enemy aims for 120.
		Desired.Yaw +=
			bEnableAttackScriptedTargetRotationOffset ? AttackScriptedTargetRotationOffset : RotationTargetOffset;
	}
	// Each axis takes the shorter way round and moves at most TurnSpeed * LocalDT degrees: at 120
	// degrees per second and 0.05 seconds, that is 6.
	const FRotator Next = UKismetMathLibrary::RInterpTo_Constant(Current, Desired, LocalDT, TurnSpeed);
	if (Root != nullptr && Next != Current)
	{
		// The move is not swept, so obstacles do not stop the turn, and the physics teleport keeps
		// it from giving simulated bodies a velocity.
		Root->MoveComponent(FVector::ZeroVector, Next, false, nullptr, MOVECOMP_NoFlags, ETeleportType::TeleportPhysics);
	}
}

void AHV_EnemyCharacterBase::SetAttackScriptedTargetRotationOffset(float RTO)
{
	AttackScriptedTargetRotationOffset = RTO;
	// A separate flag is needed because 0 is a valid scripted offset, meaning to face the target
	// squarely.
	bEnableAttackScriptedTargetRotationOffset = true;
}

void AHV_EnemyCharacterBase::ClearAttackScriptedTargetRotationOffset()
{
	bEnableAttackScriptedTargetRotationOffset = false;
	AttackScriptedTargetRotationOffset = 0.0f;
}
