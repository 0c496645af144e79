// The enemy's status effects.
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Engine/World.h"

namespace
{
constexpr int32 DefaultMaxPoisonTicks = 30;
} // namespace

int32 AHV_EnemyCharacterBase::GetMaxPoisonTicks_Implementation()
{
	return DefaultMaxPoisonTicks;
}

// A new dose keeps only the unspent share of the old pool and restarts the full tick count. With
// 30 ticks at most, a pool of 60 with 15 ticks left and a Damage of 20 becomes 0.5 * 60 + 20 = 50,
// spread over 30 ticks again.
void AHV_EnemyCharacterBase::ApplyPoisonInternal(float Damage)
{
	// A script answering 0 or less divides by zero here on purpose: the share
	// becomes infinite or not a number rather than being clamped.
	const int32 MaxTicks = GetMaxPoisonTicks();
	// The pool must be worked out before the tick count is reset, or the old share would always be
	// one.
	PoisonDamagePool = (float(RemainingPoisonTicks) / float(MaxTicks)) * PoisonDamagePool + Damage;
	RemainingPoisonTicks = MaxTicks;
}

void AHV_EnemyCharacterBase::UpdateStatusEffects(float DeltaTime)
{
	if (PoisonDamagePool >= 1.0f && RemainingPoisonTicks > 0)
	{
		PoisonTickBuildup += DeltaTime;
		if (PoisonTickBuildup >= PoisonTickRate)
		{
			// Time beyond the tick rate is dropped, so one call deals at most one tick however
			// long DeltaTime is.
			PoisonTickBuildup = 0.0f;
			// The pool is not lowered here, so ticks stay equal: a pool of 60 over 30 ticks deals
			// 2 each time.
			ApplyPoisonDamageTick(PoisonDamagePool / float(GetMaxPoisonTicks()));
			--RemainingPoisonTicks;
			if (RemainingPoisonTicks < 1)
			{
				EndPoison();
			}
		}
	}
	CountDownDuration(WeakenDuration, DeltaTime, &AHV_EnemyCharacterBase::EndWeaken);
	CountDownDuration(DiseaseDuration, DeltaTime, &AHV_EnemyCharacterBase::EndDisease);
	// Heavy and paralysis follow world time, whatever the script passes.
	if (const UWorld* const World = GetWorld())
	{
		const float WorldDelta = World->GetDeltaSeconds();
		CountDownDuration(HeavyDuration, WorldDelta, &AHV_EnemyCharacterBase::EndHeavy);
		CountDownDuration(ParalyzeDuration, WorldDelta, &AHV_EnemyCharacterBase::EndParalysis);
	}
}

// Duration is one of the enemy's own fields, passed by reference. End runs on the step that takes
// it to zero or below; later calls return early until a new duration is set.
void AHV_EnemyCharacterBase::CountDownDuration(float& Duration, float Delta, void (AHV_EnemyCharacterBase::*End)())
{
	if (Duration <= 0.0f)
	{
		return;
	}
	Duration -= Delta;
	if (Duration <= 0.0f)
	{
		(this->*End)();
	}
}

// The Cancel methods clear their state first and then call the matching End method, even when the
// effect was not active.
void AHV_EnemyCharacterBase::CancelPoison()
{
	PoisonDamagePool = 0.0f;
	RemainingPoisonTicks = 0;
	EndPoison();
}

void AHV_EnemyCharacterBase::CancelWeaken()
{
	WeakenDuration = 0.0f;
	EndWeaken();
}

void AHV_EnemyCharacterBase::CancelDisease()
{
	DiseaseDuration = 0.0f;
	EndDisease();
}

void AHV_EnemyCharacterBase::CancelHeavy()
{
	HeavyDuration = 0.0f;
	EndHeavy();
}

void AHV_EnemyCharacterBase::CancelParalysis()
{
	ParalyzeDuration = 0.0f;
	EndParalysis();
}

void AHV_EnemyCharacterBase::CancelBasicStatusEffects()
{
	CancelPoison();
	CancelWeaken();
	CancelDisease();
	CancelHeavy();
	CancelParalysis();
}
