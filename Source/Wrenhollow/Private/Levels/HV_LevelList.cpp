/*
 * Registers a data class that names a set of levels and ranks it by Priority, which the level
 * manager compares when several lists are stacked; LevelNames is shown in the editor but cannot be
 * edited there, because of CPF_EditConst.
 */
#include "Levels/HV_LevelList.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(UHV_LevelList, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Priority"), &UHV_LevelList::Priority, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LevelNames"), &UHV_LevelList::LevelNames, CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("Levels"), &UHV_LevelList::Levels, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bEnableOceanLightBlocker"), &UHV_LevelList::bEnableOceanLightBlocker,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bLoadsZovavovo"), &UHV_LevelList::bLoadsZovavovo, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bHideBaseLighting"), &UHV_LevelList::bHideBaseLighting, CPF_Edit | CPF_BlueprintVisible);
}
