#include "Engine/World.h"

#include "UObject/UObjectGlobals.h"

IMPLEMENT_UCLASS(UWorld, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, const FName& Name)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), Name);
	if (World != nullptr)
	{
		World->WorldType = InWorldType;
	}
	return World;
}

void UWorld::InitializeSubsystems()
{
	SubsystemCollection.Initialize(this);
}

void UWorld::CleanupWorld()
{
	SubsystemCollection.Deinitialize();
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	// Clocks advance first: real time always, game time only while unpaused and
	// scaled by the dilation.
	RealTimeSeconds += DeltaSeconds;
	DeltaTimeSeconds = bPaused ? 0.0f : DeltaSeconds * TimeDilation;
	TimeSeconds += DeltaTimeSeconds;

	ProcessAsyncTraceResults();
}
