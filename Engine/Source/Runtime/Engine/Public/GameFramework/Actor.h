// AActor: an object placed in a world's level, made of components.
//
// Life of an actor spawned by UWorld::SpawnActor: components register
// (OnRegister, OnComponentCreated), OnConstruction, PreInitializeComponents
// (a Destroy here means it never begins play), components initialise and
// auto-activate, PostInitializeComponents, then BeginPlay if the world has
// begun play (else when it does). BeginPlay registers the tick functions and
// begins the components. Destroy ends play with reason Destroyed: OnEndPlay
// is broadcast, then each component's EndPlay; then OnDestroyed is broadcast,
// then each component's OnComponentDestroyed. A Destroy during BeginPlay ends
// play right after BeginPlay returns. Left out: replication, child actors,
// input on actors, damage.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class APawn;
class ULevel;
class UPrimitiveComponent;
class USceneComponent;
class UWorld;
class FTimerManager;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndPlaySignature, AActor*, Actor, EEndPlayReason::Type,
											 EndPlayReason);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	DECLARE_UCLASS(AActor, UObject)
public:
	/** Ends play and marks the actor (and its components) for destruction; true when it is being destroyed. */
	UFUNCTION(BlueprintCallable)
	virtual bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);

	UFUNCTION(BlueprintCallable)
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	UFUNCTION(BlueprintCallable)
	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);

	/** Location, rotation and scale of the root; zero (unit scale) without one. */
	UFUNCTION(BlueprintCallable)
	FVector GetActorLocation() const;
	UFUNCTION(BlueprintCallable)
	FRotator GetActorRotation() const;
	UFUNCTION(BlueprintCallable)
	FVector GetActorScale3D() const;
	UFUNCTION(BlueprintCallable)
	FVector GetActorForwardVector() const;
	UFUNCTION(BlueprintCallable)
	FVector GetActorRightVector() const;
	UFUNCTION(BlueprintCallable)
	FVector GetActorUpVector() const;
	const FTransform& GetActorTransform() const;

	/** Moves the root; false without one. Sweeps are the collision world's (this move does not sweep). */
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
									 FHitResult* OutSweepHitResult = nullptr,
									 ETeleportType Teleport = ETeleportType::None);
	UFUNCTION(BlueprintCallable)
	void SetActorScale3D(FVector NewScale3D);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						   ETeleportType Teleport = ETeleportType::None);

	/** The root component's velocity; zero without one. */
	UFUNCTION(BlueprintCallable)
	virtual FVector GetVelocity() const;

	/** Where others aim at this actor; the actor's location by default. */
	virtual FVector GetTargetLocation(AActor* RequestedBy = nullptr) const;

	UFUNCTION(BlueprintCallable)
	AActor* GetOwner() const { return Owner; }
	UFUNCTION(BlueprintCallable)
	virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

	/** The level the actor lives in (its outer). */
	ULevel* GetLevel() const;

	UFUNCTION(BlueprintCallable)
	bool ActorHasTag(FName Tag) const { return Tag != NAME_None && Tags.Contains(Tag); }

	UFUNCTION(BlueprintCallable)
	bool IsHidden() const { return bHidden; }
	UFUNCTION(BlueprintCallable)
	virtual void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }

	/** The timer manager of the actor's world. */
	FTimerManager& GetWorldTimerManager() const;

	// Ticking.
	UFUNCTION(BlueprintCallable)
	void SetActorTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable)
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
	UFUNCTION(BlueprintCallable)
	void SetActorTickInterval(float TickInterval);
	UFUNCTION(BlueprintCallable)
	float GetActorTickInterval() const { return PrimaryActorTick.TickInterval; }
	/** Registers (or removes) the actor's own tick function. */
	virtual void RegisterActorTickFunctions(bool bRegister);
	/** The actor's tick and, with bDoComponents, every component's. */
	void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);
	/** Whether the actor ticks in a viewports-only frame. */
	virtual bool ShouldTickIfViewportsOnly() const { return false; }

	// Components.
	/** Every component the actor owns, in the order they were made. */
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	template <class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component != nullptr && Component->IsA(T::StaticClass()))
			{
				OutComponents.Add(static_cast<T*>(Component));
			}
		}
	}
	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	UFUNCTION(BlueprintCallable)
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
	{
		return FindComponentByClass(ComponentClass);
	}
	UFUNCTION(BlueprintCallable)
	TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
	/** The union of the registered primitive components' bounds; those without collision only with bNonColliding. */
	virtual FBox GetComponentsBoundingBox(bool bNonColliding = false, bool bIncludeFromChildActors = false) const;

	/** Called by components made with this actor as outer. */
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	// Overlap notifications; the collision world calls them and they raise the script events.
	virtual void NotifyActorBeginOverlap(AActor* OtherActor);
	virtual void NotifyActorEndOverlap(AActor* OtherActor);

	// Lifecycle, driven by the world.
	/** Registers every owned component with the actor's world, then PostRegisterAllComponents. */
	virtual void RegisterAllComponents();
	/** After RegisterAllComponents has registered the components. */
	virtual void PostRegisterAllComponents() {}
	virtual void UnregisterAllComponents();
	/** The spawn steps after construction; Transform places the root. */
	void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator);
	virtual void OnConstruction(const FTransform& Transform) {}
	virtual void PreInitializeComponents() {}
	virtual void InitializeComponents();
	virtual void PostInitializeComponents();
	/** An actor loaded with its level joins the level's actor list, in load order. */
	void PostLoad() override;
	bool IsActorInitialized() const { return bActorInitialized; }
	/** Begins play unless it already has or is being destroyed. */
	void DispatchBeginPlay();
	UFUNCTION(BlueprintCallable)
	bool HasActorBegunPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::HasBegunPlay; }
	bool IsActorBeginningPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay; }
	/** Ends play once with the reason: EndPlay, then the components leave the world. */
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	/** The frame's tick: Tick unless the actor is going away. */
	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);

	AActor();

	UWorld* GetWorld() const override;
	void PostInitProperties() override;
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> Tags;

	UPROPERTY(EditDefaultsOnly)
	FActorTickFunction PrimaryActorTick;

	UPROPERTY(EditAnywhere)
	bool bHidden = false;

	UPROPERTY()
	bool bCanBeInCluster = true;

	/** Overlaps found while a level streams in raise events (stand-in: only remembered). */
	UPROPERTY(EditAnywhere)
	bool bGenerateOverlapEventsDuringLevelStreaming = false;

	UPROPERTY(BlueprintReadWrite)
	APawn* Instigator = nullptr;

	UPROPERTY(BlueprintAssignable)
	FActorEndPlaySignature OnEndPlay;

	UPROPERTY(BlueprintAssignable)
	FActorDestroyedSignature OnDestroyed;

protected:
	virtual void BeginPlay();
	virtual void Tick(float DeltaSeconds);
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	/** After OnDestroyed and before the components go. */
	virtual void Destroyed();

	/** Script events. */
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveBeginPlay();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(float DeltaSeconds);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveDestroyed();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveActorBeginOverlap(AActor* OtherActor);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveActorEndOverlap(AActor* OtherActor);

	UPROPERTY(BlueprintReadOnly)
	USceneComponent* RootComponent = nullptr;

	UPROPERTY()
	AActor* Owner = nullptr;

private:
	friend class UWorld;
	friend class ULevel;

	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	/** Destroy of an actor whose world was found: ends play (or has BeginPlay end it), then empties its level slot. */
	void DestroyInItsWorld();
	/** The destroy steps after end of play: OnDestroyed, then the components go. */
	void FinishDestroy_Internal();
	/** Each component is unregistered, told it is destroyed and marked; the actor then owns none. */
	void DestroyComponents();
	/** Each registered component's tick functions (every component's, to remove them). */
	void RegisterComponentTickFunctions(bool bRegister);
	/** Registers each registered component's tick and begins its play, until the actor is destroyed. */
	void BeginPlayOfComponents();

	TArray<UActorComponent*> OwnedComponents;
	EActorBeginPlayState ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorInitialized = false;
	bool bActorIsBeingDestroyed = false;
	bool bHasEndedPlay = false;
	/** Destroy was called during BeginPlay; play ends once BeginPlay returns. */
	bool bDestroyAfterBeginPlay = false;
	/** Decided when the tick registers: whether a script override of ReceiveTick exists. */
	bool bTickInScript = false;
	/** Where the actor sits in its level's Actors (kept by the level; checked before use). */
	int32 LevelSlot = INDEX_NONE;
};
