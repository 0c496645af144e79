/*
 * Keeps three places in step: the default bindings asset, the overrides in the system save and the
 * engine's input settings. Getters read the save and the defaults, not the settings. Apply and
 * revert rewrite the settings for the names in the defaults. A setter first swaps conflicting keys
 * through nested setter calls, then ReplaceOverride changes the one override in the settings and
 * the save and writes the file. FActionBindings and FAxisBindings supply the calls that differ, so
 * the templates hold the shared steps once.
 */
#include "KW_SaveSystem_FunctionLibrary.h"

#include "Engine/GameInstance.h"
#include "GameFramework/InputSettings.h"
#include "KW_DefaultInputBindings.h"
#include "KW_SaveSubsystem.h"
#include "KW_SystemSaveGame.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UKW_SaveSystem_FunctionLibrary, "/Script/KW_SaveUtils")
{
	// The names in braces follow the order of the C++ parameters, so a change to a signature needs
	// the same change here.
	Builder.Function(TEXT("ApplyOverriddenInputBindings"),
					 &UKW_SaveSystem_FunctionLibrary::ApplyOverriddenInputBindings, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Defaults")});
	Builder.Function(TEXT("RevertToOverriddenInputBindings"),
					 &UKW_SaveSystem_FunctionLibrary::RevertToOverriddenInputBindings, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Defaults")});
	Builder.Function(TEXT("GetBindingsForAction"), &UKW_SaveSystem_FunctionLibrary::GetBindingsForAction,
					 FUNC_BlueprintCallable, {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Defaults")});
	Builder.Function(TEXT("GetBindingsForAxis"), &UKW_SaveSystem_FunctionLibrary::GetBindingsForAxis,
					 FUNC_BlueprintCallable, {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Defaults")});
	Builder.Function(TEXT("SetInputActionBinding"), &UKW_SaveSystem_FunctionLibrary::SetInputActionBinding,
					 FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Key"), TEXT("BindingIndex"),
					  TEXT("bSkipConflictResolution"), TEXT("Defaults")});
	Builder.Function(TEXT("SetInputAxisBinding"), &UKW_SaveSystem_FunctionLibrary::SetInputAxisBinding,
					 FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Key"), TEXT("BindingIndex"), TEXT("Scale"),
					  TEXT("bSkipConflictResolution"), TEXT("Defaults")});
}

namespace
{
// Must equal the user index with which UKW_SaveSubsystem loads, or the overrides written here
// would not be found by the next load.
constexpr int32 SystemSaveUserIndex = 0;
/** Axis slots from here on receive a swapped key with scale -1 (the negative directions). */
constexpr int32 FirstNegativeAxisSlot = 5;

// What actions and axes differ in; the algorithms below serve both.
struct FActionBindings
{
	using FMapping = FInputActionKeyMapping;
	using FSavable = FKW_SavableActionBinding;

	static TMap<FName, FSavable>& Overrides(UKW_SystemSaveGame& Save) { return Save.ActionBindingOverrides; }
	static const TMap<FName, FSavable>& Defaults(const UKW_DefaultInputBindings& Defaults) { return Defaults.Actions; }
	// Needed because a stored mapping can carry another name than its map key: the axis setter's
	// filler slots hold NAME_None.
	static void SetName(FMapping& Mapping, FName Name) { Mapping.ActionName = Name; }
	static void GetByName(const UInputSettings& Settings, FName Name, TArray<FMapping>& Out)
	{
		Settings.GetActionMappingByName(Name, Out);
	}
	static void Remove(UInputSettings& Settings, const FMapping& Mapping)
	{
		// False puts off the key map rebuild, so a caller can change many mappings and then call
		// ForceRebuildKeymaps once.
		Settings.RemoveActionMapping(Mapping, false);
	}
	static void Add(UInputSettings& Settings, const FMapping& Mapping) { Settings.AddActionMapping(Mapping, false); }
	static void Append(UInputSettings& Settings, const FMapping& Mapping) { Settings.AppendActionMapping(Mapping); }
};

// The axis counterpart of FActionBindings. Both must offer the same member names and signatures,
// because the templates reach them through TKind.
struct FAxisBindings
{
	using FMapping = FInputAxisKeyMapping;
	using FSavable = FKW_SavableAxisBinding;

	static TMap<FName, FSavable>& Overrides(UKW_SystemSaveGame& Save) { return Save.AxisBindingOverrides; }
	static const TMap<FName, FSavable>& Defaults(const UKW_DefaultInputBindings& Defaults) { return Defaults.Axes; }
	static void SetName(FMapping& Mapping, FName Name) { Mapping.AxisName = Name; }
	static void GetByName(const UInputSettings& Settings, FName Name, TArray<FMapping>& Out)
	{
		Settings.GetAxisMappingByName(Name, Out);
	}
	static void Remove(UInputSettings& Settings, const FMapping& Mapping)
	{
		Settings.RemoveAxisMapping(Mapping, false);
	}
	static void Add(UInputSettings& Settings, const FMapping& Mapping) { Settings.AddAxisMapping(Mapping, false); }
	static void Append(UInputSettings& Settings, const FMapping& Mapping) { Settings.AppendAxisMapping(Mapping); }
};

UKW_SystemSaveGame* FindSystemSave(const UObject* WorldContextObject)
{
	const UGameInstance* const GameInstance = UGameplayStatics::GetGameInstance(WorldContextObject);
	UKW_SaveSubsystem* const Saves =
		GameInstance != nullptr ? GameInstance->GetSubsystem<UKW_SaveSubsystem>() : nullptr;
	// False asks for the cached object, so a setter's edits and the later WriteSystemSave work on
	// the same save. The first call may load the file or create it, even when it comes from a
	// getter.
	return Saves != nullptr ? Saves->GetActiveSystemSave(false) : nullptr;
}

/** Writes the active system save, when there is one, to its slot at once. */
void WriteSystemSave(const UObject* WorldContextObject)
{
	if (UKW_SystemSaveGame* const Save = FindSystemSave(WorldContextObject))
	{
		UGameplayStatics::SaveGameToSlot(Save, UKW_SaveSubsystem::GetSaveFileName(true, 0), SystemSaveUserIndex);
	}
}

template <typename TKind>
TArray<typename TKind::FMapping> EffectiveBindings(UKW_SystemSaveGame* Save, const UKW_DefaultInputBindings& Defaults,
												   FName Name)
{
	if (Save != nullptr)
	{
		// An override wins by its presence, not its content: one with an empty array returns no
		// bindings and the defaults are not consulted.
		if (const typename TKind::FSavable* const Override = TKind::Overrides(*Save).Find(Name))
		{
			return Override->Bindings;
		}
	}
	const typename TKind::FSavable* const Default = TKind::Defaults(Defaults).Find(Name);
	// Returned by value, so callers can walk the result while nested setters replace the override
	// it came from.
	return Default != nullptr ? Default->Bindings : TArray<typename TKind::FMapping>();
}

/**
 * Writes every default name's mappings into the settings: each of its default
 * slots, from the override where bUseOverrides and the override has the slot.
 */
template <typename TKind>
void WriteDefaultNames(UInputSettings& Settings, UKW_SystemSaveGame* Save, const UKW_DefaultInputBindings& Defaults,
					   bool bUseOverrides)
{
	// Walks the names in the defaults, so an override whose name is missing there is not written
	// to the settings.
	for (const auto& Entry : TKind::Defaults(Defaults))
	{
		// Holds copies of the mappings, which lets the loop remove them from the settings without
		// disturbing its own iteration.
		TArray<typename TKind::FMapping> Current;
		TKind::GetByName(Settings, Entry.Key, Current);
		for (const typename TKind::FMapping& Mapping : Current)
		{
			TKind::Remove(Settings, Mapping);
		}
		const typename TKind::FSavable* const Override =
			bUseOverrides && Save != nullptr ? TKind::Overrides(*Save).Find(Entry.Key) : nullptr;
		const TArray<typename TKind::FMapping>& Slots = Entry.Value.Bindings;
		for (int32 Slot = 0; Slot < Slots.Num(); ++Slot)
		{
			// With three default slots and an override of two, slots 0 and 1 come from the
			// override and slot 2 from the defaults; an override of five would have its last two
			// left out. Mapping is a copy, so setting its name alters neither the asset nor the
			// save.
			typename TKind::FMapping Mapping =
				Override != nullptr && Override->Bindings.Num() > Slot ? Override->Bindings[Slot] : Slots[Slot];
			TKind::SetName(Mapping, Entry.Key);
			TKind::Append(Settings, Mapping);
		}
	}
}

/**
 * Steps 4 to 9 of a setter, after the conflicts: the override of Name (made
 * from the defaults when missing) leaves the settings, Change edits its
 * slots, it comes back into the settings and is stored, and the save is
 * written.
 */
template <typename TKind, typename TChange>
void ReplaceOverride(UObject* WorldContextObject, UKW_SystemSaveGame& Save, const UKW_DefaultInputBindings& Defaults,
					 FName Name, TChange&& Change)
{
	UInputSettings& Settings = *UInputSettings::GetInputSettings();
	TMap<FName, typename TKind::FSavable>& Overrides = TKind::Overrides(Save);
	if (!Overrides.Contains(Name))
	{
		// The null save makes EffectiveBindings skip the overrides and return the defaults, so a
		// first change to one slot keeps the other default slots.
		Overrides.Add(Name, typename TKind::FSavable{EffectiveBindings<TKind>(nullptr, Defaults, Name)});
	}
	// A working copy: the stored override keeps its old slots until the Add near the end replaces
	// it.
	TArray<typename TKind::FMapping> Bindings = Overrides.FindChecked(Name).Bindings;
	// Removal comes before Change because the settings match a mapping by its content, and after
	// the edit the old key would no longer be known here.
	for (typename TKind::FMapping Mapping : Bindings)
	{
		TKind::SetName(Mapping, Name);
		TKind::Remove(Settings, Mapping);
	}
	Settings.ForceRebuildKeymaps();
	Change(Bindings);
	for (typename TKind::FMapping Mapping : Bindings)
	{
		TKind::SetName(Mapping, Name);
		TKind::Add(Settings, Mapping);
	}
	Settings.ForceRebuildKeymaps();
	// Adding under an existing key replaces the value. This must come before WriteSystemSave,
	// which writes the save object as it stands.
	Overrides.Add(Name, typename TKind::FSavable{Bindings});
	WriteSystemSave(WorldContextObject);
}

/** Gives every slot that holds NewKey, of every default action and then axis, the key OldKey. */
void ResolveConflicts(UObject* WorldContextObject, UKW_SystemSaveGame* Save, UKW_DefaultInputBindings* Defaults,
					  const FKey& OldKey, const FKey& NewKey)
{
	TArray<FName> ActionNames;
	Defaults->Actions.GenerateKeyArray(ActionNames);
	for (const FName& Name : ActionNames)
	{
		// A copy taken before the slots are visited, since the nested setter below replaces the
		// override's array during the loop.
		const TArray<FInputActionKeyMapping> Bindings = EffectiveBindings<FActionBindings>(Save, *Defaults, Name);
		for (int32 Slot = 0; Slot < Bindings.Num(); ++Slot)
		{
			if (Bindings[Slot].Key.GetFName() == NewKey.GetFName())
			{
				// If Fire moves from F to E and Use holds E, Use gets F here before Fire gets E.
				// The true argument stops the nested call from starting its own swap, which would
				// run the other way and give E to the slots that hold F.
				UKW_SaveSystem_FunctionLibrary::SetInputActionBinding(WorldContextObject, Name, OldKey, Slot, true,
																	  Defaults);
			}
		}
	}
	TArray<FName> AxisNames;
	Defaults->Axes.GenerateKeyArray(AxisNames);
	for (const FName& Name : AxisNames)
	{
		const TArray<FInputAxisKeyMapping> Bindings = EffectiveBindings<FAxisBindings>(Save, *Defaults, Name);
		for (int32 Slot = 0; Slot < Bindings.Num(); ++Slot)
		{
			if (Bindings[Slot].Key.GetFName() == NewKey.GetFName())
			{
				// The scale follows from the slot's position, not from the mapping being replaced:
				// slot 4 gets 1 and slot 5 gets -1.
				const float Scale = Slot < FirstNegativeAxisSlot ? 1.0f : -1.0f;
				UKW_SaveSystem_FunctionLibrary::SetInputAxisBinding(WorldContextObject, Name, OldKey, Slot, Scale, true,
																	Defaults);
			}
		}
	}
}

/** The key of slot BindingIndex of Bindings, or "no key" outside them. */
template <typename TMapping>
FKey KeyOfSlot(const TArray<TMapping>& Bindings, int32 BindingIndex)
{
	// An appended binding has no old key, so slots that already hold the new key become unbound
	// instead of swapped.
	return Bindings.IsValidIndex(BindingIndex) ? Bindings[BindingIndex].Key : EKeys::Invalid;
}
} // namespace

void UKW_SaveSystem_FunctionLibrary::ApplyOverriddenInputBindings(UObject* WorldContextObject,
																  UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return;
	}
	UKW_SystemSaveGame* const Save = FindSystemSave(WorldContextObject);
	UInputSettings& Settings = *UInputSettings::GetInputSettings();
	WriteDefaultNames<FActionBindings>(Settings, Save, *Defaults, true);
	WriteDefaultNames<FAxisBindings>(Settings, Save, *Defaults, true);
	// The removals above were made without a rebuild, so the key maps take up both actions and
	// axes here in one pass.
	Settings.ForceRebuildKeymaps();
}

void UKW_SaveSystem_FunctionLibrary::RevertToOverriddenInputBindings(UObject* WorldContextObject,
																	 UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return;
	}
	UKW_SystemSaveGame* const Save = FindSystemSave(WorldContextObject);
	UInputSettings& Settings = *UInputSettings::GetInputSettings();
	// False leaves the overrides out, so the settings receive the plain defaults although the save
	// still holds its overrides at this point.
	WriteDefaultNames<FActionBindings>(Settings, Save, *Defaults, false);
	WriteDefaultNames<FAxisBindings>(Settings, Save, *Defaults, false);
	if (Save != nullptr)
	{
		// Must happen before WriteSystemSave, or the file would keep the old overrides and the
		// next load would bring them back.
		Save->ActionBindingOverrides.Empty();
		Save->AxisBindingOverrides.Empty();
	}
	WriteSystemSave(WorldContextObject);
	Settings.ForceRebuildKeymaps();
}

TArray<FInputActionKeyMapping> UKW_SaveSystem_FunctionLibrary::GetBindingsForAction(UObject* WorldContextObject,
																					FName Action,
																					UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return {};
	}
	// Returns the whole override, including slots past the default count that
	// ApplyOverriddenInputBindings does not write to the settings.
	return EffectiveBindings<FActionBindings>(FindSystemSave(WorldContextObject), *Defaults, Action);
}

TArray<FInputAxisKeyMapping> UKW_SaveSystem_FunctionLibrary::GetBindingsForAxis(UObject* WorldContextObject,
																				FName Action,
																				UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return {};
	}
	return EffectiveBindings<FAxisBindings>(FindSystemSave(WorldContextObject), *Defaults, Action);
}

void UKW_SaveSystem_FunctionLibrary::SetInputActionBinding(UObject* WorldContextObject, FName Action, FKey Key,
														   int32 BindingIndex, bool bSkipConflictResolution,
														   UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return;
	}
	UKW_SystemSaveGame* const Save = FindSystemSave(WorldContextObject);
	if (Save == nullptr)
	{
		return;
	}
	const TArray<FInputActionKeyMapping> Effective = EffectiveBindings<FActionBindings>(Save, *Defaults, Action);
	// A slot before the first or past the one after the last names no binding.
	if (BindingIndex < 0 || BindingIndex > Effective.Num())
	{
		return;
	}
	if (!bSkipConflictResolution)
	{
		// The old key comes from the list read before the swap, because the swap may change other
		// slots of this same action.
		ResolveConflicts(WorldContextObject, Save, Defaults, KeyOfSlot(Effective, BindingIndex), Key);
	}
	ReplaceOverride<FActionBindings>(WorldContextObject, *Save, *Defaults, Action,
									 [&](TArray<FInputActionKeyMapping>& Bindings)
									 {
										 const FInputActionKeyMapping Binding(Action, Key);
										 // The swap replaces slots in place, so the range checked
										 // above still holds: with two bindings, index 1 replaces
										 // the second and index 2 appends a third.
										 if (BindingIndex < Bindings.Num())
										 {
											 Bindings[BindingIndex] = Binding;
										 }
										 else if (BindingIndex == Bindings.Num())
										 {
											 Bindings.Add(Binding);
										 }
									 });
}

void UKW_SaveSystem_FunctionLibrary::SetInputAxisBinding(UObject* WorldContextObject, FName Action, FKey Key,
														 int32 BindingIndex, float Scale, bool bSkipConflictResolution,
														 UKW_DefaultInputBindings* Defaults)
{
	if (WorldContextObject == nullptr || Defaults == nullptr)
	{
		return;
	}
	UKW_SystemSaveGame* const Save = FindSystemSave(WorldContextObject);
	// There is no upper limit here, unlike for actions, because missing slots are filled below.
	if (Save == nullptr || BindingIndex < 0)
	{
		return;
	}
	if (!bSkipConflictResolution)
	{
		const TArray<FInputAxisKeyMapping> Effective = EffectiveBindings<FAxisBindings>(Save, *Defaults, Action);
		ResolveConflicts(WorldContextObject, Save, Defaults, KeyOfSlot(Effective, BindingIndex), Key);
	}
	ReplaceOverride<FAxisBindings>(WorldContextObject, *Save, *Defaults, Action,
								   [&](TArray<FInputAxisKeyMapping>& Bindings)
								   {
									   // With two bindings and index 5, this adds slots 2 to 5,
									   // and the line after the loop then overwrites slot 5. The
									   // fillers keep NAME_None in the save; ReplaceOverride names
									   // only the copies it passes to the settings.
									   while (Bindings.Num() <= BindingIndex)
									   {
										   Bindings.Add(FInputAxisKeyMapping(NAME_None, EKeys::Invalid, 1.0f));
									   }
									   Bindings[BindingIndex] = FInputAxisKeyMapping(Action, Key, Scale);
								   });
}
