#include "Engine/GameEngine.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(UGameEngine, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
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
