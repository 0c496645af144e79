#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UKW_DefaultInputBindings;

/**
 * Input-binding overrides: the player's rebindings of named actions and axes,
 * kept in the system save as overrides of Defaults and written into the
 * engine's input settings, from which every player input builds its key maps.
 *
 * The effective bindings of a name are its override's when the system save
 * has one, else its defaults', else none. An override replaces the defaults
 * slot by slot: applying writes exactly as many mappings as the defaults
 * have, taking each slot from the override when it has that slot.
 *
 * Rebinding a key that another slot already uses swaps the two: every slot of
 * every default action and axis holding the new key receives the slot's old
 * key (an axis slot then gets scale 1 in slots 0 to 4 and -1 from slot 5 on),
 * before the change itself. Each setter call, the nested ones of that swap
 * included, writes the system save ("SystemSave_0", user 0) at once.
 *
 * Every function does nothing (getters: an empty array) without a world
 * context object or defaults. Without an active system save the getters,
 * the apply and the revert see no overrides, and the setters do nothing. A
 * setter ignores a negative BindingIndex; the action setter also ignores one
 * past the end of the bindings (the end itself appends), while the axis
 * setter fills the slots up to it. An ignored call changes nothing and writes
 * nothing. A name with neither defaults nor an override starts from no
 * bindings. Game thread only.
 */
UCLASS()
class KW_SAVEUTILS_API UKW_SaveSystem_FunctionLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_SaveSystem_FunctionLibrary, UBlueprintFunctionLibrary)
public:
	/** Rewrites the input settings of every default name from the overrides and defaults, then rebuilds. */
	UFUNCTION(BlueprintCallable)
	static void ApplyOverriddenInputBindings(UObject* WorldContextObject, UKW_DefaultInputBindings* Defaults);

	/** Resets to the defaults: the input settings of every default name, no overrides, the save written. */
	UFUNCTION(BlueprintCallable)
	static void RevertToOverriddenInputBindings(UObject* WorldContextObject, UKW_DefaultInputBindings* Defaults);

	/** A copy of the effective bindings of the action. */
	UFUNCTION(BlueprintCallable)
	static TArray<FInputActionKeyMapping> GetBindingsForAction(UObject* WorldContextObject, FName Action,
															   UKW_DefaultInputBindings* Defaults);

	/** A copy of the effective bindings of the axis. */
	UFUNCTION(BlueprintCallable)
	static TArray<FInputAxisKeyMapping> GetBindingsForAxis(UObject* WorldContextObject, FName Action,
														   UKW_DefaultInputBindings* Defaults);

	/** Binds Key (without modifier flags) to slot BindingIndex of the action, or appends it at the end. */
	UFUNCTION(BlueprintCallable)
	static void SetInputActionBinding(UObject* WorldContextObject, FName Action, FKey Key, int32 BindingIndex,
									  bool bSkipConflictResolution, UKW_DefaultInputBindings* Defaults);

	/** Binds Key with Scale to slot BindingIndex of the axis, filling slots up to it with unbound ones. */
	UFUNCTION(BlueprintCallable)
	static void SetInputAxisBinding(UObject* WorldContextObject, FName Action, FKey Key, int32 BindingIndex,
									float Scale, bool bSkipConflictResolution, UKW_DefaultInputBindings* Defaults);
};
