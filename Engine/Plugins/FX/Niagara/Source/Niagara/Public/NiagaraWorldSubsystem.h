// Ties a Niagara world manager to the life of its world: made when the
// world's subsystems start, dropped when the world is cleaned up.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

#include <memory>

class FNiagaraWorldManager;

UCLASS()
class NIAGARA_API UNiagaraWorldSubsystem : public UWorldSubsystem
{
	DECLARE_UCLASS(UNiagaraWorldSubsystem, UWorldSubsystem)
public:
	/** The world's manager; null before Initialize and after Deinitialize. */
	FNiagaraWorldManager* GetWorldManager() const { return WorldManager.get(); }

	UNiagaraWorldSubsystem();
	~UNiagaraWorldSubsystem() override;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

private:
	std::unique_ptr<FNiagaraWorldManager> WorldManager;
};
