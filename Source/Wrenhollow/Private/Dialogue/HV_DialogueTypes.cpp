/*
 * Registers the enums and structs that describe dialogue content and its conditions with Unreal's
 * reflection. They are plain data: no rule is applied here. S_SaveDataCondition is interpreted by
 * UHV_GameScriptingUtils, which measures a number, compares it and then merges the results of
 * several conditions. The remaining structs group text, actions, changes and follow-up settings
 * for editing.
 */
#include "Dialogue/HV_DialogueTypes.h"

#include "Dialogue/HV_DialogueAction.h"
#include "Dialogue/HV_DialogueData.h"
#include "Items/HV_Item.h"

// Selects where the measured number comes from. A new entry also needs a case in MeasureCondition,
// otherwise the condition measures as -1.
IMPLEMENT_UENUM(EHV_DialogueConditionType, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EDCT_NamedSaveData"), EHV_DialogueConditionType::EDCT_NamedSaveData);
	Builder.Entry(TEXT("EDCT_Inventory"), EHV_DialogueConditionType::EDCT_Inventory);
}

// The measured value stands on the left and ValueToCompare on the right. With EC_LessThan and a
// reference of 3, a measured 2 passes and a measured 3 fails.
IMPLEMENT_UENUM(EHV_Comparator, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EC_Equal"), EHV_Comparator::EC_Equal);
	Builder.Entry(TEXT("EC_NotEqual"), EHV_Comparator::EC_NotEqual);
	Builder.Entry(TEXT("EC_LessThan"), EHV_Comparator::EC_LessThan);
	Builder.Entry(TEXT("EC_LessThanOrEqual"), EHV_Comparator::EC_LessThanOrEqual);
	Builder.Entry(TEXT("EC_GreaterThan"), EHV_Comparator::EC_GreaterThan);
	Builder.Entry(TEXT("EC_GreaterThanOrEqual"), EHV_Comparator::EC_GreaterThanOrEqual);
}

// Each value carries two facts: whether the condition belongs to the show or the hide group, and
// whether it is joined to the next condition of that group by OR or by AND.
IMPLEMENT_UENUM(EHV_DialogueConditionBehaviour, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EDCB_ShowOR"), EHV_DialogueConditionBehaviour::EDCB_ShowOR);
	Builder.Entry(TEXT("EDCB_ShowAND"), EHV_DialogueConditionBehaviour::EDCB_ShowAND);
	Builder.Entry(TEXT("EDCB_HideOR"), EHV_DialogueConditionBehaviour::EDCB_HideOR);
	Builder.Entry(TEXT("EDCB_HideAND"), EHV_DialogueConditionBehaviour::EDCB_HideAND);
}

IMPLEMENT_UENUM(EHV_NamedSaveDataChangeMode, "/Script/Wrenhollow")
{
	// Unreal saves enum values in assets by entry name, so renaming one of these strings needs a
	// redirect to keep existing content readable.
	Builder.Entry(TEXT("ENSDCM_Set"), EHV_NamedSaveDataChangeMode::ENSDCM_Set);
	Builder.Entry(TEXT("ENSDCM_Add"), EHV_NamedSaveDataChangeMode::ENSDCM_Add);
}

IMPLEMENT_USTRUCT(S_SaveDataCondition, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Type"), &S_SaveDataCondition::Type, CPF_Edit | CPF_BlueprintVisible);
	// Read only for EDCT_NamedSaveData; an inventory condition ignores it.
	Builder.Property(TEXT("DataToCheck"), &S_SaveDataCondition::DataToCheck, CPF_Edit | CPF_BlueprintVisible);
	// Read only for EDCT_Inventory, where the counts of all listed items are added together before
	// the comparison.
	Builder.Property(TEXT("ItemsToCheck"), &S_SaveDataCondition::ItemsToCheck, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Comparison"), &S_SaveDataCondition::Comparison, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ValueToCompare"), &S_SaveDataCondition::ValueToCompare, CPF_Edit | CPF_BlueprintVisible);
	// The join half acts on the following condition of the same group, so on the last one of a
	// group only the show or hide half matters.
	Builder.Property(TEXT("Behaviour"), &S_SaveDataCondition::Behaviour, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_NamedSaveDataChange, "/Script/Wrenhollow")
{
	// Without CPF_BlueprintReadOnly, Blueprint graphs may write these fields as well as read them.
	Builder.Property(TEXT("Value"), &FHV_NamedSaveDataChange::Value, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChangeType"), &FHV_NamedSaveDataChange::ChangeType, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_SaveFixupData, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Conditions"), &FHV_SaveFixupData::Conditions, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Rewards"), &FHV_SaveFixupData::Rewards, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(S_DialogueSequenceEntry, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ActionToRun"), &S_DialogueSequenceEntry::ActionToRun, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Entry"), &S_DialogueSequenceEntry::Entry, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bHideName"), &S_DialogueSequenceEntry::bHideName, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_DialogueSequence, "/Script/Wrenhollow")
{
	// The string and the member pointer are separate arguments, so both have to change together
	// when a field is renamed.
	Builder.Property(TEXT("DialogueSequence"), &FHV_DialogueSequence::DialogueSequence,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ActionToRunAtEnd"), &FHV_DialogueSequence::ActionToRunAtEnd,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OptionalDialogueToRunAfter"), &FHV_DialogueSequence::OptionalDialogueToRunAfter,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bSkipGreeting"), &FHV_DialogueSequence::bSkipGreeting, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AutoClose"), &FHV_DialogueSequence::AutoClose, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(S_DialogueOption, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("DevName"), &S_DialogueOption::DevName, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OptionText"), &S_DialogueOption::OptionText, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("NamedSaveDataValueChanges"), &S_DialogueOption::NamedSaveDataValueChanges,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Conditions"), &S_DialogueOption::Conditions, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DialogueSequence"), &S_DialogueOption::DialogueSequence, CPF_Edit | CPF_BlueprintVisible);
}
