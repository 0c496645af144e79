#include "Engine/GameInstance.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(UGameInstance, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Game"));
}

void UGameInstance::Init()
{
	SubsystemCollection.Initialize(this);
}

void UGameInstance::Shutdown()
{
	SubsystemCollection.Deinitialize();
}
