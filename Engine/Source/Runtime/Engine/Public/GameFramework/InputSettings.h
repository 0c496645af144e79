// The project's input mappings: every named action and axis with the keys
// bound to it, read from [/Script/Engine.InputSettings] of the input
// configuration into the class default object, which GetInputSettings
// hands out for editing. Each player input copies the mappings and builds
// its key maps from the copies; ForceRebuildKeymaps makes every player input
// copy them again.
//
// Models: UInputSettings of the engine with the studio's two append
// functions, which add a mapping plainly (no test for an equal one, no
// rebuild). Leaves out: axis properties, console keys, the touch interface
// and saving the mappings back to the configuration.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/Object.h"

UCLASS(Config = Input, DefaultConfig)
class ENGINE_API UInputSettings : public UObject
{
	DECLARE_UCLASS(UInputSettings, UObject)
public:
	/** The mutable default object that holds the project's mappings. */
	UFUNCTION(BlueprintPure)
	static UInputSettings* GetInputSettings();

	/** Adds KeyMapping unless an equal one (name, key and the four flags) is present. */
	UFUNCTION(BlueprintCallable)
	void AddActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);

	/** Every mapping named InActionName, in their order; OutMappings is emptied first. */
	UFUNCTION(BlueprintPure)
	void GetActionMappingByName(const FName InActionName, TArray<FInputActionKeyMapping>& OutMappings) const;

	/** Removes every mapping equal to KeyMapping in name, key and the four flags. */
	UFUNCTION(BlueprintCallable)
	void RemoveActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);

	/** Adds KeyMapping unless an equal one (name, key and scale) is present. */
	UFUNCTION(BlueprintCallable)
	void AddAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);

	/** Every mapping named InAxisName, in their order; OutMappings is emptied first. */
	UFUNCTION(BlueprintPure)
	void GetAxisMappingByName(const FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const;

	/** Removes every mapping with KeyMapping's axis name and key, whatever its scale. */
	UFUNCTION(BlueprintCallable)
	void RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);

	/** Every player input copies the mappings again and rebuilds its key maps. */
	UFUNCTION(BlueprintCallable)
	void ForceRebuildKeymaps();

	/** Appends a copy of KeyMapping, even when an equal one is present; no rebuild. */
	void AppendActionMapping(const FInputActionKeyMapping& KeyMapping);

	/** Appends a copy of KeyMapping, even when an equal one is present; no rebuild. */
	void AppendAxisMapping(const FInputAxisKeyMapping& KeyMapping);

	UPROPERTY(Config, EditAnywhere)
	TArray<FInputActionKeyMapping> ActionMappings;

	UPROPERTY(Config, EditAnywhere)
	TArray<FInputAxisKeyMapping> AxisMappings;
};
