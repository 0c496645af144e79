/*
 * Registers the world save's fields with reflection, which is how saving and loading reach them,
 * and answers reads of its named data.
 */
#include "Core/BP_WorldSave_C.h"

IMPLEMENT_UCLASS(UBP_WorldSave_C, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("NamedData"), &UBP_WorldSave_C::NamedData, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bHasCheckpoint"), &UBP_WorldSave_C::bHasCheckpoint, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CheckpointLocation"), &UBP_WorldSave_C::CheckpointLocation,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlayedSeconds"), &UBP_WorldSave_C::PlayedSeconds, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Revision"), &UBP_WorldSave_C::Revision, CPF_Edit | CPF_BlueprintVisible);
	Builder.ScriptOverride(TEXT("ReadNamedData"), &UBP_WorldSave_C::ReadNamedData);
}

// Success is written only when the name is found; for a missing name the caller's initial value
// stays and 0 is returned.
int32 UBP_WorldSave_C::ReadNamedData(FName Name, bool& Success)
{
	const int32* const Value = NamedData.Find(Name);
	if (Value == nullptr)
	{
		return 0;
	}
	Success = true;
	return *Value;
}
