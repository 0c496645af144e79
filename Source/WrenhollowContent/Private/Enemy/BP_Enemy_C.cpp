/*
 * Runs one enemy from possession to death. Each tick updates its status effects, raises or fades
 * its awareness from what the line-of-sight component reports, and once it is aggressive turns it
 * to the player and either picks an attack or chases. SetEnemyData has to supply the data asset
 * first, as ticking does nothing without it. Attacks run as action objects that report back to
 * OnAttackFinished, which starts the cooldown and the recovery. Hits and poison both drain health
 * through Hurt, and Die then pays out drops and challenge progress before destroying the actor.
 */
#include "Enemy/BP_Enemy_C.h"

#include "Challenges/HV_ChallengeUtils.h"
#include "Components/CapsuleComponent.h"
#include "Core/ActorUROManager.h"
#include "Data/BP_EnemyData_C.h"
#include "Enemy/BP_EnemyAI_C.h"
#include "Enemy/EnemyAwarenessProfile.h"
#include "Enemy/EnemyLineOfSightComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Items/HV_Item.h"
#include "Items/HV_ItemDropSystem.h"
#include "Kismet/GameplayStatics.h"
#include "Player/BP_PlayerCharacter_C.h"
#include "Session/HollowSessionLog.h"
#include "World/BP_Pickup_C.h"

IMPLEMENT_UCLASS(ABP_Enemy_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("SetEnemyData"), &ABP_Enemy_C::SetEnemyData, FUNC_BlueprintCallable,
					 {TEXT("Data"), TEXT("StartHealth")});
	Builder.Function(TEXT("ReceiveHit"), &ABP_Enemy_C::ReceiveHit, FUNC_BlueprintCallable,
					 {TEXT("Damage"), TEXT("Status"), TEXT("Amount"), TEXT("Attacker")});
	// Registered although Blueprints cannot call it, because ChooseAttack binds the callback by
	// this name. Renaming one side alone would break the binding.
	Builder.Function(TEXT("OnAttackFinished"), &ABP_Enemy_C::OnAttackFinished, FUNC_None, {TEXT("Response")});
	Builder.Property(TEXT("LineOfSight"), &ABP_Enemy_C::LineOfSight,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("UpdateRate"), &ABP_Enemy_C::UpdateRate,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("EnemyData"), &ABP_Enemy_C::EnemyData, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Health"), &ABP_Enemy_C::Health, CPF_BlueprintVisible);
	Builder.Property(TEXT("Awareness"), &ABP_Enemy_C::Awareness, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RunningAttack"), &ABP_Enemy_C::RunningAttack, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("TurnSpeed"), &ABP_Enemy_C::TurnSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LoseInterestDistance"), &ABP_Enemy_C::LoseInterestDistance,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.ScriptOverride(TEXT("GetData_BP"), &ABP_Enemy_C::GetData_BP);
	Builder.ScriptOverride(TEXT("GetTargetPlayer"), &ABP_Enemy_C::GetTargetPlayer);
	Builder.ScriptOverride(TEXT("GetAIForwardVector"), &ABP_Enemy_C::GetAIForwardVector);
	Builder.ScriptOverride(TEXT("GetAIDefaultAttackFacingPercent"), &ABP_Enemy_C::GetAIDefaultAttackFacingPercent);
	Builder.ScriptOverride(TEXT("GetLOSParams"), &ABP_Enemy_C::GetLOSParams);
	Builder.ScriptOverride(TEXT("BP_StartAttackState"), &ABP_Enemy_C::BP_StartAttackState);
	Builder.ScriptOverride(TEXT("BP_EndCurrentAttackState"), &ABP_Enemy_C::BP_EndCurrentAttackState);
	Builder.ScriptOverride(TEXT("ApplyPoisonDamageTick"), &ABP_Enemy_C::ApplyPoisonDamageTick);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_Enemy_C::ReceiveBeginPlay);
	Builder.ScriptOverride(TEXT("ReceiveTick"), &ABP_Enemy_C::ReceiveTick);
	Builder.ScriptOverride(TEXT("ReceiveEndPlay"), &ABP_Enemy_C::ReceiveEndPlay);
}

namespace
{
/** Awareness lost per second while the player is not perceived. */
constexpr float AwarenessDecay = 0.25f;
/** How near the enemy closes in before it stops to attack. */
constexpr float ChaseAcceptance = 120.0f;
/** Speed while heavy, as a share. */
constexpr float HeavySpeedShare = 0.5f;
} // namespace

ABP_Enemy_C::ABP_Enemy_C(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	LineOfSight = CreateDefaultSubobject<UEnemyLineOfSightComponent>(TEXT("LineOfSight"));
	UpdateRate = CreateDefaultSubobject<UActorUROManager>(TEXT("UpdateRate"));
	LineOfSight->LOSCheckRadius = 10.0f;
}

UWH_EnemyData_base* ABP_Enemy_C::GetData_BP()
{
	return EnemyData;
}

AActor* ABP_Enemy_C::GetTargetPlayer()
{
	// Index 0 makes the first player's pawn the sole target. It is null while that player has no
	// pawn, which UpdateAwareness and Chase check for.
	return UGameplayStatics::GetPlayerPawn(this, 0);
}

FVector ABP_Enemy_C::GetAIForwardVector()
{
	return GetActorForwardVector();
}

float ABP_Enemy_C::GetAIDefaultAttackFacingPercent()
{
	return 0.3f;
}

FTransform ABP_Enemy_C::GetLOSParams(float& Range, float& Height)
{
	// Without data, Range and Height keep whatever the caller put in them.
	if (EnemyData == nullptr)
	{
		return FTransform::Identity;
	}
	Range = EnemyData->SightRange;
	Height = EnemyData->SightHeight;
	return FTransform(FVector(0.0f, 0.0f, EnemyData->EyeHeight));
}

void ABP_Enemy_C::BP_StartAttackState(int32 AttackState)
{
	// The flag keeps ReceiveTick from choosing or chasing during the attack. The stop below ends a
	// move that Chase began earlier, which would otherwise carry the enemy on through its attack.
	bIsAttacking = true;
	if (AAIController* const Brain = GetController<AAIController>())
	{
		Brain->StopMovement();
	}
}

void ABP_Enemy_C::BP_EndCurrentAttackState()
{
	bIsAttacking = false;
}

void ABP_Enemy_C::ApplyPoisonDamageTick(float Amt)
{
	// Goes to Hurt and not to ReceiveHit, so a poison tick takes health without raising awareness
	// or making the enemy aggressive.
	Hurt(Amt);
}

void ABP_Enemy_C::ReceiveBeginPlay()
{
	// Each enemy spawns a controller of its own. It is a separate actor that would outlive the
	// pawn, so ReceiveEndPlay destroys it.
	ABP_EnemyAI_C* const Brain = GetWorld()->SpawnActor<ABP_EnemyAI_C>();
	if (Brain != nullptr)
	{
		Brain->Possess(this);
	}
}

void ABP_Enemy_C::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
	if (AController* const Brain = GetController())
	{
		Brain->UnPossess();
		Brain->Destroy();
	}
}

void ABP_Enemy_C::SetEnemyData(UBP_EnemyData_C* Data, float StartHealth)
{
	// Assigned before the two refreshes below, since GetData_BP and GetLOSParams answer from this
	// field.
	EnemyData = Data;
	RefreshDataCache();
	LineOfSight->UpdateLOSParams();
	// A positive StartHealth wins, otherwise the data's maximum is used. With a MaxHealth of 80, a
	// StartHealth of 35 gives 35 and 0 gives 80. Without data StartHealth is taken as it is.
	Health = StartHealth > 0.0f || Data == nullptr ? StartHealth : Data->MaxHealth;
	if (Data != nullptr)
	{
		GetCharacterMovement()->MaxWalkSpeed = Data->ChaseSpeed;
	}
}

void ABP_Enemy_C::ReceiveTick(float DeltaSeconds)
{
	if (bDead || EnemyData == nullptr)
	{
		return;
	}
	UpdateStatusEffects(DeltaSeconds);
	// Asked again because a status effect can kill: ApplyPoisonDamageTick leads through Hurt to
	// Die, after which the enemy must not act.
	if (bDead)
	{
		return;
	}
	// Worked out afresh from ChaseSpeed each tick, so the slowdown never compounds and ends with
	// HeavyDuration. A chase speed of 400 becomes 200 while heavy.
	GetCharacterMovement()->MaxWalkSpeed = EnemyData->ChaseSpeed * (HeavyDuration > 0.0f ? HeavySpeedShare : 1.0f);
	UpdateAwareness(DeltaSeconds);
	if (!bAggrod || IsAIBlocked())
	{
		return;
	}
	// An aggressive enemy keeps turning to its target, more slowly while it attacks.
	DoBasicCharacterRotationUpdate(bIsAttacking ? 0.5f : 1.0f, 0.0f, false, TurnSpeed, 0.0f, 1.0f, GetTargetPlayer());
	if (bIsAttacking)
	{
		return;
	}
	// Recovery time blocks only the choice of a new attack; the enemy goes on chasing meanwhile.
	if (!bInRecoveryTime)
	{
		ChooseAttack();
	}
	// Read again because ChooseAttack may just have started an attack, and chasing would then move
	// the enemy during it.
	if (!bIsAttacking)
	{
		Chase();
	}
}

// Moves awareness between 0 and 1 and derives aggression from it. While the player is perceived it
// climbs by sensitivity times AwarenessRate per second; otherwise it falls by 0.25 per second, so
// full awareness takes four seconds to fade.
void ABP_Enemy_C::UpdateAwareness(float DeltaSeconds)
{
	const AActor* const Player = GetTargetPlayer();
	if (Player == nullptr)
	{
		return;
	}
	float Sensitivity = 0.0f;
	bool bPerceived = false;
	// With no profile or a target out of range, bPerceived stays false and awareness decays.
	if (EnemyData->AwarenessProfile != nullptr && LineOfSight->bTargetIsInRange)
	{
		const FTransform Eye(GetActorRotation(), GetActorLocation() + FVector(0.0f, 0.0f, EnemyData->EyeHeight));
		Sensitivity = EnemyData->AwarenessProfile->EvaluateCones(Eye, Player->GetActorTransform(), LineOfSight->bHasLOS,
																  bPerceived, EnemyData->SightRange);
	}
	Awareness = bPerceived ? FMath::Min(1.0f, Awareness + Sensitivity * EnemyData->AwarenessRate * DeltaSeconds)
						   : FMath::Max(0.0f, Awareness - AwarenessDecay * DeltaSeconds);
	bPlayerIsSeen = LineOfSight->bCanSeeTarget;
	const float Distance = FVector::Dist(GetActorLocation(), Player->GetActorLocation());
	// Aggression starts at full awareness but ends only at zero or beyond LoseInterestDistance. An
	// aggressive enemy at 0.4 therefore stays aggressive while the player is near, instead of
	// flickering around one threshold. At full awareness the distance is not considered.
	if (Awareness >= 1.0f)
	{
		bAggrod = true;
	}
	else if (bAggrod && (Awareness <= 0.0f || Distance > LoseInterestDistance))
	{
		bAggrod = false;
		bIsChasing = false;
		if (AAIController* const Brain = GetController<AAIController>())
		{
			// Ends the move Chase requested, or the enemy would walk on to a player it has lost
			// interest in.
			Brain->StopMovement();
		}
	}
}

void ABP_Enemy_C::ChooseAttack()
{
	const int32 Attack = ConditionalSelectAttack_Native();
	// A negative index means that no attack was selected this tick.
	if (Attack < 0)
	{
		return;
	}
	FHollowSessionLog::Get().NoteAttackChosen(GetAttackConfig_Base(Attack).AttackKey);
	UHV_EnemyAction* const Action = GetActionForAttackIndex(Attack);
	// An attack without an action object has nothing to run, so its cooldown starts at once and no
	// recovery time follows. It has already been tallied as chosen.
	if (Action == nullptr)
	{
		StartAttackCooldown(Attack, false, 0.0f);
		return;
	}
	// Stored before RunAction, so that OnAttackFinished finds the index even if the action
	// finishes inside that call.
	RunningAttack = Attack;
	EnemyActionFinishedCallback Finished;
	Finished.BindUFunction(this, TEXT("OnAttackFinished"));
	Action->RunAction(Finished);
}

void ABP_Enemy_C::OnAttackFinished(EHV_EnemyActionResponse Response)
{
	const int32 Attack = RunningAttack;
	// Cleared at once, so a second callback for the same attack finds -1 and starts no further
	// cooldown. Actions cancelled by Die are turned away by bDead. The response is not examined:
	// every ending is treated alike.
	RunningAttack = -1;
	if (Attack < 0 || bDead)
	{
		return;
	}
	StartAttackCooldown(Attack, false, 0.0f);
	float Short = 0.0f;
	float Long = 0.0f;
	float LongChance = 0.0f;
	GetAttackRecoveryTime_Base(Attack, Short, Long, LongChance);
	// One random draw picks between two recovery times. With 1 s, 3 s and a chance of 0.25, about
	// one attack in four is followed by 3 s.
	StartRecoveryTime(FMath::FRand() < LongChance ? Long : Short);
}

void ABP_Enemy_C::Chase()
{
	AAIController* const Brain = GetController<AAIController>();
	AActor* const Player = GetTargetPlayer();
	if (Brain == nullptr || Player == nullptr)
	{
		return;
	}
	bIsChasing = true;
	// A new move is requested only when the last one has ended, so the path is not restarted every
	// tick. Distance ignores height; at 100 units the enemy stands still, though bIsChasing stays
	// set.
	if (Brain->GetMoveStatus() == EPathFollowingStatus::Idle &&
		FVector::Dist2D(GetActorLocation(), Player->GetActorLocation()) > ChaseAcceptance)
	{
		Brain->MoveToActor(Player, ChaseAcceptance);
	}
}

// The result refers to an entry of the map, which may move its entries when another status is
// added. Use or copy it before the next call.
const FString& ABP_Enemy_C::StatusName(EEnemyStatusType Status)
{
	// A registered enum's names never change: each is copied once, on its first use.
	static TMap<int64, FString> Names;
	if (const FString* const Known = Names.Find(int64(Status)))
	{
		return *Known;
	}
	static const FString Unknown;
	const UEnum* const Enum = TStaticEnum<EEnemyStatusType>::Get();
	// A missing enum is not cached, so a later call looks it up again.
	return Enum != nullptr ? Names.Add(int64(Status), Enum->GetNameStringByValue(int64(Status))) : Unknown;
}

void ABP_Enemy_C::ReceiveHit(float Damage, EEnemyStatusType Status, float Amount, AActor* Attacker)
{
	if (bDead)
	{
		return;
	}
	// Being struck makes any enemy aware of its attacker.
	Awareness = 1.0f;
	bAggrod = true;
	// The timed effects keep the longer duration and do not add up: 2 s left and a hit of 5 s give
	// 5 s, while 5 s left and a hit of 2 s stay at 5 s.
	switch (Status)
	{
		case EEnemyStatusType::EST_Poison:
			ApplyPoisonInternal(Amount);
			break;
		case EEnemyStatusType::EST_Weaken:
			WeakenDuration = FMath::Max(WeakenDuration, Amount);
			break;
		case EEnemyStatusType::EST_Heavy:
			HeavyDuration = FMath::Max(HeavyDuration, Amount);
			break;
		case EEnemyStatusType::EST_Disease:
			DiseaseDuration = FMath::Max(DiseaseDuration, Amount);
			break;
		default:
			break;
	}
	if (Status != EEnemyStatusType::EST_None)
	{
		FHollowSessionLog::Get().NoteStatusApplied(StatusName(Status));
	}
	// Damage comes last because a killing hit reaches Die, which cancels status effects. Applied
	// after it, the status would land on a dead enemy.
	Hurt(Damage);
}

void ABP_Enemy_C::Hurt(float Damage)
{
	// Lets Die run only once, however many hits or poison ticks arrive afterwards.
	if (bDead)
	{
		return;
	}
	Health -= Damage;
	if (Health <= 0.0f)
	{
		Die();
	}
}

void ABP_Enemy_C::Die()
{
	// Set before anything is cancelled or broadcast, so that code called back from there meets the
	// bDead guards and cannot start a second death.
	bDead = true;
	Health = 0.0f;
	CancelAllActionObjects();
	CancelBasicStatusEffects();
	FHollowSessionLog::Get().NoteEnemyKilled(EnemyData->DisplayName);
	OnEnemyDied.Broadcast(false, this);

	const FName Source = UHV_ItemDropSystem::GetDropSourceIDFromDataAsset(EnemyData);
	// Every entry is rolled on its own, so one death can yield several drops or none.
	for (int32 Index = 0; Index < EnemyData->Drops.Num(); ++Index)
	{
		const FS_EnemyDrop& Drop = EnemyData->Drops[Index];
		const bool bDropped =
			UHV_ItemDropSystem::RollItemDrop(this, Source, Index, Drop.BaseChance, 1.0f, Drop.PityRate, 0.0f);
		FHollowSessionLog::Get().NoteDropRolled(Source, Drop.Item, bDropped);
		if (bDropped && Drop.Item != nullptr)
		{
			// Pickups are spread along world X by their place in the list: entry 0 lies at the
			// body, entry 2 lies 80 units away. A failed roll leaves its gap empty.
			const FVector Where = GetActorLocation() + FVector(40.0f * float(Index), 0.0f, 0.0f);
			if (ABP_Pickup_C* const Pickup = GetWorld()->SpawnActor<ABP_Pickup_C>(ABP_Pickup_C::StaticClass(), Where,
																				  FRotator::ZeroRotator))
			{
				Pickup->Item = Drop.Item;
				Pickup->Count = Drop.Count;
			}
		}
	}
	// Data that names no challenge counts towards none. Otherwise the stat is read and written
	// back one higher, so 4 becomes 5.
	if (!EnemyData->KillChallenge.IsNone())
	{
		UHV_ChallengeUtils::SetChallengeStat(this, EnemyData->KillChallenge,
											 UHV_ChallengeUtils::GetChallengeStat(this, EnemyData->KillChallenge) + 1);
	}
	// Comes last, as the steps above still use this actor's location and world.
	Destroy();
}
