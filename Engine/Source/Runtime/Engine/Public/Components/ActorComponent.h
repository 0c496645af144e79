// The base of every component: a piece of an actor with its own lifecycle,
// activation and tick. Order of a component's life: OnRegister (again on each
// re-registration), OnComponentCreated (once), Activate(true) when
// bAutoActivate, BeginPlay, EndPlay, OnComponentDestroyed. Left out:
// replication, editor construction scripts and parallel ticking.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "UObject/Object.h"

class AActor;
class UAssetUserData;
class UWorld;

UCLASS(Abstract, BlueprintType)
class ENGINE_API UActorComponent : public UObject, public IInterface_AssetUserData
{
	DECLARE_UCLASS(UActorComponent, UObject)
public:
	/** The actor owning the component (its outer actor); null for one made outside an actor. */
	UFUNCTION(BlueprintCallable)
	AActor* GetOwner() const { return OwnerPrivate; }

	UFUNCTION(BlueprintCallable)
	bool ComponentHasTag(FName Tag) const;

	UFUNCTION(BlueprintCallable)
	bool IsActive() const { return bIsActive; }

	/** Activates the component; with bReset also when it is active already. */
	UFUNCTION(BlueprintCallable)
	virtual void Activate(bool bReset = false);

	UFUNCTION(BlueprintCallable)
	virtual void Deactivate();

	UFUNCTION(BlueprintCallable)
	virtual void SetActive(bool bNewActive, bool bReset = false);

	UFUNCTION(BlueprintCallable)
	void SetComponentTickEnabled(bool bEnabled);

	UFUNCTION(BlueprintCallable)
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

	UFUNCTION(BlueprintCallable)
	void SetComponentTickInterval(float TickInterval);

	UFUNCTION(BlueprintCallable)
	float GetComponentTickInterval() const { return PrimaryComponentTick.TickInterval; }

	/** Ends play if it began, unregisters and marks the component for destruction. */
	UFUNCTION(BlueprintCallable)
	virtual void DestroyComponent(bool bPromoteChildren = false);

	UActorComponent();

	/** Registers the component with its owner's world: OnRegister, and the later steps the owner has reached. */
	void RegisterComponent();
	/** Registers with a given world (null does nothing). */
	void RegisterComponentWithWorld(UWorld* InWorld);
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	bool HasBeenCreated() const { return bHasBeenCreated; }
	bool HasBegunPlay() const { return bHasBegunPlay; }
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	/** Registers or unregisters the component's tick function with its world. */
	virtual void RegisterComponentTickFunctions(bool bRegister);

	/** Runs BeginPlay when the component is registered and has not begun. */
	void DispatchBeginPlay();

	UWorld* GetWorld() const override;

	/** Whether the component's geometry may shape navigation (the navigation mesh reads it). */
	void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
	bool CanEverAffectNavigation() const { return bCanEverAffectNavigation; }

	/** Rebuilds the physics state (stand-in: counts the calls). */
	void RecreatePhysicsState() { ++PhysicsStateRecreations; }
	int32 GetPhysicsStateRecreations() const { return PhysicsStateRecreations; }

	/** Whether the component is allowed to change data at run time (see USceneComponent). */
	virtual bool AreDynamicDataChangesAllowed() const { return true; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> ComponentTags;

	UPROPERTY(EditAnywhere)
	bool bAutoActivate = false;

	/** Whether the component ticks in editor worlds; kept for content, editor worlds do not run here. */
	UPROPERTY()
	bool bTickInEditor = false;

	UPROPERTY(EditDefaultsOnly)
	FActorComponentTickFunction PrimaryComponentTick;

	UPROPERTY(EditAnywhere, Instanced)
	TArray<UAssetUserData*> AssetUserData;

	// Hooks of the lifecycle, in the order they run.
	virtual void OnRegister();
	virtual void OnComponentCreated();
	virtual void InitializeComponent() {}
	virtual void BeginPlay();
	/** Defined here: a subclass calling it from its own tick, every frame, gets the script test inline. */
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
	{
		if (bTickInScript)
		{
			ReceiveTick(DeltaTime);
		}
	}
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void OnUnregister() {}
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);

	void PostInitProperties() override;
	void BeginDestroy() override;

	// IInterface_AssetUserData
	void AddAssetUserData(UAssetUserData* InUserData) override;
	UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	const TArray<UAssetUserData*>* GetAssetUserDataArray() const override { return &AssetUserData; }

	/** Script events. */
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveBeginPlay();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(float DeltaSeconds);

private:
	friend class AActor;

	AActor* OwnerPrivate = nullptr;
	UWorld* WorldPrivate = nullptr;
	bool bRegistered = false;
	bool bHasBeenCreated = false;
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;
	bool bIsActive = false;
	/** Decided when the tick registers: whether a script override of ReceiveTick exists. */
	bool bTickInScript = false;
	bool bCanEverAffectNavigation = true;
	int32 PhysicsStateRecreations = 0;
};
