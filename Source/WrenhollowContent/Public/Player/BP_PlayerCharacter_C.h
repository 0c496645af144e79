// The sample content's playable character: it resumes at the world save's
// checkpoint, fights the enemies near it with its equipped weapon (charged
// swings, status effects from the weapon's stats, resources generated once
// per hit) and throws its dagger at enemies further off, takes the enemies'
// hits and gets up again when its health runs out. Its stats container sums
// the equipped items' named values.
#pragma once

#include "CoreMinimal.h"
#include "HV_PlayerCharacter.h"

class ABP_Enemy_C;
class UHV_Item;
class UHV_StatsContainer;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_PlayerCharacter_C : public AHV_PlayerCharacter
{
	DECLARE_UCLASS(ABP_PlayerCharacter_C, AHV_PlayerCharacter)
public:
	// Script events of the actor.
	void ReceiveBeginPlay();
	void ReceiveTick(float DeltaSeconds);

	/** An enemy's blow lands: health drops by Damage reduced by the stats' defence. */
	UFUNCTION(BlueprintCallable)
	void TakeEnemyHit(float Damage, AActor* Attacker);

	/** The equipped item of the equipment slot; none when the slot is empty. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	UHV_Item* GetEquipped(int32 Slot) const;

	explicit ABP_PlayerCharacter_C(const FObjectInitializer& ObjectInitializer);

	/** The equipment slots the content uses. */
	static constexpr int32 WeaponSlot = 0;
	static constexpr int32 DaggerSlot = 1;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UHV_StatsContainer* Stats = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxHealth = 200.0f;

	UPROPERTY(BlueprintReadWrite)
	float Health = 200.0f;

	/** Gathered by hits; a thrown dagger spends one. */
	UPROPERTY(BlueprintReadWrite)
	float Energy = 0.0f;

	/** Seconds until the next swing and the next throw may start. */
	UPROPERTY(BlueprintReadWrite)
	float SwingCooldown = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	float ThrowCooldown = 0.0f;

	/** How far a swing reaches and how far a dagger flies. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SwingReach = 240.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ThrowReach = 900.0f;

	/** Health restored per second, and times the character went down. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HealthRegen = 4.0f;

	UPROPERTY(BlueprintReadOnly)
	int32 Downs = 0;

	/** Swings made, which name each swing's hit for resource generation. */
	UPROPERTY(BlueprintReadOnly)
	int32 Swings = 0;

private:
	/** The nearest living enemy within Reach (aggressive ones only when bAggressiveOnly); none when there is none. */
	ABP_Enemy_C* FindTarget(float Reach, bool bAggressiveOnly) const;
	void Swing(ABP_Enemy_C* Target);
	void Throw(ABP_Enemy_C* Target);
	/** A named stat of an item's stats asset; Default when it has none. */
	static float ItemStat(const UHV_Item* Item, FName Stat, float Default);
};
