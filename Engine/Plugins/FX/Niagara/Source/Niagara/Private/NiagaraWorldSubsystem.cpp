/*
 * Ties the Niagara manager's lifetime to its world: created on Initialize, destroyed on
 * Deinitialize.
 */
#include "NiagaraWorldSubsystem.h"

#include "NiagaraWorldManager.h"

IMPLEMENT_UCLASS(UNiagaraWorldSubsystem, "/Script/Niagara") {}

UNiagaraWorldSubsystem::UNiagaraWorldSubsystem() = default;

// Defaulted here, where the manager's type is complete, as deleting it requires.
UNiagaraWorldSubsystem::~UNiagaraWorldSubsystem() = default;

void UNiagaraWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	WorldManager = std::make_unique<FNiagaraWorldManager>(GetWorld());
}

void UNiagaraWorldSubsystem::Deinitialize()
{
	WorldManager.reset();
}
