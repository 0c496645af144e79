#include "Engine/GameEngine.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameEngine, Log, All);

IMPLEMENT_UCLASS(UGameEngine, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("GameInstance"), &UGameEngine::GameInstance);
}

void UGameEngine::Start()
{
	if (GameInstance != nullptr)
	{
		return;
	}
	UClass* InstanceClass = UGameInstance::StaticClass();
	FString ClassPath;
	if (GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameInstanceClass"), ClassPath,
						   GEngineIni) &&
		!ClassPath.IsEmpty())
	{
		UClass* const Configured = LoadObject<UClass>(nullptr, *ClassPath);
		if (Configured != nullptr && Configured->IsChildOf(UGameInstance::StaticClass()))
		{
			InstanceClass = Configured;
		}
		else
		{
			UE_LOG(LogGameEngine, Warning, TEXT("GameInstanceClass '%s' was not found; using GameInstance."),
				   *ClassPath);
		}
	}
	GameInstance = NewObject<UGameInstance>(this, InstanceClass);
	GameInstance->InitializeStandalone();
	GameInstance->Init();
	GameInstance->StartGameInstance();
}

void UGameEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	for (FWorldContext* Context : GetWorldContexts())
	{
		UWorld* World = Context->World();
		if (World != nullptr && World->bShouldTick)
		{
			World->Tick(LEVELTICK_All, DeltaSeconds);
		}
	}
	Super::Tick(DeltaSeconds, bIdleMode);
}

void UGameEngine::PreExit()
{
	if (GameInstance != nullptr)
	{
		GameInstance->Shutdown();
		GameInstance = nullptr;
	}
	Super::PreExit();
}
