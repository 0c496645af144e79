#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"
#include "Templates/SubclassOf.h"

/**
 * Keeps classes and objects loaded on behalf of scripts: whatever is in one
 * of its sets is referenced, so the garbage collector keeps it, until a
 * script stops keeping it or the engine shuts down. The sets survive map
 * changes and hold each member once.
 */
UCLASS()
class WRENHOLLOW_API UHV_AssetToolsSubsystem : public UEngineSubsystem
{
	DECLARE_UCLASS(UHV_AssetToolsSubsystem, UEngineSubsystem)
public:
	UFUNCTION(BlueprintCallable)
	void KeepClassLoaded(TSubclassOf<UObject> ClassToKeepLoaded);

	UFUNCTION(BlueprintCallable)
	void KeepObjectLoaded(UObject* ObjectToKeepLoaded);

	UFUNCTION(BlueprintCallable)
	void StopKeepingClassLoaded(TSubclassOf<UObject> ClassToStopKeepingLoaded);

	UFUNCTION(BlueprintCallable)
	void StopKeepingObjectLoaded(UObject* ObjectToStopKeepingLoaded);

	/** Empties both sets: classes first, then objects. */
	void Deinitialize() override;

	UPROPERTY()
	TSet<UObject*> KeepLoadedObjectList;

	UPROPERTY()
	TSet<UObject*> KeepLoadedClassList;
};
