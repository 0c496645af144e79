/*
 * Player character that lets a hit's GUID generate resources once per time window, works out the
 * multiplier of a charged attack and can force a jump to be allowed. UseResourceGenGUIDIfUnused
 * stamps GUIDs with the world time, and a looping timer started in BeginPlay drops the old ones.
 * The charge calculation uses the same clock, so AttackChargeStartTime must hold a world time.
 */
#include "HV_PlayerCharacter.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(AHV_PlayerCharacter, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("CalculateChargeMultiplier_Internal"),
					 &AHV_PlayerCharacter::CalculateChargeMultiplier_Internal,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("WeaponChargeDuration"), TEXT("ChargedNormalAttackMult"), TEXT("bNormalAttackCharging"),
					  TEXT("ChargeRateMult"), TEXT("Mult"), TEXT("Alpha")});
	Builder.Function(TEXT("UseResourceGenGUIDIfUnused"), &AHV_PlayerCharacter::UseResourceGenGUIDIfUnused,
					 FUNC_BlueprintCallable, {TEXT("Source")});
	Builder.Function(TEXT("CleanUpResourceHits"), &AHV_PlayerCharacter::CleanUpResourceHits);
	Builder.Property(TEXT("bForceCanJump"), &AHV_PlayerCharacter::bForceCanJump, CPF_BlueprintVisible);
	Builder.Property(TEXT("HitsThatHaveGeneratedResourcesRecently"),
					 &AHV_PlayerCharacter::HitsThatHaveGeneratedResourcesRecently, CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackChargeStartTime"), &AHV_PlayerCharacter::AttackChargeStartTime, CPF_BlueprintVisible);
}

AHV_PlayerCharacter::AHV_PlayerCharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
}

float AHV_PlayerCharacter::GetWorldTime() const
{
	const UWorld* const World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.0f;
}

void AHV_PlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
	// The negative first delay makes the timer wait one full period before its first pass. Since
	// the period equals the lifetime, an entry can outlive it: with a lifetime of 10, a hit at 1
	// is only 9 old in the pass at 10 and goes in the pass at 20.
	GetWorldTimerManager().SetTimer(CleanUpTimerHandle, this, &AHV_PlayerCharacter::CleanUpResourceHits,
									ResourceHitLifetime, true, -1.0f);
}

bool AHV_PlayerCharacter::CanJumpInternal_Implementation() const
{
	return bForceCanJump || Super::CanJumpInternal_Implementation();
}

// Tests and claims in one call: true the first time, then false until the cleanup removes the
// GUID. A refused call doesn't renew the stored time.
bool AHV_PlayerCharacter::UseResourceGenGUIDIfUnused(FGuid Source)
{
	if (HitsThatHaveGeneratedResourcesRecently.Contains(Source))
	{
		return false;
	}
	HitsThatHaveGeneratedResourcesRecently.Add(Source, GetWorldTime());
	return true;
}

void AHV_PlayerCharacter::CleanUpResourceHits()
{
	// In slot order, as a pass over a copy of the keys would remove them, without the copy.
	const float Now = GetWorldTime();
	for (auto It = HitsThatHaveGeneratedResourcesRecently.CreateIterator(); It; ++It)
	{
		if (Now - It.Value() > ResourceHitLifetime)
		{
			// Removing through the iterator keeps the loop valid; removing through the map here
			// would not.
			It.RemoveCurrent();
		}
	}
}

// With a duration of 2 and a rate of 2 the charge is full after 1 second. At 0.5 seconds Alpha is
// 0.5, and a ChargedNormalAttackMult of 3 gives a Mult of 2.
void AHV_PlayerCharacter::CalculateChargeMultiplier_Internal(float WeaponChargeDuration, float ChargedNormalAttackMult,
															 bool bNormalAttackCharging, float ChargeRateMult,
															 float& Mult, float& Alpha) const
{
	if (!bNormalAttackCharging)
	{
		Mult = 1.0f;
		Alpha = 0.0f;
		return;
	}
	const float ChargeDuration = WeaponChargeDuration / ChargeRateMult;
	const float Elapsed = FMath::Max(GetWorldTime() - AttackChargeStartTime, 0.0f);
	const float Progress = Elapsed / ChargeDuration;
	// A zero duration at zero elapsed time divides 0 by 0, and the NaN becomes 0; with time
	// elapsed the quotient is infinite and clamps to 1.
	Alpha = FMath::IsNaN(Progress) ? 0.0f : FMath::Clamp(Progress, 0.0f, 1.0f);
	Mult = 1.0f + (ChargedNormalAttackMult - 1.0f) * Alpha;
}
