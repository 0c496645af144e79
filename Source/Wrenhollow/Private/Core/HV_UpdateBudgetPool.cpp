/*
 * Registers two structs with Unreal's reflection system: one holds per-frame limits that are set
 * in the editor, the other holds the running state that goes with them. No update logic runs here.
 */
#include "Core/HV_UpdateBudgetPool.h"

#include "Core/ActorUROManager.h"

IMPLEMENT_USTRUCT(FHV_UpdateBudgetPoolConfig, "/Script/Wrenhollow")
{
	// All four settings can be edited in the details panel, while Blueprint graphs can read them
	// but not write them.
	Builder.Property(TEXT("MaxUpdateRange"), &FHV_UpdateBudgetPoolConfig::MaxUpdateRange,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxUpdateCountPerFrame"), &FHV_UpdateBudgetPoolConfig::MaxUpdateCountPerFrame,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bTimeBudget"), &FHV_UpdateBudgetPoolConfig::bTimeBudget,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxMSPerFrame"), &FHV_UpdateBudgetPoolConfig::MaxMSPerFrame,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_USTRUCT(FHV_UpdateBudgetPool, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("UROComps"), &FHV_UpdateBudgetPool::UROComps,
					 CPF_InstancedReference | CPF_ExportObject | CPF_PersistentInstance);
	// With no edit or Blueprint flags, these two stay out of the details panel and out of
	// Blueprint graphs.
	Builder.Property(TEXT("LastUpdateTimes"), &FHV_UpdateBudgetPool::LastUpdateTimes);
	Builder.Property(TEXT("LastIndex"), &FHV_UpdateBudgetPool::LastIndex);
}
