/*
 * Registers the structs and the enum of the level management code for reflection, so that the
 * engine can reach their fields and values by name. The stack entry and the suspend state also
 * open their fields to Blueprints.
 */
#include "Levels/HV_LevelManagerTypes.h"

#include "Levels/HV_LevelList.h"
#include "Levels/HV_LevelManagerEntry.h"

IMPLEMENT_USTRUCT(FHV_LevelListStackEntry, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("List"), &FHV_LevelListStackEntry::List, CPF_BlueprintVisible);
	Builder.Property(TEXT("Priority"), &FHV_LevelListStackEntry::Priority, CPF_BlueprintVisible);
	Builder.Property(TEXT("bTrigger"), &FHV_LevelListStackEntry::bTrigger, CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_LevelManagerAction, "/Script/Wrenhollow")
{
	// Registered without CPF_BlueprintVisible, unlike the fields of the other two structs, so
	// Blueprints can't read or write Entry directly.
	Builder.Property(TEXT("Entry"), &FHV_LevelManagerAction::Entry);
}

IMPLEMENT_USTRUCT(FHV_LevelLoadSuspendState, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("SafeLocLevelListStack"), &FHV_LevelLoadSuspendState::SafeLocLevelListStack,
					 CPF_BlueprintVisible);
	Builder.Property(TEXT("SafeLocTriggerLevelListStack"), &FHV_LevelLoadSuspendState::SafeLocTriggerLevelListStack,
					 CPF_BlueprintVisible);
}

IMPLEMENT_UENUM(EHV_WaitForLevelManagementMode, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("WFLM_Run"), EHV_WaitForLevelManagementMode::WFLM_Run);
	Builder.Entry(TEXT("WFLM_Cancel"), EHV_WaitForLevelManagementMode::WFLM_Cancel);
}
