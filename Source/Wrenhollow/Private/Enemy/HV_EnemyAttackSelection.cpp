// The enemy's attack selection, per-attack cooldowns and recovery time.
#include "Enemy/HV_EnemyAction.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/WH_EnemyData_base.h"
#include "HAL/IConsoleManager.h"
#include "KW_RandomUtils.h"

namespace
{
// Not registered by the game: looked up by name the first time any enemy
// selects, and that lookup (found or not) is kept for the whole process.
const IConsoleVariable* ForcedEnemyAttackIndexVariable()
{
	static const IConsoleVariable* const Variable =
		IConsoleManager::Get().FindConsoleVariable(TEXT("hv.ForcedEnemyAttackIndex"));
	return Variable;
}

constexpr float MinRecoveryTime = 0.01f;
constexpr float SmallSquaredLength = 1e-8f;

// The horizontal unit direction of V; zero when V has (almost) no horizontal length.
FVector HorizontalDirection(const FVector& V)
{
	const FVector Flat(V.X, V.Y, 0.0f);
	const float SquaredLength = Flat.SizeSquared();
	// A vector already of unit length is returned untouched, which skips the square root and its
	// rounding.
	if (SquaredLength == 1.0f)
	{
		return Flat;
	}
	return SquaredLength < SmallSquaredLength ? FVector::ZeroVector : Flat / FMath::Sqrt(SquaredLength);
}
} // namespace

// Returns the index of a weighted random pick among the usable attacks, or INDEX_NONE when there
// is none.
int32 AHV_EnemyCharacterBase::ConditionalSelectAttack_Native()
{
	const TArray<FHV_EnemyAttackConfig>& Attacks = GetAttacks();
	const int32 NumAttacks = Attacks.Num();
	if (const IConsoleVariable* const Forced = ForcedEnemyAttackIndexVariable())
	{
		const int32 ForcedIndex = Forced->GetInt();
		// A forced index skips cooldown, range, state and weight checks. A negative or too large
		// value falls through to normal selection.
		if (ForcedIndex >= 0 && ForcedIndex < NumAttacks)
		{
			return ForcedIndex;
		}
	}

	// The weights must be complete before the CanUseAttack() calls below, which read them. They
	// stay in place afterwards, so later CanUseAttack() calls also judge by this round's modified
	// weights.
	CurrentSelectionWeights.Reset(NumAttacks);
	for (int32 Index = 0; Index < NumAttacks; ++Index)
	{
		CurrentSelectionWeights.Add(ModifyAttackWeight(Index, GetAttacks()[Index].Weight));
	}

	TArray<int32, TInlineAllocator<16>> Candidates;
	TArray<float, TInlineAllocator<16>> CandidateWeights;
	float Total = 0.0f;
	// Candidates are gathered from the highest index down, which decides which part of the roll
	// belongs to which attack.
	for (int32 Index = NumAttacks - 1; Index >= 0; --Index)
	{
		if (CanUseAttack(false, Index))
		{
			Candidates.Add(Index);
			CandidateWeights.Add(CurrentSelectionWeights[Index]);
			Total += CurrentSelectionWeights[Index];
		}
	}
	if (Candidates.Num() == 0)
	{
		return INDEX_NONE;
	}

	// The engine's global FRand (the C runtime's rand()), not a studio pool.
	float Remaining = FMath::FRand() * Total;
	// Weights 1 and 3 for attacks 0 and 1 are stored as 3, 1 with a total of 4. A roll of 0.5
	// leaves 2 - 3 = -1 and picks attack 1; a roll of 0.9 leaves 0.6, then -0.4, and picks attack
	// 0.
	for (int32 Slot = 0; Slot < Candidates.Num(); ++Slot)
	{
		Remaining -= CandidateWeights[Slot];
		if (Remaining <= 0.0f)
		{
			return Candidates[Slot];
		}
	}
	// Reached when the subtractions never bring the remainder down to zero, for instance through
	// rounding. Callers then see the same result as with no candidates.
	return INDEX_NONE;
}

bool AHV_EnemyCharacterBase::CanUseAttack_Implementation(bool bIgnoreWeight, int32 Index)
{
	const TArray<FHV_EnemyAttackConfig>& Attacks = GetAttacks();
	if (!Attacks.IsValidIndex(Index) || !IsAttackOffCooldown(Index))
	{
		return false;
	}
	const FHV_EnemyAttackConfig& Attack = Attacks[Index];
	// Before the first selection there are no modified weights, so the attack's configured one
	// stands in.
	const float Weight = Index < CurrentSelectionWeights.Num() ? CurrentSelectionWeights[Index] : Attack.Weight;
	if (Weight == 0.0f && !bIgnoreWeight)
	{
		return false;
	}
	if (Attack.AllowedState != INDEX_NONE && Attack.AllowedState != CurrentStateIndex)
	{
		return false;
	}
	if (Attack.AllowedSubState != INDEX_NONE && Attack.AllowedSubState != CurrentSubState)
	{
		return false;
	}
	return PassesTargetChecks(Index, Attack);
}

bool AHV_EnemyCharacterBase::PassesTargetChecks(int32 Index, const FHV_EnemyAttackConfig& Attack)
{
	const AActor* const Target = GetTargetPlayer();
	if (Target == nullptr)
	{
		return false;
	}
	const FVector TargetLocation = RootLocationOf(Target);
	const FVector Center = GetCenterPointForAI();
	const float Distance =
		Attack.b3DDistanceCheck ? FVector::Dist(Center, TargetLocation) : FVector::Dist2D(Center, TargetLocation);
	// With a range of 100 to 300, distances of exactly 100 and 300 pass.
	if (Distance < Attack.MinAttackRange || Distance > Attack.AttackRange)
	{
		return false;
	}
	// An action object can only veto the attack; having none is no obstacle.
	if (UHV_EnemyAction* const Action = GetLiveAction(Index))
	{
		if (!Action->CanExecuteAction())
		{
			return false;
		}
	}
	FVector Forward = GetAIForwardVector();
	if (Attack.bUseLocalAngleRestriction)
	{
		Forward = FRotator(0.0f, Attack.LocalAngleCheckForward, 0.0f).RotateVector(Forward);
	}
	const FVector Direction = HorizontalDirection(TargetLocation - Center);
	const float Dot = Forward.X * Direction.X + Forward.Y * Direction.Y;
	if (Attack.bUseLocalAngleRestriction)
	{
		// Dot 0.8 is about 37 degrees and passes a width of 45; Dot 0.5 is 60 degrees and fails.
		const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Dot, -1.0f, 1.0f)));
		if (Angle > Attack.LocalAngleCheckWidth)
		{
			return false;
		}
	}
	// This test applies on top of the angle restriction and uses the same, possibly turned,
	// forward vector. A target straight above or below has a zero direction, so Dot is 0 and
	// passes only if the required value is 0 or less.
	return Dot >= GetAIDefaultAttackFacingPercent();
}

bool AHV_EnemyCharacterBase::IsAttackOffCooldown(int32 Index) const
{
	// Only time left above zero holds the attack back (a value that is not a number does not).
	const float* const Remaining = RemainingCooldownTimeOnAttacks.Find(Index);
	return Remaining == nullptr || !(*Remaining > 0.0f);
}

void AHV_EnemyCharacterBase::StartAttackCooldown(int32 AttackIndex, bool bOverrideDuration, float OverriddenDuration)
{
	const TArray<FHV_EnemyAttackConfig>& Attacks = GetAttacks();
	if (!Attacks.IsValidIndex(AttackIndex))
	{
		return;
	}
	const FHV_EnemyAttackConfig& Attack = Attacks[AttackIndex];
	const float Duration = bOverrideDuration ? OverriddenDuration
											 : UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, Attack.CooldownMin,
																						 Attack.CooldownMax);
	float& Remaining = RemainingCooldownTimeOnAttacks.FindOrAdd(AttackIndex);
	// A running cooldown is never shortened: with 5 left, a new 3 leaves 5. Call
	// ClearAttackCooldown() first to set a smaller value.
	Remaining = FMath::Max(Remaining, Duration);
}

void AHV_EnemyCharacterBase::ClearAttackCooldown(int32 AttackIndex)
{
	RemainingCooldownTimeOnAttacks.Remove(AttackIndex);
}

void AHV_EnemyCharacterBase::ClearAllAttackCooldowns()
{
	RemainingCooldownTimeOnAttacks.Empty();
}

void AHV_EnemyCharacterBase::CountDownCooldowns(float DeltaSeconds)
{
	for (auto& Entry : RemainingCooldownTimeOnAttacks)
	{
		// Finished entries stay in the map at zero, which IsAttackOffCooldown() treats like a
		// missing entry.
		Entry.Value = FMath::Max(Entry.Value - DeltaSeconds, 0.0f);
	}
}

void AHV_EnemyCharacterBase::StartRecoveryTime(float Time)
{
	// A time too short to count ends at once, so RecoveryTimeEnded() can fire inside this call,
	// even when no recovery was running. A longer time replaces what was left of an earlier one.
	if (Time > MinRecoveryTime)
	{
		RecoveryTimeRemaining = Time;
		bInRecoveryTime = true;
		return;
	}
	RecoveryTimeEnded_Internal();
}

void AHV_EnemyCharacterBase::CancelRecoveryTime()
{
	// Without this guard, cancelling while idle would raise an end event for a recovery that never
	// ran.
	if (bInRecoveryTime)
	{
		RecoveryTimeEnded_Internal();
	}
}

void AHV_EnemyCharacterBase::RecoveryTimeEnded_Internal()
{
	// The state is cleared before the event, so a handler may call StartRecoveryTime() and have
	// its new time survive.
	RecoveryTimeRemaining = 0.0f;
	bInRecoveryTime = false;
	RecoveryTimeEnded();
}

void AHV_EnemyCharacterBase::CountDownRecovery(float DeltaSeconds)
{
	if (!bInRecoveryTime)
	{
		return;
	}
	RecoveryTimeRemaining -= DeltaSeconds;
	if (RecoveryTimeRemaining <= 0.0f)
	{
		RecoveryTimeEnded_Internal();
	}
}

// Action objects, one per attack.

void AHV_EnemyCharacterBase::InitActionObjects_Implementation()
{
	EnsureNativeData();
	// Old entries go first, so a repeated call rebuilds the list instead of appending to it.
	ActionObjects.Reset();
	const int32 NumAttacks = GetAttacks().Num();
	// Each attack's first cooldown then finds its room, instead of allocating mid-fight.
	RemainingCooldownTimeOnAttacks.Reserve(NumAttacks);
	for (int32 Index = 0; Index < NumAttacks; ++Index)
	{
		UClass* const ActionClass = GetAttacks()[Index].ActionOverride.Get();
		UHV_EnemyAction* Action = nullptr;
		if (ActionClass != nullptr && ActionClass->IsChildOf(UHV_EnemyAction::StaticClass()) &&
			!ActionClass->HasBegunDestroy())
		{
			Action = NewObject<UHV_EnemyAction>(this, ActionClass);
		}
		if (Action != nullptr)
		{
			// Index and owner are set before InitAction_BP(), so that the initialisation can
			// already read them.
			Action->AttackIndex = Index;
			Action->OwningActor = this;
			Action->InitAction_BP(this);
		}
		// Null is added too, because a slot's position must equal its attack's index.
		ActionObjects.Add(Action);
	}
}

UHV_EnemyAction* AHV_EnemyCharacterBase::GetActionForAttackIndex(int32 AttackIndex)
{
	return ActionObjects.IsValidIndex(AttackIndex) ? ActionObjects[AttackIndex] : nullptr;
}

// Unlike GetActionForAttackIndex(), this also rejects an object whose destruction has begun.
UHV_EnemyAction* AHV_EnemyCharacterBase::GetLiveAction(int32 AttackIndex) const
{
	UHV_EnemyAction* const Action = ActionObjects.IsValidIndex(AttackIndex) ? ActionObjects[AttackIndex] : nullptr;
	return Action != nullptr && !Action->HasBegunDestroy() ? Action : nullptr;
}

bool AHV_EnemyCharacterBase::RunActionForAttackIndex(int32 AttackIndex)
{
	UHV_EnemyAction* const Action = GetActionForAttackIndex(AttackIndex);
	if (Action == nullptr)
	{
		return false;
	}
	// True means that the action was handed its finish callback and started, not that it has
	// completed. Attacks without an action object return false above.
	Action->RunAction(EnemyActionFinishedCallback());
	return true;
}

void AHV_EnemyCharacterBase::CancelAllActionObjects()
{
	// Num() and the slot are read afresh each round, so the loop copes with a cancel handler that
	// changes the array.
	for (int32 Index = 0; Index < ActionObjects.Num(); ++Index)
	{
		if (UHV_EnemyAction* const Action = ActionObjects[Index])
		{
			Action->CancelAction(EHV_EnemyActionCancelReason::EEAR_Interrupted);
		}
	}
}
