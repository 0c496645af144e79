/*
 * Registers the challenge modes and the fields of a challenge definition for the editor and
 * scripts. The mode decides which of the condition maps is evaluated and whether StatMax is
 * entered by hand or derived when the asset is saved.
 */
#include "Challenges/HV_ChallengeTypes.h"

#include "Engine/Texture2D.h"
#include "Items/HV_Item.h"

// The three automatic modes are each tied to one condition map, while Stat_Manual relies on a stat
// set from outside and Manual is never evaluated, just completed by a direct call.
IMPLEMENT_UENUM(EHV_ChallengeMode, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("Manual"), EHV_ChallengeMode::Manual);
	Builder.Entry(TEXT("Stat_AutoInventory"), EHV_ChallengeMode::Stat_AutoInventory);
	Builder.Entry(TEXT("Stat_AutoNSD"), EHV_ChallengeMode::Stat_AutoNSD);
	Builder.Entry(TEXT("Stat_Manual"), EHV_ChallengeMode::Stat_Manual);
	Builder.Entry(TEXT("Stat_AutoItemTag"), EHV_ChallengeMode::Stat_AutoItemTag);
}

IMPLEMENT_USTRUCT(FHV_ChallengeDefinition, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("UnlockedIcon"), &FHV_ChallengeDefinition::UnlockedIcon, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LockedIcon"), &FHV_ChallengeDefinition::LockedIcon, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bActivityTask"), &FHV_ChallengeDefinition::bActivityTask, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CompleteConditionMode"), &FHV_ChallengeDefinition::CompleteConditionMode,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("InventoryCondition"), &FHV_ChallengeDefinition::InventoryCondition,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("NSDCondition"), &FHV_ChallengeDefinition::NSDCondition, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ItemTagCondition"), &FHV_ChallengeDefinition::ItemTagCondition,
					 CPF_Edit | CPF_BlueprintVisible);
	// For the automatic modes a value typed here is overwritten by the condition's sum at the next
	// asset save.
	Builder.Property(TEXT("StatMax"), &FHV_ChallengeDefinition::StatMax, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bForceConditionIsNotStatTotal"), &FHV_ChallengeDefinition::bForceConditionIsNotStatTotal,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ImportedName"), &FHV_ChallengeDefinition::ImportedName, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ImportedDescription"), &FHV_ChallengeDefinition::ImportedDescription,
					 CPF_Edit | CPF_BlueprintVisible);
	// Lower values come first in GetSortedChallenges.
	Builder.Property(TEXT("ImportedSort"), &FHV_ChallengeDefinition::ImportedSort, CPF_Edit | CPF_BlueprintVisible);
	// Shown but locked in the editor, because BuildChallengeTables copies it from the map key.
	Builder.Property(TEXT("ID"), &FHV_ChallengeDefinition::ID,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
