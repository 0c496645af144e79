/*
 * Records what actors, components, tick functions and a camera manager go through as strings in
 * one shared array, which a test can compare with the list built by Steps. Lifecycle overrides go
 * through Note, which prefixes the step with its source, while ticks of the actor and component
 * only update counters and run a one-shot hook. The array outlives each test, so it has to be
 * emptied between them. Whether an override notes its step before or after calling Super decides
 * the recorded order.
 */
#include "FrameworkTestTypes.h"

TArray<FString>& Journal()
{
	// Built on the first call and handed out by reference, so every recorder appends to the same
	// array.
	static TArray<FString> Recorded;
	return Recorded;
}

TArray<FString> Steps(std::initializer_list<const TCHAR*> Names)
{
	TArray<FString> Result;
	for (const TCHAR* Name : Names)
	{
		Result.Add(Name);
	}
	return Result;
}

namespace
{
void Note(const TCHAR* Who, const FString& Step)
{
	// "Component" and "OnRegister" become "Component.OnRegister"; expected lists must spell steps
	// exactly this way.
	Journal().Add(FString(Who) + TEXT(".") + Step);
}

const TCHAR* ReasonName(EEndPlayReason::Type Reason)
{
	switch (Reason)
	{
		case EEndPlayReason::Destroyed:
			return TEXT("Destroyed");
		case EEndPlayReason::LevelTransition:
			return TEXT("LevelTransition");
		case EEndPlayReason::EndPlayInEditor:
			return TEXT("EndPlayInEditor");
		case EEndPlayReason::RemovedFromWorld:
			return TEXT("RemovedFromWorld");
		case EEndPlayReason::Quit:
			return TEXT("Quit");
	}
	// Reached only by a value outside the cases above, so an unknown reason shows up in the
	// journal as "EndPlay(?)".
	return TEXT("?");
}
} // namespace

IMPLEMENT_UCLASS(URecordingComponent, "/Script/EngineTests") {}

URecordingComponent::URecordingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = true;
}

void URecordingComponent::OnRegister()
{
	Super::OnRegister();
	Note(TEXT("Component"), TEXT("OnRegister"));
}

void URecordingComponent::OnComponentCreated()
{
	Super::OnComponentCreated();
	Note(TEXT("Component"), TEXT("OnComponentCreated"));
}

void URecordingComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	Note(TEXT("Component"), TEXT("Activate"));
}

void URecordingComponent::BeginPlay()
{
	Super::BeginPlay();
	Note(TEXT("Component"), TEXT("BeginPlay"));
}

void URecordingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	++Ticks;
	LastDelta = DeltaTime;
	if (OnNextTick)
	{
		// The hook is moved out and the member cleared before the call, so a hook may set
		// OnNextTick again for a later tick without overwriting the function that is running.
		TFunction<void()> Hook = MoveTemp(OnNextTick);
		OnNextTick = nullptr;
		Hook();
	}
}

void URecordingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	Note(TEXT("Component"), FString(TEXT("EndPlay(")) + ReasonName(EndPlayReason) + TEXT(")"));
}

void URecordingComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	Super::OnComponentDestroyed(bDestroyingHierarchy);
	Note(TEXT("Component"), TEXT("OnComponentDestroyed"));
}

IMPLEMENT_UCLASS(ARecordingActor, "/Script/EngineTests")
{
	// BindUFunction in OnConstruction finds the handlers by these names, so the strings must stay
	// the same in both places.
	Builder.Function(TEXT("HandleEndPlay"), &ARecordingActor::HandleEndPlay, FUNC_None,
					 {TEXT("Actor"), TEXT("EndPlayReason")});
	Builder.Function(TEXT("HandleDestroyed"), &ARecordingActor::HandleDestroyed, FUNC_None, {TEXT("Actor")});
	Builder.Function(TEXT("CountTimer"), &ARecordingActor::CountTimer);
	Builder.Property(TEXT("Recorder"), &ARecordingActor::Recorder);
}

ARecordingActor::ARecordingActor()
{
	PrimaryActorTick.bCanEverTick = true;
	Recorder = CreateDefaultSubobject<URecordingComponent>(FName(TEXT("Recorder")));
	RootComponent = Recorder;
}

void ARecordingActor::OnConstruction(const FTransform& Transform)
{
	Note(TEXT("Actor"), TEXT("OnConstruction"));
	FScriptDelegate EndPlayHandler;
	EndPlayHandler.BindUFunction(this, FName(TEXT("HandleEndPlay")));
	OnEndPlay.Add(EndPlayHandler);
	FScriptDelegate DestroyedHandler;
	DestroyedHandler.BindUFunction(this, FName(TEXT("HandleDestroyed")));
	OnDestroyed.Add(DestroyedHandler);
}

void ARecordingActor::PreInitializeComponents()
{
	Note(TEXT("Actor"), TEXT("PreInitializeComponents"));
	// The flag is static because this step runs during spawning, before a test holds a pointer to
	// the actor. It affects every later ARecordingActor until reset.
	if (bDestroyInPreInitialize)
	{
		Destroy();
	}
}

void ARecordingActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Note(TEXT("Actor"), TEXT("PostInitializeComponents"));
}

void ARecordingActor::BeginPlay()
{
	Note(TEXT("Actor"), TEXT("BeginPlay"));
	if (bDestroyInBeginPlay)
	{
		Destroy();
		// Noted once Destroy has returned but before Super::BeginPlay, so the journal separates
		// steps run inside Destroy from those that follow.
		Note(TEXT("Actor"), TEXT("BeginPlay returns"));
	}
	Super::BeginPlay();
}

void ARecordingActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++Ticks;
	LastDelta = DeltaSeconds;
	if (OnNextTick)
	{
		TFunction<void()> Hook = MoveTemp(OnNextTick);
		OnNextTick = nullptr;
		Hook();
	}
}

void ARecordingActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Noted ahead of Super, which fires the OnEndPlay broadcast, so this entry precedes the one
	// from HandleEndPlay.
	Note(TEXT("Actor"), FString(TEXT("EndPlay(")) + ReasonName(EndPlayReason) + TEXT(")"));
	Super::EndPlay(EndPlayReason);
}

void ARecordingActor::Destroyed()
{
	Note(TEXT("Actor"), TEXT("Destroyed"));
	Super::Destroyed();
}

void ARecordingActor::HandleEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason)
{
	Note(TEXT("Actor"), TEXT("OnEndPlay broadcast"));
}

void ARecordingActor::HandleDestroyed(AActor* Actor)
{
	Note(TEXT("Actor"), TEXT("OnDestroyed broadcast"));
}

void ARecordingActor::CountTimer()
{
	++TimerCalls;
}

void FRecordingTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
										 const FGraphEventRef& MyCompletionGraphEvent)
{
	++Runs;
	LastDelta = DeltaTime;
	// Added without a prefix and before OnTick, so anything the callback records comes after this
	// run's name. Unlike OnNextTick, OnTick stays set and is called on every run.
	Journal().Add(Name);
	if (OnTick)
	{
		OnTick();
	}
}

IMPLEMENT_UCLASS(ARecordingCameraManager, "/Script/EngineTests") {}

void ARecordingCameraManager::UpdateCamera(float DeltaTime)
{
	Super::UpdateCamera(DeltaTime);
	++Updates;
	Journal().Add(TEXT("Camera"));
}
