// Test doubles of the world tests: an actor and a component that record
// their lifecycle steps into one shared journal, and a tick function that
// records its runs.
#pragma once

#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"

#include <initializer_list>

/** The steps recorded by every test double, in order; cleared by each test. */
TArray<FString>& Journal();

/** The journal a test expects: these steps, in order. */
TArray<FString> Steps(std::initializer_list<const TCHAR*> Names);

UCLASS()
class URecordingComponent : public USceneComponent
{
	DECLARE_UCLASS(URecordingComponent, USceneComponent)
public:
	URecordingComponent();

	void OnRegister() override;
	void OnComponentCreated() override;
	void Activate(bool bReset) override;
	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

	/** Called from this component's tick, once, then cleared. */
	TFunction<void()> OnNextTick;
	int32 Ticks = 0;
	float LastDelta = 0.0f;
};

UCLASS()
class ARecordingActor : public AActor
{
	DECLARE_UCLASS(ARecordingActor, AActor)
public:
	ARecordingActor();

	void OnConstruction(const FTransform& Transform) override;
	void PreInitializeComponents() override;
	void PostInitializeComponents() override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Destroyed() override;

	UFUNCTION()
	void HandleEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason);
	UFUNCTION()
	void HandleDestroyed(AActor* Actor);
	UFUNCTION()
	void CountTimer();

	UPROPERTY()
	URecordingComponent* Recorder = nullptr;

	/** Static hooks a test sets to act at a lifecycle step. */
	static inline bool bDestroyInPreInitialize = false;
	static inline bool bDestroyInBeginPlay = false;

	TFunction<void()> OnNextTick;
	int32 Ticks = 0;
	int32 TimerCalls = 0;
	float LastDelta = 0.0f;
};

/** A camera manager that records each update into the journal. */
UCLASS()
class ARecordingCameraManager : public APlayerCameraManager
{
	DECLARE_UCLASS(ARecordingCameraManager, APlayerCameraManager)
public:
	void UpdateCamera(float DeltaTime) override;

	int32 Updates = 0;
};

/** A tick function outside any actor, recording its runs under Name. */
struct FRecordingTickFunction : public FTickFunction
{
	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;
	FString DiagnosticMessage() override { return Name; }

	FString Name;
	TFunction<void()> OnTick;
	int32 Runs = 0;
	float LastDelta = 0.0f;
};
