#include "Dialogue/HV_DialogueTypes.h"

#include "Dialogue/HV_DialogueAction.h"
#include "Dialogue/HV_DialogueData.h"
#include "Items/HV_Item.h"

namespace
{
constexpr EPropertyFlags EditableByScripts = CPF_Edit | CPF_BlueprintVisible;
} // namespace

IMPLEMENT_UENUM(EHV_DialogueConditionType, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EDCT_NamedSaveData"), EHV_DialogueConditionType::EDCT_NamedSaveData);
	Builder.Entry(TEXT("EDCT_Inventory"), EHV_DialogueConditionType::EDCT_Inventory);
}

IMPLEMENT_UENUM(EHV_Comparator, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EC_Equal"), EHV_Comparator::EC_Equal);
	Builder.Entry(TEXT("EC_NotEqual"), EHV_Comparator::EC_NotEqual);
	Builder.Entry(TEXT("EC_LessThan"), EHV_Comparator::EC_LessThan);
	Builder.Entry(TEXT("EC_LessThanOrEqual"), EHV_Comparator::EC_LessThanOrEqual);
	Builder.Entry(TEXT("EC_GreaterThan"), EHV_Comparator::EC_GreaterThan);
	Builder.Entry(TEXT("EC_GreaterThanOrEqual"), EHV_Comparator::EC_GreaterThanOrEqual);
}

IMPLEMENT_UENUM(EHV_DialogueConditionBehaviour, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EDCB_ShowOR"), EHV_DialogueConditionBehaviour::EDCB_ShowOR);
	Builder.Entry(TEXT("EDCB_ShowAND"), EHV_DialogueConditionBehaviour::EDCB_ShowAND);
	Builder.Entry(TEXT("EDCB_HideOR"), EHV_DialogueConditionBehaviour::EDCB_HideOR);
	Builder.Entry(TEXT("EDCB_HideAND"), EHV_DialogueConditionBehaviour::EDCB_HideAND);
}

IMPLEMENT_UENUM(EHV_NamedSaveDataChangeMode, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("ENSDCM_Set"), EHV_NamedSaveDataChangeMode::ENSDCM_Set);
	Builder.Entry(TEXT("ENSDCM_Add"), EHV_NamedSaveDataChangeMode::ENSDCM_Add);
}

IMPLEMENT_USTRUCT(S_SaveDataCondition, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Type"), &S_SaveDataCondition::Type, EditableByScripts);
	Builder.Property(TEXT("DataToCheck"), &S_SaveDataCondition::DataToCheck, EditableByScripts);
	Builder.Property(TEXT("ItemsToCheck"), &S_SaveDataCondition::ItemsToCheck, EditableByScripts);
	Builder.Property(TEXT("Comparison"), &S_SaveDataCondition::Comparison, EditableByScripts);
	Builder.Property(TEXT("ValueToCompare"), &S_SaveDataCondition::ValueToCompare, EditableByScripts);
	Builder.Property(TEXT("Behaviour"), &S_SaveDataCondition::Behaviour, EditableByScripts);
}

IMPLEMENT_USTRUCT(FHV_NamedSaveDataChange, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Value"), &FHV_NamedSaveDataChange::Value, EditableByScripts);
	Builder.Property(TEXT("ChangeType"), &FHV_NamedSaveDataChange::ChangeType, EditableByScripts);
}

IMPLEMENT_USTRUCT(FHV_SaveFixupData, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Conditions"), &FHV_SaveFixupData::Conditions, EditableByScripts);
	Builder.Property(TEXT("Rewards"), &FHV_SaveFixupData::Rewards, EditableByScripts);
}

IMPLEMENT_USTRUCT(S_DialogueSequenceEntry, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ActionToRun"), &S_DialogueSequenceEntry::ActionToRun, EditableByScripts);
	Builder.Property(TEXT("Entry"), &S_DialogueSequenceEntry::Entry, EditableByScripts);
	Builder.Property(TEXT("bHideName"), &S_DialogueSequenceEntry::bHideName, EditableByScripts);
}

IMPLEMENT_USTRUCT(FHV_DialogueSequence, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("DialogueSequence"), &FHV_DialogueSequence::DialogueSequence, EditableByScripts);
	Builder.Property(TEXT("ActionToRunAtEnd"), &FHV_DialogueSequence::ActionToRunAtEnd, EditableByScripts);
	Builder.Property(TEXT("OptionalDialogueToRunAfter"), &FHV_DialogueSequence::OptionalDialogueToRunAfter,
					 EditableByScripts);
	Builder.Property(TEXT("bSkipGreeting"), &FHV_DialogueSequence::bSkipGreeting, EditableByScripts);
	Builder.Property(TEXT("AutoClose"), &FHV_DialogueSequence::AutoClose, EditableByScripts);
}

IMPLEMENT_USTRUCT(S_DialogueOption, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("DevName"), &S_DialogueOption::DevName, EditableByScripts);
	Builder.Property(TEXT("OptionText"), &S_DialogueOption::OptionText, EditableByScripts);
	Builder.Property(TEXT("NamedSaveDataValueChanges"), &S_DialogueOption::NamedSaveDataValueChanges,
					 EditableByScripts);
	Builder.Property(TEXT("Conditions"), &S_DialogueOption::Conditions, EditableByScripts);
	Builder.Property(TEXT("DialogueSequence"), &S_DialogueOption::DialogueSequence, EditableByScripts);
}
