/*
 * Fights on the player's behalf: each tick restores health, runs down two cooldowns and, when one
 * is ready, strikes the nearest suitable enemy. Swing earns the Energy that Throw spends. Both
 * read their numbers from the items equipped in the active save and deliver the blow through the
 * enemy's ReceiveHit. Enemy damage arrives in TakeEnemyHit, which counts a down and refills health
 * when none is left.
 */
#include "Player/BP_PlayerCharacter_C.h"

#include "Components/CapsuleComponent.h"
#include "Core/BP_GameInstance_C.h"
#include "Core/BP_WorldSave_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Items/HV_DaggerStats.h"
#include "Items/HV_Item.h"
#include "Items/HV_StatsContainer.h"
#include "Items/HV_WeaponStats.h"
#include "KW_RandomUtils.h"
#include "Levels/HV_LevelManager.h"
#include "Levels/HV_LevelManagerVolume.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"

IMPLEMENT_UCLASS(ABP_PlayerCharacter_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("TakeEnemyHit"), &ABP_PlayerCharacter_C::TakeEnemyHit, FUNC_BlueprintCallable,
					 {TEXT("Damage"), TEXT("Attacker")});
	Builder.Function(TEXT("GetEquipped"), &ABP_PlayerCharacter_C::GetEquipped,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Slot")});
	Builder.Property(TEXT("Stats"), &ABP_PlayerCharacter_C::Stats,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxHealth"), &ABP_PlayerCharacter_C::MaxHealth, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Health"), &ABP_PlayerCharacter_C::Health, CPF_BlueprintVisible);
	Builder.Property(TEXT("Energy"), &ABP_PlayerCharacter_C::Energy, CPF_BlueprintVisible);
	Builder.Property(TEXT("SwingCooldown"), &ABP_PlayerCharacter_C::SwingCooldown, CPF_BlueprintVisible);
	Builder.Property(TEXT("ThrowCooldown"), &ABP_PlayerCharacter_C::ThrowCooldown, CPF_BlueprintVisible);
	Builder.Property(TEXT("SwingReach"), &ABP_PlayerCharacter_C::SwingReach, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ThrowReach"), &ABP_PlayerCharacter_C::ThrowReach, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HealthRegen"), &ABP_PlayerCharacter_C::HealthRegen, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Downs"), &ABP_PlayerCharacter_C::Downs, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Swings"), &ABP_PlayerCharacter_C::Swings, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_PlayerCharacter_C::ReceiveBeginPlay);
	Builder.ScriptOverride(TEXT("ReceiveTick"), &ABP_PlayerCharacter_C::ReceiveTick);
}

namespace
{
// Keys into an item's CustomStats. An item that lacks one gets the default passed to ItemStat.
const FName NAME_PoisonChance(TEXT("PoisonChance"));
const FName NAME_PoisonDamage(TEXT("PoisonDamage"));
const FName NAME_WeakenChance(TEXT("WeakenChance"));
const FName NAME_WeakenSeconds(TEXT("WeakenSeconds"));
const FName NAME_HeavySeconds(TEXT("HeavySeconds"));
/** Seconds a full charge of a swing takes, and what a full charge multiplies the damage by. */
constexpr float SwingChargeSeconds = 1.5f;
constexpr float FullChargeMultiplier = 1.5f;
} // namespace

ABP_PlayerCharacter_C::ABP_PlayerCharacter_C(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	Stats = CreateDefaultSubobject<UHV_StatsContainer>(TEXT("Stats"));
}

// A missing item, missing stat data and a missing key all give Default, so callers need no checks
// of their own. A stored 0 is returned as 0 and does not fall back.
float ABP_PlayerCharacter_C::ItemStat(const UHV_Item* Item, FName Stat, float Default)
{
	const UHV_ItemStats* const ItemStats = Item != nullptr ? Item->StatData : nullptr;
	const float* const Value = ItemStats != nullptr ? ItemStats->CustomStats.Find(Stat) : nullptr;
	return Value != nullptr ? *Value : Default;
}

UHV_Item* ABP_PlayerCharacter_C::GetEquipped(int32 Slot) const
{
	// The cast is needed because the lookup takes a non-const context object. Null comes back for
	// no save, an absent slot or a slot that holds nothing.
	const UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(const_cast<ABP_PlayerCharacter_C*>(this));
	UHV_Item* const* const Item = Save != nullptr ? Save->EquipmentSlots.Find(Slot) : nullptr;
	return Item != nullptr ? *Item : nullptr;
}

void ABP_PlayerCharacter_C::ReceiveBeginPlay()
{
	Health = MaxHealth;
	// Charging counts from here, so the first swing can already carry a charge.
	AttackChargeStartTime = GetWorld()->GetTimeSeconds();
	// A resumed world puts the player back where it was saved.
	if (const UBP_WorldSave_C* const Save = Cast<UBP_WorldSave_C>(UHV_SaveGameUtils::GetActiveBaseSave(this));
		Save != nullptr && Save->bHasCheckpoint)
	{
		SetActorLocation(Save->CheckpointLocation);
	}
	// The volumes the player starts in push their lists as entering them would.
	TArray<AActor*> Volumes;
	// Asked after the move to the checkpoint, so that the lists belong to the place where the
	// player now stands. The class filter is what permits the static_cast below.
	GetCapsuleComponent()->GetOverlappingActors(Volumes, AHV_LevelManagerVolume::StaticClass());
	for (AActor* const Volume : Volumes)
	{
		AHV_LevelManager::AddLevelListToStack(this, static_cast<AHV_LevelManagerVolume*>(Volume)->LevelList, false,
											  false, 0);
	}
}

void ABP_PlayerCharacter_C::ReceiveTick(float DeltaSeconds)
{
	Health = FMath::Min(MaxHealth, Health + HealthRegen * DeltaSeconds);
	SwingCooldown = FMath::Max(0.0f, SwingCooldown - DeltaSeconds);
	ThrowCooldown = FMath::Max(0.0f, ThrowCooldown - DeltaSeconds);
	// A swing takes any living enemy in reach, while a throw takes only those already aggressive
	// and so does not rouse distant ones.
	if (SwingCooldown <= 0.0f)
	{
		if (ABP_Enemy_C* const Target = FindTarget(SwingReach, false))
		{
			Swing(Target);
		}
	}
	// Tested after the swing, whose Energy counts in the same tick. At 0.25 a swing and starting
	// from zero, the fourth swing pays for a throw.
	if (ThrowCooldown <= 0.0f && Energy >= 1.0f)
	{
		if (ABP_Enemy_C* const Target = FindTarget(ThrowReach, true))
		{
			Throw(Target);
		}
	}
}

// BestDistance starts at Reach, so one comparison enforces both the limit and the nearest choice.
// An enemy exactly at Reach qualifies, and of two equally near the later one visited wins. Height
// is ignored; with no match the result is null.
ABP_Enemy_C* ABP_PlayerCharacter_C::FindTarget(float Reach, bool bAggressiveOnly) const
{
	ABP_Enemy_C* Best = nullptr;
	float BestDistance = Reach;
	const FVector Here = GetActorLocation();
	for (TActorIterator<ABP_Enemy_C> It(GetWorld()); It; ++It)
	{
		if (It->bDead || (bAggressiveOnly && !It->bAggrod))
		{
			continue;
		}
		const float Distance = FVector::Dist2D(Here, It->GetActorLocation());
		if (Distance <= BestDistance)
		{
			Best = *It;
			BestDistance = Distance;
		}
	}
	return Best;
}

void ABP_PlayerCharacter_C::Swing(ABP_Enemy_C* Target)
{
	const UHV_Item* const Weapon = GetEquipped(WeaponSlot);
	const UHV_WeaponStats* const WeaponStats = Weapon != nullptr ? Cast<UHV_WeaponStats>(Weapon->StatData) : nullptr;
	const float Power = WeaponStats != nullptr ? WeaponStats->PrimaryAttackPower : 1.0f;
	// AnimSpeed divides the cooldown below, so zero or a negative value is replaced by 1. Without
	// weapon stats a swing has power 1 and speed 1.
	const float AnimSpeed = WeaponStats != nullptr && WeaponStats->AttackAnimSpeed > 0.0f ? WeaponStats->AttackAnimSpeed : 1.0f;
	// The swing charged from the last one; a full charge hits harder.
	float ChargeMult = 1.0f;
	float ChargeAlpha = 0.0f;
	CalculateChargeMultiplier_Internal(SwingChargeSeconds, FullChargeMultiplier, true, AnimSpeed, ChargeMult, ChargeAlpha);
	// Restarted only after the charge has been worked out; the other way round, every swing would
	// count as uncharged.
	AttackChargeStartTime = GetWorld()->GetTimeSeconds();
	// Faster weapons swing more often: a speed of 1 waits 0.8 s, a speed of 2 waits 0.4 s.
	SwingCooldown = 0.8f / AnimSpeed;
	++Swings;

	EEnemyStatusType Status = EEnemyStatusType::EST_None;
	float StatusAmount = 0.0f;
	// A hit carries at most one status, and weakening is rolled only when poison fails. With
	// chances of 0.2 and 0.5, weakening lands on 0.8 × 0.5 = 40% of swings.
	if (UKW_RandomUtils::KW_GetRandomBool(NAME_None, ItemStat(Weapon, NAME_PoisonChance, 0.0f)))
	{
		Status = EEnemyStatusType::EST_Poison;
		StatusAmount = ItemStat(Weapon, NAME_PoisonDamage, 0.0f);
	}
	else if (UKW_RandomUtils::KW_GetRandomBool(NAME_None, ItemStat(Weapon, NAME_WeakenChance, 0.0f)))
	{
		Status = EEnemyStatusType::EST_Weaken;
		StatusAmount = ItemStat(Weapon, NAME_WeakenSeconds, 0.0f);
	}
	Target->ReceiveHit(Power * ChargeMult * Stats->GetDamageMultiplierStat(), Status, StatusAmount, this);
	// One hit generates resources once, however many things it touches.
	const FGuid Hit(uint32(Swings), uint32(Target->GetUniqueID()), 0u, 0u);
	// Swings was raised above, so striking the same enemy again makes a new identifier and earns
	// Energy again. The id can still be read after a killing hit, as Destroy leaves the object in
	// memory until garbage collection.
	if (UseResourceGenGUIDIfUnused(Hit))
	{
		Energy += WeaponStats != nullptr ? WeaponStats->PrimaryResourceGenMult * 0.25f : 0.25f;
	}
}

void ABP_PlayerCharacter_C::Throw(ABP_Enemy_C* Target)
{
	const UHV_Item* const Dagger = GetEquipped(DaggerSlot);
	const UHV_DaggerStats* const DaggerStats = Dagger != nullptr ? Cast<UHV_DaggerStats>(Dagger->StatData) : nullptr;
	// Returns before Energy and cooldown are touched, so a throw without a dagger costs nothing.
	if (DaggerStats == nullptr)
	{
		return;
	}
	Energy -= 1.0f;
	ThrowCooldown = DaggerStats->CooldownTime;
	// Base damage of 10 is scaled by the dagger: a DamageMult of 1.5 deals 15. The enemy turns
	// heavy for 3 s unless the item says otherwise.
	Target->ReceiveHit(10.0f * DaggerStats->DamageMult, EEnemyStatusType::EST_Heavy,
					   ItemStat(Dagger, NAME_HeavySeconds, 3.0f), this);
}

void ABP_PlayerCharacter_C::TakeEnemyHit(float Damage, AActor* Attacker)
{
	// The multiplier scales the damage taken, so a lower value protects more: 20 damage at 0.5
	// costs 10 health.
	Health -= Damage * Stats->GetDefenseMultiplierStat();
	if (Health <= 0.0f)
	{
		++Downs;
		// Damage beyond the remaining health is dropped and does not carry over into the refilled
		// bar.
		Health = MaxHealth;
	}
}
