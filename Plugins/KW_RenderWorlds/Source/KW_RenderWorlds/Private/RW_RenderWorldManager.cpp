/*
 * Registers the abstract manager actor and turns on its ticking. SetWorldTickEnable acts on the
 * whole world holding the actor, so disabling it also stops the manager's own Tick; re-enabling
 * must therefore come from code that does not depend on that tick.
 */
#include "RW_RenderWorldManager.h"

#include "Engine/World.h"
#include "RW_GameModeBase.h"

IMPLEMENT_UCLASS(ARW_RenderWorldManager, "/Script/KW_RenderWorlds")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("SetWorldTickEnable"), &ARW_RenderWorldManager::SetWorldTickEnable, FUNC_BlueprintCallable,
					 {TEXT("Enable")});
	Builder.Property(TEXT("GameModeRef"), &ARW_RenderWorldManager::GameModeRef,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

ARW_RenderWorldManager::ARW_RenderWorldManager()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ARW_RenderWorldManager::SetWorldTickEnable(bool Enable)
{
	if (UWorld* const World = GetWorld())
	{
		World->SetShouldTick(Enable);
	}
}

void ARW_RenderWorldManager::BeginPlay()
{
	Super::BeginPlay();
}

void ARW_RenderWorldManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
