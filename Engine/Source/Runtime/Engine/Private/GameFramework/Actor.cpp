/*
 * Carries an actor through its life: spawned, registered, initialised, playing, ended and
 * destroyed. Flags record the stage reached, and the methods test them because script events and
 * component callbacks may destroy the actor at nearly any step. Components are walked through
 * scratch copies wherever a callback could change the owned list. Position and movement are
 * delegated to the root component, so an actor without one reports an identity transform and
 * refuses to move.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Containers/ScratchArray.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(AActor, "/Script/Engine")
{
	Builder.Function(TEXT("Destroy"), &AActor::Destroy, FUNC_BlueprintCallable,
					 {TEXT("bNetForce"), TEXT("bShouldModifyLevel")});
	Builder.Function(TEXT("IsActorBeingDestroyed"), &AActor::IsActorBeingDestroyed, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetRootComponent"), &AActor::GetRootComponent, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorLocation"), &AActor::GetActorLocation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorRotation"), &AActor::GetActorRotation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorScale3D"), &AActor::GetActorScale3D, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorForwardVector"), &AActor::GetActorForwardVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorRightVector"), &AActor::GetActorRightVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetActorUpVector"), &AActor::GetActorUpVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetActorScale3D"), &AActor::SetActorScale3D, FUNC_BlueprintCallable, {TEXT("NewScale3D")});
	Builder.Function(TEXT("GetVelocity"), &AActor::GetVelocity, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetOwner"), &AActor::GetOwner, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetOwner"), &AActor::SetOwner, FUNC_BlueprintCallable, {TEXT("NewOwner")});
	Builder.Function(TEXT("ActorHasTag"), &AActor::ActorHasTag, FUNC_BlueprintCallable, {TEXT("Tag")});
	Builder.Function(TEXT("IsHidden"), &AActor::IsHidden, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetActorHiddenInGame"), &AActor::SetActorHiddenInGame, FUNC_BlueprintCallable,
					 {TEXT("bNewHidden")});
	Builder.Function(TEXT("SetActorTickEnabled"), &AActor::SetActorTickEnabled, FUNC_BlueprintCallable,
					 {TEXT("bEnabled")});
	Builder.Function(TEXT("IsActorTickEnabled"), &AActor::IsActorTickEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetActorTickInterval"), &AActor::SetActorTickInterval, FUNC_BlueprintCallable,
					 {TEXT("TickInterval")});
	Builder.Function(TEXT("GetActorTickInterval"), &AActor::GetActorTickInterval, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetComponentByClass"), &AActor::GetComponentByClass, FUNC_BlueprintCallable,
					 {TEXT("ComponentClass")});
	Builder.Function(TEXT("GetComponentsByTag"), &AActor::GetComponentsByTag, FUNC_BlueprintCallable,
					 {TEXT("ComponentClass"), TEXT("Tag")});
	Builder.Function(TEXT("HasActorBegunPlay"), &AActor::HasActorBegunPlay, FUNC_BlueprintCallable);
	Builder.Property(TEXT("Tags"), &AActor::Tags, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryActorTick"), &AActor::PrimaryActorTick, CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("bHidden"), &AActor::bHidden, CPF_Edit);
	Builder.Property(TEXT("bCanBeInCluster"), &AActor::bCanBeInCluster);
	Builder.Property(TEXT("bGenerateOverlapEventsDuringLevelStreaming"),
					 &AActor::bGenerateOverlapEventsDuringLevelStreaming, CPF_Edit);
	Builder.Property(TEXT("Instigator"), &AActor::Instigator, CPF_BlueprintVisible);
	Builder.Property(TEXT("OnEndPlay"), &AActor::OnEndPlay, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnDestroyed"), &AActor::OnDestroyed, CPF_BlueprintAssignable);
	Builder.Event<void()>(TEXT("ReceiveBeginPlay"));
	Builder.Event<void(EEndPlayReason::Type)>(TEXT("ReceiveEndPlay"), FUNC_BlueprintImplementableEvent,
											  {TEXT("EndPlayReason")});
	Builder.Event<void(float)>(TEXT("ReceiveTick"), FUNC_BlueprintImplementableEvent, {TEXT("DeltaSeconds")});
	Builder.Event<void()>(TEXT("ReceiveDestroyed"));
	Builder.Event<void(AActor*)>(TEXT("ReceiveActorBeginOverlap"), FUNC_BlueprintImplementableEvent,
								 {TEXT("OtherActor")});
	Builder.Event<void(AActor*)>(TEXT("ReceiveActorEndOverlap"), FUNC_BlueprintImplementableEvent,
								 {TEXT("OtherActor")});
	Builder.Property(TEXT("RootComponent"), &AActor::RootComponent, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Owner"), &AActor::Owner);
}

namespace
{
// Shared by the registration code, which asks whether a script overrides this event, and by
// ReceiveTick, which calls it; the two must use the same name.
const FName NAME_ReceiveTick(TEXT("ReceiveTick"));
}

// An actor does not tick unless a subclass sets bCanEverTick; the other two values decide how it
// ticks once that is done.
AActor::AActor()
{
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
}

void AActor::PostInitProperties()
{
	Super::PostInitProperties();
	// Set after the base class has initialised the properties, the tick function among them, so
	// the target is this object and not one taken over with the values.
	PrimaryActorTick.Target = this;
}

// The world is found through the level the actor is outered to, not stored. It is null outside a
// level, or in a level that no world has taken yet.
UWorld* AActor::GetWorld() const
{
	const ULevel* const Level = GetLevel();
	return Level != nullptr ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	// Asked several times by each spawn and destroy: an outer of exactly the
	// level class, the usual case, is answered without walking the class chain.
	static UClass* const LevelClass = ULevel::StaticClass();
	UObject* const Outer = GetOuter();
	if (Outer == nullptr)
	{
		return nullptr;
	}
	return Outer->GetClass() == LevelClass || Outer->IsA(LevelClass) ? static_cast<ULevel*>(Outer) : nullptr;
}

// The owned components are not a registered property, so they are reported here to keep them
// alive.
void AActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	AActor* const This = static_cast<AActor*>(InThis);
	Collector.AddReferencedObjects(This->OwnedComponents, This);
}

// Accepts a component this actor owns, or null to clear the root. A component of another actor is
// refused and the old root stays.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent != nullptr && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

const FTransform& AActor::GetActorTransform() const
{
	// The method returns a reference, so the fallback for an actor without a root must outlive the
	// call.
	static const FTransform Identity;
	return RootComponent != nullptr ? RootComponent->GetComponentTransform() : Identity;
}

FVector AActor::GetActorLocation() const
{
	return GetActorTransform().GetLocation();
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FVector AActor::GetActorScale3D() const
{
	return GetActorTransform().GetScale3D();
}

FVector AActor::GetActorForwardVector() const
{
	return GetActorTransform().GetUnitAxis(EAxis::X);
}

FVector AActor::GetActorRightVector() const
{
	return GetActorTransform().GetUnitAxis(EAxis::Y);
}

FVector AActor::GetActorUpVector() const
{
	return GetActorTransform().GetUnitAxis(EAxis::Z);
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
							  ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	// MoveComponent takes an offset, not a destination: an actor at (10, 0, 0) sent to (15, 0, 0)
	// passes (5, 0, 0). The current rotation is passed to keep it.
	return RootComponent->MoveComponent(NewLocation - GetActorLocation(), GetActorRotation(), bSweep, OutSweepHitResult,
										MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	// A zero offset turns the actor in place, and without a sweep there is no hit to report.
	return RootComponent->MoveComponent(FVector::ZeroVector, NewRotation, false, nullptr, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
										 FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	return RootComponent->MoveComponent(NewLocation - GetActorLocation(), NewRotation, bSweep, OutSweepHitResult,
										MOVECOMP_NoFlags, Teleport);
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent != nullptr)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
							   ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform);
	return true;
}

FVector AActor::GetVelocity() const
{
	return RootComponent != nullptr ? RootComponent->ComponentVelocity : FVector::ZeroVector;
}

FVector AActor::GetTargetLocation(AActor* RequestedBy) const
{
	return GetActorLocation();
}

// Callers must be in a world. Outside one the check fails, as there is no fallback manager to
// return.
FTimerManager& AActor::GetWorldTimerManager() const
{
	UWorld* const World = GetWorld();
	check(World != nullptr);
	return World->GetTimerManager();
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

void AActor::SetActorTickInterval(float TickInterval)
{
	PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

// Adds or removes the actor's own tick. Registering does nothing for an actor that cannot tick or
// is already registered, so it may be repeated.
void AActor::RegisterActorTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		PrimaryActorTick.UnRegisterTickFunction();
		return;
	}
	if (PrimaryActorTick.bCanEverTick && !PrimaryActorTick.IsTickFunctionRegistered())
	{
		PrimaryActorTick.Target = this;
		// The starting state is applied before registration, so the function is registered already
		// enabled or disabled. An actor that registers again, as after its level returns, starts
		// from this setting and not from its last state.
		PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled);
		// Looked up once here, so that a frame's Tick tests a flag instead of searching the script
		// class.
		bTickInScript = HasScriptEventOverride(this, NAME_ReceiveTick);
		PrimaryActorTick.RegisterTickFunction(GetLevel());
	}
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
	RegisterActorTickFunctions(bRegister);
	if (bDoComponents && !OwnedComponents.IsEmpty())
	{
		RegisterComponentTickFunctions(bRegister);
	}
}

void AActor::RegisterComponentTickFunctions(bool bRegister)
{
	for (UActorComponent* Component : OwnedComponents)
	{
		// Registering leaves out components that are not in the world. Unregistering includes
		// them, so a component that has already left keeps no tick behind.
		if (Component != nullptr && (Component->IsRegistered() || !bRegister))
		{
			Component->RegisterComponentTickFunctions(bRegister);
		}
	}
}

// Returns the first match in the order the components were added, subclasses included. A null
// class finds nothing.
UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* const Class = ComponentClass.Get();
	if (Class == nullptr)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component != nullptr && Component->IsA(Class))
		{
			return Component;
		}
	}
	return nullptr;
}

// A component must be of the class and carry the tag. A null class gives an empty result rather
// than matching by tag alone.
TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	TArray<UActorComponent*> Result;
	UClass* const Class = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component != nullptr && Class != nullptr && Component->IsA(Class) && Component->ComponentHasTag(Tag))
		{
			Result.Add(Component);
		}
	}
	return Result;
}

// Merges the bounds of the registered primitive components, counting those without collision just
// when bNonColliding is set. If none qualifies, the box stays in its initial, invalid state, which
// callers should test before using its extents.
FBox AActor::GetComponentsBoundingBox(bool bNonColliding, bool bIncludeFromChildActors) const
{
	FBox Box(ForceInit);
	for (UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* const Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive != nullptr && Primitive->IsRegistered() &&
			(bNonColliding || Primitive->GetCollisionEnabled() != ECollisionEnabled::NoCollision))
		{
			Box += Primitive->Bounds.GetBox();
		}
	}
	return Box;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	// A root that is no longer owned must not stay behind, or the transform getters would read a
	// component that has left the actor.
	if (Component == RootComponent)
	{
		RootComponent = nullptr;
	}
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
	ReceiveActorBeginOverlap(OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
	ReceiveActorEndOverlap(OtherActor);
}

// Registers the components that are not yet registered, so it can be called again after some have
// been added. PostRegisterAllComponents follows even when there was nothing to register.
void AActor::RegisterAllComponents()
{
	// Many actors have no components: neither their world nor a copy is needed.
	if (!OwnedComponents.IsEmpty())
	{
		UWorld* const World = GetWorld();
		// Parents before children: a snapshot, as registering may add components.
		TScratchArray<UActorComponent*> Components;
		Components->Append(OwnedComponents);
		for (UActorComponent* Component : *Components)
		{
			// Tested at its turn, as registering an earlier component may already have registered
			// this one.
			if (Component != nullptr && !Component->IsRegistered())
			{
				Component->RegisterComponentWithWorld(World);
			}
		}
	}
	PostRegisterAllComponents();
}

void AActor::UnregisterAllComponents()
{
	TScratchArray<UActorComponent*> Components;
	Components->Append(OwnedComponents);
	for (UActorComponent* Component : *Components)
	{
		if (Component != nullptr)
		{
			Component->UnregisterComponent();
		}
	}
}

// Takes a new actor up to the initialised stage. The tests between the steps are needed because
// component registration, OnConstruction and PreInitializeComponents can run code that destroys
// the actor, and the later steps must not run on it then.
void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator)
{
	Owner = InOwner;
	Instigator = InInstigator;
	if (RootComponent != nullptr)
	{
		// The root is placed before registration, so components enter the world at the spawn
		// position instead of appearing at the origin and moving.
		RootComponent->SetWorldTransform(SpawnTransform);
	}
	RegisterAllComponents();
	if (bActorIsBeingDestroyed)
	{
		return;
	}
	OnConstruction(SpawnTransform);
	if (bActorIsBeingDestroyed)
	{
		return;
	}
	PreInitializeComponents();
	if (bActorIsBeingDestroyed)
	{
		return;
	}
	InitializeComponents();
	PostInitializeComponents();
}

// Activates and initialises registered components once each. The flag set at the end lets a later
// call pass over those already done, and a component that is not registered is left for such a
// call.
void AActor::InitializeComponents()
{
	if (OwnedComponents.IsEmpty())
	{
		return;
	}
	TScratchArray<UActorComponent*> Components;
	Components->Append(OwnedComponents);
	for (UActorComponent* Component : *Components)
	{
		if (Component == nullptr || !Component->IsRegistered() || Component->bHasBeenInitialized)
		{
			continue;
		}
		// Automatic activation comes first, so InitializeComponent already sees the component
		// active.
		if (Component->bAutoActivate && !Component->IsActive())
		{
			Component->Activate(true);
		}
		Component->InitializeComponent();
		Component->bHasBeenInitialized = true;
	}
}

void AActor::PostInitializeComponents()
{
	// From here the world's start-up and streaming code treats the actor as initialised and does
	// not repeat these steps.
	bActorInitialized = true;
}

// Begins play once. The state test stops a second call, including one made from within BeginPlay,
// and an actor that is being destroyed or has no world does not begin.
void AActor::DispatchBeginPlay()
{
	if (ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay || bActorIsBeingDestroyed || GetWorld() == nullptr)
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	// Set before the postponed destruction below, because RouteEndPlay calls EndPlay just for an
	// actor that has begun play.
	ActorHasBegunPlay = EActorBeginPlayState::HasBegunPlay;
	// A Destroy called during BeginPlay left this mark instead of ending play under the running
	// code. The steps it put off are done now, in the same order as in DestroyInItsWorld.
	if (bDestroyAfterBeginPlay)
	{
		bDestroyAfterBeginPlay = false;
		RouteEndPlay(EEndPlayReason::Destroyed);
		FinishDestroy_Internal();
	}
}

// The actor's tick is registered first, then the components begin play, and the script event comes
// last, so scripts find the components already playing. The event is left out if a component
// destroyed the actor.
void AActor::BeginPlay()
{
	// The actor's own tick only: each component's registers as it begins play.
	RegisterActorTickFunctions(true);
	if (!OwnedComponents.IsEmpty())
	{
		BeginPlayOfComponents();
	}
	if (!bActorIsBeingDestroyed)
	{
		ReceiveBeginPlay();
	}
}

void AActor::BeginPlayOfComponents()
{
	TScratchArray<UActorComponent*> Components;
	Components->Append(OwnedComponents);
	for (UActorComponent* Component : *Components)
	{
		// A Destroy in an earlier component's BeginPlay stops the rest from beginning.
		if (bActorIsBeingDestroyed)
		{
			break;
		}
		// A component that is not registered is skipped, since it is not in the world and so must
		// neither tick nor begin play.
		if (Component != nullptr && Component->IsRegistered())
		{
			Component->RegisterComponentTickFunctions(true);
			Component->DispatchBeginPlay();
		}
	}
}

// The tick manager may still reach an actor that has been marked for destruction, for instance by
// its own BeginPlay, so the mark is tested before Tick runs.
void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	if (!bActorIsBeingDestroyed)
	{
		Tick(DeltaTime);
	}
}

void AActor::Tick(float DeltaSeconds)
{
	if (bTickInScript)
	{
		ReceiveTick(DeltaSeconds);
	}
}

// Ends play once and takes the ticks out. EndPlay is called just for an actor that had begun,
// while ticks are unregistered in either case.
void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bHasEndedPlay)
	{
		return;
	}
	// Set before EndPlay, so a Destroy from one of its handlers does not end play a second time.
	bHasEndedPlay = true;
	if (HasActorBegunPlay())
	{
		EndPlay(EndPlayReason);
	}
	RegisterAllActorTickFunctions(false, true);
	// A level leaving its world takes its actors out of play; they begin again when it returns.
	if (EndPlayReason == EEndPlayReason::RemovedFromWorld && !bActorIsBeingDestroyed)
	{
		// Both marks are reset, so DispatchBeginPlay accepts the actor again and a later end of
		// play is routed. An actor destroyed by its own EndPlay keeps them and stays ended.
		bHasEndedPlay = false;
		ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	}
}

// A loaded actor does not pass through SpawnActor, so it enters its level's list here. AddUnique
// covers a level whose list already holds it.
void AActor::PostLoad()
{
	Super::PostLoad();
	if (ULevel* const Level = GetLevel())
	{
		Level->Actors.AddUnique(this);
	}
}

// Listeners hear first, then the script event, then the components, so both can still use
// components that are in play.
void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Most actors have no listeners: an empty list is not walked.
	if (OnEndPlay.GetNumBindings() > 0)
	{
		OnEndPlay.Broadcast(this, EndPlayReason);
	}
	ReceiveEndPlay(EndPlayReason);
	if (OwnedComponents.IsEmpty())
	{
		return;
	}
	TScratchArray<UActorComponent*> Components;
	Components->Append(OwnedComponents);
	for (UActorComponent* Component : *Components)
	{
		// A component whose play never began, such as one added late, gets no EndPlay.
		if (Component != nullptr && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
}

// Returns false just for an actor outside a world. True means destruction has been started or was
// already under way, not that it is complete: during BeginPlay part of it is postponed.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	// What UWorld::DestroyActor does, without asking again for the world just found.
	if (GetWorld() == nullptr)
	{
		return false;
	}
	DestroyInItsWorld();
	return true;
}

void AActor::DestroyInItsWorld()
{
	if (bActorIsBeingDestroyed)
	{
		return;
	}
	// Set before anything is called, so a Destroy from an end-play or destroyed handler returns at
	// the test above.
	bActorIsBeingDestroyed = true;
	if (IsActorBeginningPlay())
	{
		// BeginPlay is on the stack: play ends once it returns.
		bDestroyAfterBeginPlay = true;
	}
	else
	{
		RouteEndPlay(EEndPlayReason::Destroyed);
		FinishDestroy_Internal();
	}
	// The slot is given up even when the rest is postponed, so an actor destroyed in its BeginPlay
	// leaves the level's list at once. The outer is untouched, so the level can still be found.
	if (ULevel* const Level = GetLevel())
	{
		Level->RemoveActorSlot(this);
	}
}

void AActor::Destroyed()
{
	ReceiveDestroyed();
	if (OnDestroyed.GetNumBindings() > 0)
	{
		OnDestroyed.Broadcast(this);
	}
}

// The last stage, after play has ended. The destroyed notice goes out first, while the root and
// the components still exist for its listeners; then the components go, and the actor is marked
// for the garbage collector.
void AActor::FinishDestroy_Internal()
{
	Destroyed();
	if (!OwnedComponents.IsEmpty())
	{
		DestroyComponents();
	}
	RootComponent = nullptr;
	MarkPendingKill();
}

// Works on a copy, since unregistering or the destroyed callback may change the owned list, and
// empties that list at the end.
void AActor::DestroyComponents()
{
	TScratchArray<UActorComponent*> Components;
	Components->Append(OwnedComponents);
	for (UActorComponent* Component : *Components)
	{
		if (Component == nullptr)
		{
			continue;
		}
		// Marked before unregistering, so code run by that call can tell destruction from a
		// component that merely leaves the world.
		Component->bIsBeingDestroyed = true;
		Component->UnregisterComponent();
		Component->OnComponentDestroyed(true);
		Component->MarkPendingKill();
	}
	OwnedComponents.Empty();
}

// The event wrappers from here on keep their name in a static, so it is built at the first call
// and not looked up each time.
void AActor::ReceiveBeginPlay()
{
	static const FName NAME_ReceiveBeginPlay(TEXT("ReceiveBeginPlay"));
	ProcessImplementableEvent<void>(this, NAME_ReceiveBeginPlay);
}

void AActor::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
	static const FName NAME_ReceiveEndPlay(TEXT("ReceiveEndPlay"));
	ProcessImplementableEvent<void, EEndPlayReason::Type>(this, NAME_ReceiveEndPlay, EndPlayReason);
}

void AActor::ReceiveTick(float DeltaSeconds)
{
	ProcessImplementableEvent<void, float>(this, NAME_ReceiveTick, DeltaSeconds);
}

void AActor::ReceiveDestroyed()
{
	static const FName NAME_ReceiveDestroyed(TEXT("ReceiveDestroyed"));
	ProcessImplementableEvent<void>(this, NAME_ReceiveDestroyed);
}

void AActor::ReceiveActorBeginOverlap(AActor* OtherActor)
{
	static const FName NAME_ReceiveActorBeginOverlap(TEXT("ReceiveActorBeginOverlap"));
	ProcessImplementableEvent<void, AActor*>(this, NAME_ReceiveActorBeginOverlap, OtherActor);
}

void AActor::ReceiveActorEndOverlap(AActor* OtherActor)
{
	static const FName NAME_ReceiveActorEndOverlap(TEXT("ReceiveActorEndOverlap"));
	ProcessImplementableEvent<void, AActor*>(this, NAME_ReceiveActorEndOverlap, OtherActor);
}
