/*
 * Registers the enemy character with reflection and holds its setup, per-frame upkeep, attack data
 * getters and Blueprint dispatch. Attack data comes from the GetData_BP() script event, is cached
 * in NativeData at first need, and is reached through GetAttacks(). BeginPlay() builds the action
 * objects, after which Tick() rolls over movement input and counts down cooldowns and recovery.
 * Script events fall back to a fixed value when they return something, native events to their
 * _Implementation. The strings registered here must match those passed in the dispatch wrappers
 * near the end.
 */
#include "Enemy/HV_EnemyCharacterBase.h"

#include "Animation/AnimMontage.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponentBudgeted.h"
#include "Enemy/HV_EnemyAction.h"
#include "Enemy/HV_EnemyAnimInstanceBase.h"
#include "Enemy/WH_EnemyData_base.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_UCLASS(AHV_EnemyCharacterBase, "/Script/Wrenhollow")
{
	using ThisClass = AHV_EnemyCharacterBase;
	// Properties of this class that are marked as config are read from the Game ini files.
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	// Parameter names are given in the order of the C++ signature, since they label the Blueprint
	// pins by position. A changed signature needs its list changed too.
	Builder.Function(TEXT("GetAttackConfig_Base"), &ThisClass::GetAttackConfig_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack")});
	Builder.Function(TEXT("GetAttackMontage_Base"), &ThisClass::GetAttackMontage_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack")});
	// MinRange and MaxRange are non-const references in C++, which Blueprints show as output pins.
	Builder.Function(TEXT("GetAttackRange_Base"), &ThisClass::GetAttackRange_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack"), TEXT("MinRange"), TEXT("MaxRange")});
	Builder.Function(TEXT("GetAttackReactionTime_Base"), &ThisClass::GetAttackReactionTime_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack"), TEXT("MinReactTime"), TEXT("MaxReactTime")});
	Builder.Function(TEXT("GetAttackRecoveryTime_Base"), &ThisClass::GetAttackRecoveryTime_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack"), TEXT("ShortTime"), TEXT("MaxTime"), TEXT("LongChance")});
	Builder.Function(TEXT("GetAttackRotationOffsetAndTurnRate_Base"),
					 &ThisClass::GetAttackRotationOffsetAndTurnRate_Base, FUNC_BlueprintCallable,
					 {TEXT("Attack"), TEXT("TurnRateMult"), TEXT("RotationOffset")});
	Builder.Function(TEXT("RefreshDataCache"), &ThisClass::RefreshDataCache, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCurrentStateIndex"), &ThisClass::SetCurrentStateIndex, FUNC_BlueprintCallable,
					 {TEXT("State")});
	Builder.Function(TEXT("SetCurrentSubState"), &ThisClass::SetCurrentSubState, FUNC_BlueprintCallable,
					 {TEXT("Phase")});
	Builder.Function(TEXT("UpdateMeshVisTickMode"), &ThisClass::UpdateMeshVisTickMode, FUNC_BlueprintCallable,
					 {TEXT("bBoss")});
	Builder.Function(TEXT("ConditionalSelectAttack_Native"), &ThisClass::ConditionalSelectAttack_Native,
					 FUNC_BlueprintCallable);
	// A pure node has no execution pin and is evaluated when a connected node needs it, so the
	// function must stay free of side effects.
	Builder.Function(TEXT("IsAttackOffCooldown"), &ThisClass::IsAttackOffCooldown,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Index")});
	Builder.Function(TEXT("StartAttackCooldown"), &ThisClass::StartAttackCooldown, FUNC_BlueprintCallable,
					 {TEXT("AttackIndex"), TEXT("bOverrideDuration"), TEXT("OverriddenDuration")});
	Builder.Function(TEXT("ClearAttackCooldown"), &ThisClass::ClearAttackCooldown, FUNC_BlueprintCallable,
					 {TEXT("AttackIndex")});
	Builder.Function(TEXT("ClearAllAttackCooldowns"), &ThisClass::ClearAllAttackCooldowns, FUNC_BlueprintCallable);
	Builder.Function(TEXT("StartRecoveryTime"), &ThisClass::StartRecoveryTime, FUNC_BlueprintCallable, {TEXT("Time")});
	Builder.Function(TEXT("CancelRecoveryTime"), &ThisClass::CancelRecoveryTime, FUNC_BlueprintCallable);
	Builder.Function(TEXT("UpdateStatusEffects"), &ThisClass::UpdateStatusEffects, FUNC_BlueprintCallable,
					 {TEXT("DeltaTime")});
	Builder.Function(TEXT("ApplyPoisonInternal"), &ThisClass::ApplyPoisonInternal, FUNC_BlueprintCallable,
					 {TEXT("Damage")});
	Builder.Function(TEXT("CancelPoison"), &ThisClass::CancelPoison, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CancelWeaken"), &ThisClass::CancelWeaken, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CancelDisease"), &ThisClass::CancelDisease, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CancelHeavy"), &ThisClass::CancelHeavy, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CancelParalysis"), &ThisClass::CancelParalysis, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CancelBasicStatusEffects"), &ThisClass::CancelBasicStatusEffects, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActionForAttackIndex"), &ThisClass::GetActionForAttackIndex, FUNC_BlueprintCallable,
					 {TEXT("AttackIndex")});
	Builder.Function(TEXT("RunActionForAttackIndex"), &ThisClass::RunActionForAttackIndex, FUNC_BlueprintCallable,
					 {TEXT("AttackIndex")});
	Builder.Function(TEXT("CancelAllActionObjects"), &ThisClass::CancelAllActionObjects, FUNC_BlueprintCallable);
	Builder.Function(TEXT("TriggerHitImpulseOnAnim"), &ThisClass::TriggerHitImpulseOnAnim, FUNC_BlueprintCallable,
					 {TEXT("Dir"), TEXT("HitLocation"), TEXT("Intensity")});
	Builder.Function(TEXT("DoBasicCharacterRotationUpdate"), &ThisClass::DoBasicCharacterRotationUpdate,
					 FUNC_BlueprintCallable,
					 {TEXT("AttackTurnSpeedMult"), TEXT("BaseTargetOffset"), TEXT("CurrentOffsetDirection"),
					  TEXT("BaseTurnSpeed"), TEXT("AttackTargetoffset"), TEXT("CurrentTurnSpeedMult"), TEXT("Target")});
	Builder.Function(TEXT("SetAttackScriptedTargetRotationOffset"), &ThisClass::SetAttackScriptedTargetRotationOffset,
					 FUNC_BlueprintCallable, {TEXT("RTO")});
	Builder.Function(TEXT("ClearAttackScriptedTargetRotationOffset"),
					 &ThisClass::ClearAttackScriptedTargetRotationOffset, FUNC_BlueprintCallable);
	// Events from here on have no native body to deduce a signature from, so it is spelled out. It
	// must agree with the types used in the matching ProcessImplementableEvent call below.
	Builder.Event<UWH_EnemyData_base*()>(TEXT("GetData_BP"), FUNC_BlueprintImplementableEvent);
	Builder.Event<AActor*()>(TEXT("GetTargetPlayer"), FUNC_BlueprintImplementableEvent);
	Builder.Event<FVector()>(TEXT("GetAIForwardVector"), FUNC_BlueprintImplementableEvent);
	Builder.Event<float()>(TEXT("GetAIDefaultAttackFacingPercent"), FUNC_BlueprintImplementableEvent);
	Builder.Event<FTransform(float&, float&)>(TEXT("GetLOSParams"), FUNC_BlueprintImplementableEvent,
											  {TEXT("Range"), TEXT("Height")});
	Builder.Event<void(int32)>(TEXT("BP_StartAttackState"), FUNC_BlueprintImplementableEvent, {TEXT("AttackState")});
	Builder.Event<void()>(TEXT("BP_EndCurrentAttackState"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void(FVector)>(TEXT("BP_DoRootMotionMove"), FUNC_BlueprintImplementableEvent, {TEXT("Move")});
	Builder.Event<void(float)>(TEXT("ApplyPoisonDamageTick"), FUNC_BlueprintImplementableEvent, {TEXT("Amt")});
	Builder.Event<void()>(TEXT("EndPoison"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void()>(TEXT("EndWeaken"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void()>(TEXT("EndDisease"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void()>(TEXT("EndHeavy"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void()>(TEXT("EndParalysis"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void()>(TEXT("RecoveryTimeEnded"), FUNC_BlueprintImplementableEvent);
	Builder.Event<void(int32)>(TEXT("OnStateIndexChanged"), FUNC_BlueprintImplementableEvent, {TEXT("NewState")});
	Builder.Event<void(int32)>(TEXT("OnSubStateChanged"), FUNC_BlueprintImplementableEvent, {TEXT("NewPhase")});
	// A native event is registered under its plain name but bound to its _Implementation, the body
	// used when no script overrides it. C++ callers go through the plain wrapper, so a new event
	// needs registration, wrapper and implementation.
	Builder.Function(TEXT("CanUseAttack"), &ThisClass::CanUseAttack_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent, {TEXT("bIgnoreWeight"), TEXT("Index")});
	Builder.Function(TEXT("ModifyAttackWeight"), &ThisClass::ModifyAttackWeight_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent, {TEXT("AttackIndex"), TEXT("BaseWeight")});
	Builder.Function(TEXT("InitActionObjects"), &ThisClass::InitActionObjects_Implementation,
					 FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("CalculateTurnSpeed"), &ThisClass::CalculateTurnSpeed_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent,
					 {TEXT("AttackTurnSpeedMult"), TEXT("BaseTargetOffset"), TEXT("CurrentOffsetDirection"),
					  TEXT("BaseTurnSpeed"), TEXT("AttackTargetoffset")});
	Builder.Function(
		TEXT("UpdateCharacterRotation"), &ThisClass::UpdateCharacterRotation_Implementation,
		FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent,
		{TEXT("TurnSpeed"), TEXT("TargetPlayer"), TEXT("bDisableUprighting"), TEXT("RotationTargetOffset")});
	// Without FUNC_BlueprintCallable, scripts can override this event but get no ordinary node to
	// call it.
	Builder.Function(TEXT("GetRotationTargetLocationOverride"),
					 &ThisClass::GetRotationTargetLocationOverride_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("bOverride"), TEXT("Location")});
	Builder.Function(TEXT("GetCenterPointForAI"), &ThisClass::GetCenterPointForAI_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("GetDistanceToPlayerForAI"), &ThisClass::GetDistanceToPlayerForAI_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent, {TEXT("Dist3D"), TEXT("Dist2D")});
	Builder.Function(TEXT("IsAIBlocked"), &ThisClass::IsAIBlocked_Implementation,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("GetMaxPoisonTicks"), &ThisClass::GetMaxPoisonTicks_Implementation,
					 FUNC_BlueprintNativeEvent);
	Builder.Property(TEXT("OnEnemyDied"), &ThisClass::OnEnemyDied, CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("OnEnemyStaggered"), &ThisClass::OnEnemyStaggered,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	// Registered without flags, so neither the editor nor Blueprints show it, but the garbage
	// collector sees the references. Without this line the created actions could be collected
	// while still in the array.
	Builder.Property(TEXT("ActionObjects"), &ThisClass::ActionObjects);
	Builder.Property(TEXT("RootMotionMoveReq"), &ThisClass::RootMotionMoveReq, CPF_BlueprintVisible);
	Builder.Property(TEXT("LastRootMotionMoveReq"), &ThisClass::LastRootMotionMoveReq, CPF_BlueprintVisible);
	// Editable on class defaults but not on placed instances. DestroyIfSpawnerPreview() removes an
	// actor that has it set.
	Builder.Property(TEXT("bSpawnerPreviewInstance"), &ThisClass::bSpawnerPreviewInstance,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("LastMovementInput"), &ThisClass::LastMovementInput,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("CurrentMovementInput"), &ThisClass::CurrentMovementInput,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bIsParalyzed"), &ThisClass::bIsParalyzed, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsJumping"), &ThisClass::bIsJumping, CPF_BlueprintVisible);
	Builder.Property(TEXT("bDead"), &ThisClass::bDead, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsStaggered"), &ThisClass::bIsStaggered, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsAIDisabled"), &ThisClass::bIsAIDisabled, CPF_BlueprintVisible);
	Builder.Property(TEXT("bDisableFallingCheckForAIBlock"), &ThisClass::bDisableFallingCheckForAIBlock,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PoisonDamagePool"), &ThisClass::PoisonDamagePool, CPF_BlueprintVisible);
	Builder.Property(TEXT("RemainingPoisonTicks"), &ThisClass::RemainingPoisonTicks, CPF_BlueprintVisible);
	Builder.Property(TEXT("PoisonTickBuildup"), &ThisClass::PoisonTickBuildup, CPF_BlueprintVisible);
	Builder.Property(TEXT("PoisonTickRate"), &ThisClass::PoisonTickRate, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WeakenDuration"), &ThisClass::WeakenDuration, CPF_BlueprintVisible);
	Builder.Property(TEXT("DiseaseDuration"), &ThisClass::DiseaseDuration, CPF_BlueprintVisible);
	Builder.Property(TEXT("HeavyDuration"), &ThisClass::HeavyDuration, CPF_BlueprintVisible);
	Builder.Property(TEXT("ParalyzeDuration"), &ThisClass::ParalyzeDuration, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsChasing"), &ThisClass::bIsChasing, CPF_BlueprintVisible);
	Builder.Property(TEXT("bPlayerIsSeen"), &ThisClass::bPlayerIsSeen, CPF_BlueprintVisible);
	Builder.Property(TEXT("bAggrod"), &ThisClass::bAggrod, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsCirclingEnabled"), &ThisClass::bIsCirclingEnabled, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsAttacking"), &ThisClass::bIsAttacking, CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsWandering"), &ThisClass::bIsWandering, CPF_BlueprintVisible);
	// Shown in the details panel but locked there, while scripts may still write it. A direct
	// write skips OnStateIndexChanged(), which SetCurrentStateIndex() raises. The same holds for
	// CurrentSubState and its setter.
	Builder.Property(TEXT("CurrentStateIndex"), &ThisClass::CurrentStateIndex,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentSubState"), &ThisClass::CurrentSubState,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentTurnSpeed"), &ThisClass::CurrentTurnSpeed, CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentTargetRotationOffset"), &ThisClass::CurrentTargetRotationOffset,
					 CPF_BlueprintVisible);
	Builder.Property(TEXT("bEnableAttackScriptedTargetRotationOffset"),
					 &ThisClass::bEnableAttackScriptedTargetRotationOffset,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AttackScriptedTargetRotationOffset"), &ThisClass::AttackScriptedTargetRotationOffset,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("LocalDT"), &ThisClass::LocalDT, CPF_BlueprintVisible);
	Builder.Property(TEXT("AnimCurveRotationModifier"), &ThisClass::AnimCurveRotationModifier, CPF_BlueprintVisible);
	// As with ActionObjects, registration is what keeps the cached data object visible to the
	// garbage collector.
	Builder.Property(TEXT("NativeData"), &ThisClass::NativeData);
	// Keyed by attack index, not by name, so remaining times stay with a position even if the data
	// behind it changes.
	Builder.Property(TEXT("RemainingCooldownTimeOnAttacks"), &ThisClass::RemainingCooldownTimeOnAttacks,
					 CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("CurrentSelectionWeights"), &ThisClass::CurrentSelectionWeights);
	Builder.Property(TEXT("RecoveryTimeRemaining"), &ThisClass::RecoveryTimeRemaining, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("bInRecoveryTime"), &ThisClass::bInRecoveryTime, CPF_BlueprintVisible);
	Builder.Function(TEXT("RecoveryTimeEnded_Internal"), &ThisClass::RecoveryTimeEnded_Internal);
}

namespace
{
const FHV_EnemyAttackConfig DefaultAttack;
// GetAttacks() returns a reference, so the empty case needs an array that outlives the call; a
// local one would dangle.
const TArray<FHV_EnemyAttackConfig> NoAttacks;

constexpr float MinReactionTime = 0.1f;
// At Unreal's default scale of one centimetre per unit, this is 50 metres.
constexpr float FarFromCameraDistance = 5000.0f;
} // namespace

// The mesh class has to be replaced in the initialiser, because ACharacter creates its mesh inside
// its own constructor, before this body runs.
AHV_EnemyCharacterBase::AHV_EnemyCharacterBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<USkeletalMeshComponentBudgeted>(ACharacter::MeshComponentName))
{
	PrimaryActorTick.bCanEverTick = true;
	// TG_PostUpdateWork comes after physics and the camera update, so this second tick sees the
	// frame's settled positions.
	SecondaryTick.TickGroup = TG_PostUpdateWork;
	SecondaryTick.bCanEverTick = true;
	// The target is filled in when the tick is registered, by RegisterActorTickFunctions().
	SecondaryTick.Target = nullptr;
	// A subclass can leave out the character's optional mesh component, so it may be null.
	if (USkeletalMeshComponent* const MeshComponent = GetMesh())
	{
		MeshComponent->bTickInEditor = false;
	}
}

UWH_EnemyData_base* AHV_EnemyCharacterBase::EnsureNativeData()
{
	// A null answer is not remembered as final: the script is asked again on the next call. Once
	// an object is cached it stays until RefreshDataCache().
	if (NativeData == nullptr)
	{
		NativeData = GetData_BP();
	}
	return NativeData;
}

// The reference points into the cached data object, so don't keep it across a RefreshDataCache().
// With no data the result is empty, which makes index checks fail and loops do nothing.
const TArray<FHV_EnemyAttackConfig>& AHV_EnemyCharacterBase::GetAttacks()
{
	const UWH_EnemyData_base* const Data = EnsureNativeData();
	return Data != nullptr ? Data->AttackConfiguration : NoAttacks;
}

// Accepts null, and reports the world origin both for a missing actor and for one without a root.
// Callers who must tell these cases from a real position check first.
FVector AHV_EnemyCharacterBase::RootLocationOf(const AActor* Actor)
{
	const USceneComponent* const Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// Returns a copy, so callers may keep it after the data is refreshed. A bad index yields a
// default-constructed config instead of an error, and the getters below inherit that behaviour.
FHV_EnemyAttackConfig AHV_EnemyCharacterBase::GetAttackConfig_Base(int32 Attack)
{
	const TArray<FHV_EnemyAttackConfig>& Attacks = GetAttacks();
	return Attacks.IsValidIndex(Attack) ? Attacks[Attack] : DefaultAttack;
}

UAnimMontage* AHV_EnemyCharacterBase::GetAttackMontage_Base(int32 Attack)
{
	return GetAttackConfig_Base(Attack).AttackMontageDefault;
}

void AHV_EnemyCharacterBase::GetAttackRange_Base(int32 Attack, float& MinRange, float& MaxRange)
{
	const FHV_EnemyAttackConfig Config = GetAttackConfig_Base(Attack);
	MinRange = Config.MinAttackRange;
	MaxRange = Config.AttackRange;
}

void AHV_EnemyCharacterBase::GetAttackReactionTime_Base(int32 Attack, float& MinReactTime, float& MaxReactTime)
{
	const FHV_EnemyAttackConfig Config = GetAttackConfig_Base(Attack);
	// Each end is raised separately: 0.02 to 0.5 becomes 0.1 to 0.5, and 0 to 0.05 becomes 0.1 to
	// 0.1.
	MinReactTime = FMath::Max(Config.AttackReactionSpeed.Min, MinReactionTime);
	MaxReactTime = FMath::Max(Config.AttackReactionSpeed.Max, MinReactionTime);
}

void AHV_EnemyCharacterBase::GetAttackRecoveryTime_Base(int32 Attack, float& ShortTime, float& MaxTime,
														float& LongChance)
{
	const FHV_EnemyAttackConfig Config = GetAttackConfig_Base(Attack);
	ShortTime = Config.GlobalCooldownShort;
	MaxTime = Config.GlobalCooldownLong;
	LongChance = Config.LongGlobalCooldownChance;
}

void AHV_EnemyCharacterBase::GetAttackRotationOffsetAndTurnRate_Base(int32 Attack, float& TurnRateMult,
																	 float& RotationOffset)
{
	const FHV_EnemyAttackConfig Config = GetAttackConfig_Base(Attack);
	TurnRateMult = Config.TurnSpeedMultDuringAttack;
	RotationOffset = Config.RotationTargetOffset;
}

void AHV_EnemyCharacterBase::RefreshDataCache()
{
	// Fetches unconditionally, unlike EnsureNativeData(), and has to come first because the action
	// objects are built from the new attack list. Running cooldowns are not cleared here.
	NativeData = GetData_BP();
	InitActionObjects();
}

void AHV_EnemyCharacterBase::SetCurrentStateIndex(int32 State)
{
	// The value is stored before the event, so a handler reading CurrentStateIndex finds the new
	// state. Setting the same state again raises the event again, and the sub state is left alone.
	CurrentStateIndex = State;
	OnStateIndexChanged(State);
}

void AHV_EnemyCharacterBase::SetCurrentSubState(int32 Phase)
{
	CurrentSubState = Phase;
	OnSubStateChanged(Phase);
}

void AHV_EnemyCharacterBase::UpdateMeshVisTickMode(bool bBoss)
{
	const UWorld* const World = GetWorld();
	USkeletalMeshComponent* const MeshComponent = GetMesh();
	if (World == nullptr || MeshComponent == nullptr)
	{
		return;
	}
	// A boss keeps its pose and bones up to date even off screen, so this choice needs no camera
	// and is made before looking for one.
	if (bBoss)
	{
		MeshComponent->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
		return;
	}
	const APlayerController* const Controller = World->GetFirstPlayerController();
	const APlayerCameraManager* const Camera = Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
	// With no local player camera there is nothing to measure against, so the current mode stays.
	if (Camera == nullptr)
	{
		return;
	}
	const float Distance = FVector::Dist(RootLocationOf(this), Camera->GetCameraLocation());
	// Exactly 5000 counts as far. Far enemies advance only montages while unseen; nearer ones keep
	// ticking their pose but skip the bone refresh. The choice reflects the distance at this call,
	// so it must be repeated as either side moves.
	MeshComponent->VisibilityBasedAnimTickOption = Distance >= FarFromCameraDistance
													   ? EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered
													   : EVisibilityBasedAnimTickOption::AlwaysTickPose;
}

void AHV_EnemyCharacterBase::TriggerHitImpulseOnAnim(FVector Dir, FVector HitLocation, float Intensity)
{
	const USkeletalMeshComponent* const MeshComponent = GetMesh();
	// A missing mesh or an animation instance of another class makes the cast null, and the hit
	// simply causes no wobble.
	if (UHV_EnemyAnimInstanceBase* const Anim =
			MeshComponent != nullptr ? Cast<UHV_EnemyAnimInstanceBase>(MeshComponent->GetAnimInstance()) : nullptr)
	{
		Anim->HitImpulse(Dir, HitLocation, Intensity);
	}
}

void AHV_EnemyCharacterBase::BeginPlay()
{
	// Must precede Super::BeginPlay(), which runs the Blueprint's BeginPlay; script there may
	// already select or run attacks and needs the action objects.
	InitActionObjects();
	Super::BeginPlay();
}

void AHV_EnemyCharacterBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Super::Tick() has run the Blueprint tick, so input added there is already in
	// CurrentMovementInput. It is saved before being zeroed below; in the other order
	// LastMovementInput would be zero each frame.
	LastMovementInput = CurrentMovementInput;
	LocalDT = DeltaSeconds;
	CurrentMovementInput = FVector::ZeroVector;
	// Counting down after Super::Tick() means that script in this frame's tick still sees the
	// times from before the step. A cooldown started there loses this frame's DeltaSeconds at
	// once.
	CountDownCooldowns(DeltaSeconds);
	CountDownRecovery(DeltaSeconds);
}

void AHV_EnemyCharacterBase::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	Super::AddMovementInput(WorldDirection, ScaleValue, bForce);
	// Assigned, not summed: after (1, 0, 0) and (0, 1, 0) in one frame only (0, 1, 0) is recorded
	// here, while the base class accumulates both.
	CurrentMovementInput = WorldDirection * ScaleValue;
}

void AHV_EnemyCharacterBase::DestroyIfSpawnerPreview()
{
	if (bSpawnerPreviewInstance)
	{
		// The second argument marks the level as modified; the first leaves network forcing off.
		Destroy(false, true);
	}
}

void AHV_EnemyCharacterBase::PreInitializeComponents()
{
	// Checked before the components are initialised, so a preview goes before play begins for it.
	// Destroy() does not free the object at once, so the Super call below still has a valid one.
	DestroyIfSpawnerPreview();
	Super::PreInitializeComponents();
}

void AHV_EnemyCharacterBase::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// Duplication also happens on an ordinary copy in the editor, where previews must survive.
	// Only the copy made for play-in-editor is removed.
	if (bDuplicateForPIE)
	{
		DestroyIfSpawnerPreview();
	}
}

// The engine registers just the primary tick, so the second one has to be added and removed
// alongside it here.
void AHV_EnemyCharacterBase::RegisterActorTickFunctions(bool bRegister)
{
	Super::RegisterActorTickFunctions(bRegister);
	if (!bRegister)
	{
		if (SecondaryTick.IsTickFunctionRegistered())
		{
			SecondaryTick.UnRegisterTickFunction();
		}
		return;
	}
	if (SecondaryTick.bCanEverTick)
	{
		// Target must be set before registration, as the tick function needs an object to call
		// once the level runs it.
		SecondaryTick.Target = this;
		// Starts enabled if the actor's main tick does, or if that is already running, so the two
		// begin in step.
		SecondaryTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled || IsActorTickEnabled());
		SecondaryTick.RegisterTickFunction(GetLevel());
	}
}

bool AHV_EnemyCharacterBase::IsAIBlocked_Implementation()
{
	const UCharacterMovementComponent* const Movement = GetCharacterMovement();
	// Falling blocks the AI unless bDisableFallingCheckForAIBlock is set. That flag lifts only
	// this test: bIsJumping and the other flags below still block.
	if (!bDisableFallingCheckForAIBlock && Movement != nullptr && Movement->IsFalling())
	{
		return true;
	}
	return bDead || bIsParalyzed || bIsJumping || bIsStaggered || bIsAIDisabled;
}

FVector AHV_EnemyCharacterBase::GetCenterPointForAI_Implementation()
{
	// Range checks and GetDistanceToPlayerForAI() measure from this point, so an override shifts
	// both at once, which suits a body whose root is far from its middle.
	return RootLocationOf(this);
}

void AHV_EnemyCharacterBase::GetDistanceToPlayerForAI_Implementation(float& Dist3D, float& Dist2D)
{
	const AActor* const Target = GetTargetPlayer();
	if (Target == nullptr)
	{
		// No target reads as distance zero, the same as standing on top of it, so callers that
		// care must check GetTargetPlayer() themselves.
		Dist3D = 0.0f;
		Dist2D = 0.0f;
		return;
	}
	const FVector TargetLocation = RootLocationOf(Target);
	const FVector Center = GetCenterPointForAI();
	// Dist2D ignores height: from (0, 0, 0) to (300, 0, 400) it is 300, while Dist3D is 500.
	Dist2D = FVector::Dist2D(Center, TargetLocation);
	Dist3D = FVector::Dist(Center, TargetLocation);
}

void AHV_EnemyCharacterBase::GetRotationTargetLocationOverride_Implementation(bool& bOverride, FVector& Location)
{
	// Both outputs are written even when nothing is overridden, so the caller never reads leftover
	// values.
	bOverride = false;
	Location = FVector::ZeroVector;
}

float AHV_EnemyCharacterBase::ModifyAttackWeight_Implementation(int32 AttackIndex, float BaseWeight)
{
	// The default leaves the weight as configured. An override that returns zero keeps the attack
	// out of the selection under way, since CanUseAttack() then sees that weight.
	return BaseWeight;
}

// Script events: raised through the class's event dispatch.

UWH_EnemyData_base* AHV_EnemyCharacterBase::GetData_BP()
{
	// The last argument is the result when no script implements the event. Null here leaves the
	// enemy without attacks, and EnsureNativeData() will ask again.
	return ProcessImplementableEvent<UWH_EnemyData_base*>(this, TEXT("GetData_BP"), nullptr);
}

AActor* AHV_EnemyCharacterBase::GetTargetPlayer()
{
	// With the null fallback PassesTargetChecks() fails for each attack, so normal selection finds
	// nothing.
	return ProcessImplementableEvent<AActor*>(this, TEXT("GetTargetPlayer"), nullptr);
}

FVector AHV_EnemyCharacterBase::GetAIForwardVector()
{
	// The zero fallback makes the facing product 0 in PassesTargetChecks(), whatever the target's
	// position.
	return ProcessImplementableEvent<FVector>(this, TEXT("GetAIForwardVector"), FVector::ZeroVector);
}

float AHV_EnemyCharacterBase::GetAIDefaultAttackFacingPercent()
{
	// Compared with a cosine: 0.5 asks for a target within 60 degrees of a unit forward vector,
	// and the fallback of 0 accepts the whole front half.
	return ProcessImplementableEvent<float>(this, TEXT("GetAIDefaultAttackFacingPercent"), 0.0f);
}

FTransform AHV_EnemyCharacterBase::GetLOSParams(float& Range, float& Height)
{
	// Range and Height are listed as references in the template arguments so that the script's
	// results reach the caller; by value they would be lost.
	return ProcessImplementableEvent<FTransform, float&, float&>(this, TEXT("GetLOSParams"), FTransform::Identity,
																 Range, Height);
}

void AHV_EnemyCharacterBase::BP_StartAttackState(int32 AttackState)
{
	// A void event has no fallback argument; what follows the name goes to the script as
	// parameters.
	ProcessImplementableEvent<void, int32>(this, TEXT("BP_StartAttackState"), AttackState);
}

void AHV_EnemyCharacterBase::BP_EndCurrentAttackState()
{
	ProcessImplementableEvent<void>(this, TEXT("BP_EndCurrentAttackState"));
}

void AHV_EnemyCharacterBase::BP_DoRootMotionMove(FVector Move)
{
	ProcessImplementableEvent<void, FVector>(this, TEXT("BP_DoRootMotionMove"), Move);
}

void AHV_EnemyCharacterBase::ApplyPoisonDamageTick(float Amt)
{
	ProcessImplementableEvent<void, float>(this, TEXT("ApplyPoisonDamageTick"), Amt);
}

void AHV_EnemyCharacterBase::EndPoison()
{
	ProcessImplementableEvent<void>(this, TEXT("EndPoison"));
}

void AHV_EnemyCharacterBase::EndWeaken()
{
	ProcessImplementableEvent<void>(this, TEXT("EndWeaken"));
}

void AHV_EnemyCharacterBase::EndDisease()
{
	ProcessImplementableEvent<void>(this, TEXT("EndDisease"));
}

void AHV_EnemyCharacterBase::EndHeavy()
{
	ProcessImplementableEvent<void>(this, TEXT("EndHeavy"));
}

void AHV_EnemyCharacterBase::EndParalysis()
{
	ProcessImplementableEvent<void>(this, TEXT("EndParalysis"));
}

void AHV_EnemyCharacterBase::RecoveryTimeEnded()
{
	// Call RecoveryTimeEnded_Internal() to finish a recovery. This function raises the event alone
	// and leaves the timer and flag untouched.
	ProcessImplementableEvent<void>(this, TEXT("RecoveryTimeEnded"));
}

void AHV_EnemyCharacterBase::OnStateIndexChanged(int32 NewState)
{
	ProcessImplementableEvent<void, int32>(this, TEXT("OnStateIndexChanged"), NewState);
}

void AHV_EnemyCharacterBase::OnSubStateChanged(int32 NewPhase)
{
	ProcessImplementableEvent<void, int32>(this, TEXT("OnSubStateChanged"), NewPhase);
}

// Native events: the script override when there is one, else the _Implementation.

bool AHV_EnemyCharacterBase::CanUseAttack(bool bIgnoreWeight, int32 Index)
{
	// Selection calls this wrapper, not the _Implementation, so a script rule applies there as
	// well. Calling the implementation directly would bypass it.
	return ProcessNativeEvent(this, TEXT("CanUseAttack"), &ThisClass::CanUseAttack_Implementation, bIgnoreWeight,
							  Index);
}

float AHV_EnemyCharacterBase::ModifyAttackWeight(int32 AttackIndex, float BaseWeight)
{
	return ProcessNativeEvent(this, TEXT("ModifyAttackWeight"), &ThisClass::ModifyAttackWeight_Implementation,
							  AttackIndex, BaseWeight);
}

void AHV_EnemyCharacterBase::InitActionObjects()
{
	// BeginPlay() and RefreshDataCache() both come through here. An override that never runs the
	// native version leaves ActionObjects unfilled, and RunActionForAttackIndex() then returns
	// false.
	ProcessNativeEvent(this, TEXT("InitActionObjects"), &ThisClass::InitActionObjects_Implementation);
}

void AHV_EnemyCharacterBase::CalculateTurnSpeed(float AttackTurnSpeedMult, float BaseTargetOffset,
												bool CurrentOffsetDirection, float BaseTurnSpeed,
												float AttackTargetoffset)
{
	// Four of the five arguments are floats, so a swapped pair would compile without complaint.
	// Keep the order equal to the declaration and the registered names.
	ProcessNativeEvent(this, TEXT("CalculateTurnSpeed"), &ThisClass::CalculateTurnSpeed_Implementation,
					   AttackTurnSpeedMult, BaseTargetOffset, CurrentOffsetDirection, BaseTurnSpeed,
					   AttackTargetoffset);
}

void AHV_EnemyCharacterBase::UpdateCharacterRotation(float TurnSpeed, AActor* TargetPlayer, bool bDisableUprighting,
													 float RotationTargetOffset)
{
	ProcessNativeEvent(this, TEXT("UpdateCharacterRotation"), &ThisClass::UpdateCharacterRotation_Implementation,
					   TurnSpeed, TargetPlayer, bDisableUprighting, RotationTargetOffset);
}

void AHV_EnemyCharacterBase::GetRotationTargetLocationOverride(bool& bOverride, FVector& Location)
{
	// Both arguments travel by reference, because the answer comes back through them and not as a
	// return value.
	ProcessNativeEvent(this, TEXT("GetRotationTargetLocationOverride"),
					   &ThisClass::GetRotationTargetLocationOverride_Implementation, bOverride, Location);
}

FVector AHV_EnemyCharacterBase::GetCenterPointForAI()
{
	return ProcessNativeEvent(this, TEXT("GetCenterPointForAI"), &ThisClass::GetCenterPointForAI_Implementation);
}

void AHV_EnemyCharacterBase::GetDistanceToPlayerForAI(float& Dist3D, float& Dist2D)
{
	// Dist3D comes before Dist2D. Both are float references, so reversing them would compile and
	// silently exchange the distances.
	ProcessNativeEvent(this, TEXT("GetDistanceToPlayerForAI"), &ThisClass::GetDistanceToPlayerForAI_Implementation,
					   Dist3D, Dist2D);
}

bool AHV_EnemyCharacterBase::IsAIBlocked()
{
	// Through this wrapper a script override replaces the whole native test, including the dead
	// and staggered flags, unless it calls the parent version.
	return ProcessNativeEvent(this, TEXT("IsAIBlocked"), &ThisClass::IsAIBlocked_Implementation);
}

int32 AHV_EnemyCharacterBase::GetMaxPoisonTicks()
{
	return ProcessNativeEvent(this, TEXT("GetMaxPoisonTicks"), &ThisClass::GetMaxPoisonTicks_Implementation);
}
