/*
 * Holds the project's action and axis mappings on one shared settings object and passes changes on
 * to live players. Edits change only the lists here; a player input works from its own copy, which
 * is refreshed when ForceRebuildKeymaps runs. The add and remove functions do that only if asked,
 * so a caller can make several edits and rebuild once with the last.
 */
#include "GameFramework/InputSettings.h"

#include "UObject/UObjectIterator.h"

IMPLEMENT_UCLASS(UInputSettings, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Input"));
	Builder.Function(TEXT("GetInputSettings"), &UInputSettings::GetInputSettings, FUNC_BlueprintPure);
	Builder.Function(TEXT("AddActionMapping"), &UInputSettings::AddActionMapping, FUNC_BlueprintCallable,
					 {TEXT("KeyMapping"), TEXT("bForceRebuildKeymaps")});
	Builder.Function(TEXT("GetActionMappingByName"), &UInputSettings::GetActionMappingByName, FUNC_BlueprintPure,
					 {TEXT("InActionName"), TEXT("OutMappings")});
	Builder.Function(TEXT("RemoveActionMapping"), &UInputSettings::RemoveActionMapping, FUNC_BlueprintCallable,
					 {TEXT("KeyMapping"), TEXT("bForceRebuildKeymaps")});
	Builder.Function(TEXT("AddAxisMapping"), &UInputSettings::AddAxisMapping, FUNC_BlueprintCallable,
					 {TEXT("KeyMapping"), TEXT("bForceRebuildKeymaps")});
	Builder.Function(TEXT("GetAxisMappingByName"), &UInputSettings::GetAxisMappingByName, FUNC_BlueprintPure,
					 {TEXT("InAxisName"), TEXT("OutMappings")});
	Builder.Function(TEXT("RemoveAxisMapping"), &UInputSettings::RemoveAxisMapping, FUNC_BlueprintCallable,
					 {TEXT("KeyMapping"), TEXT("bForceRebuildKeymaps")});
	Builder.Function(TEXT("ForceRebuildKeymaps"), &UInputSettings::ForceRebuildKeymaps, FUNC_BlueprintCallable);
	Builder.Property(TEXT("ActionMappings"), &UInputSettings::ActionMappings, CPF_Config | CPF_Edit);
	Builder.Property(TEXT("AxisMappings"), &UInputSettings::AxisMappings, CPF_Config | CPF_Edit);
}

// Hands out the mutable class default object, the same one UPlayerInput copies its mappings from,
// so an edit made through it reaches the next rebuild.
UInputSettings* UInputSettings::GetInputSettings()
{
	return GetMutableDefault<UInputSettings>();
}

namespace
{
// Actions and axes follow the same rules; Name is the mapping's name member.
template <typename TMapping>
void CollectByName(const TArray<TMapping>& Mappings, FName TMapping::*Name, const FName Wanted, TArray<TMapping>& Out)
{
	// Cleared first, so a name without mappings yields an empty array rather than the results of
	// an earlier query.
	Out.Reset();
	for (const TMapping& Mapping : Mappings)
	{
		if (Mapping.*Name == Wanted)
		{
			Out.Add(Mapping);
		}
	}
}
} // namespace

void UInputSettings::AddActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
	// An equal mapping already in the list is not added again, so repeated calls do not make an
	// action fire twice for one key.
	ActionMappings.AddUnique(KeyMapping);
	if (bForceRebuildKeymaps)
	{
		ForceRebuildKeymaps();
	}
}

void UInputSettings::GetActionMappingByName(const FName InActionName, TArray<FInputActionKeyMapping>& OutMappings) const
{
	CollectByName(ActionMappings, &FInputActionKeyMapping::ActionName, InActionName, OutMappings);
}

void UInputSettings::RemoveActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
	// Takes out each mapping equal to the given one; an action bound to other keys keeps those.
	ActionMappings.Remove(KeyMapping);
	if (bForceRebuildKeymaps)
	{
		ForceRebuildKeymaps();
	}
}

void UInputSettings::AddAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
	AxisMappings.AddUnique(KeyMapping);
	if (bForceRebuildKeymaps)
	{
		ForceRebuildKeymaps();
	}
}

void UInputSettings::GetAxisMappingByName(const FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const
{
	CollectByName(AxisMappings, &FInputAxisKeyMapping::AxisName, InAxisName, OutMappings);
}

void UInputSettings::RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
	// Scale is left out of the comparison: removing MoveForward on W with scale 1 also removes
	// MoveForward on W with scale -1, so a caller need not know the current scale.
	AxisMappings.RemoveAll([&KeyMapping](const FInputAxisKeyMapping& Mapping)
						   { return Mapping.AxisName == KeyMapping.AxisName && Mapping.Key == KeyMapping.Key; });
	if (bForceRebuildKeymaps)
	{
		ForceRebuildKeymaps();
	}
}

// Passing true makes each player input overwrite its own lists with these settings, so mappings
// changed on a player input alone are lost here.
void UInputSettings::ForceRebuildKeymaps()
{
	for (TObjectIterator<UPlayerInput> It; It; ++It)
	{
		It->ForceRebuildingKeyMaps(true);
	}
}

// Unlike AddActionMapping, this neither looks for duplicates nor rebuilds, so players see the
// mapping after the next rebuild.
void UInputSettings::AppendActionMapping(const FInputActionKeyMapping& KeyMapping)
{
	ActionMappings.Add(KeyMapping);
}

void UInputSettings::AppendAxisMapping(const FInputAxisKeyMapping& KeyMapping)
{
	AxisMappings.Add(KeyMapping);
}
