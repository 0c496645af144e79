/*
 * Registers the fields of the music area's suspend record (area data, its counter and its door
 * counters) as editable and visible to scripts.
 */
#include "Music/HV_MusicTypes.h"

#include "Music/HV_MusicAreaData.h"

IMPLEMENT_USTRUCT(FHV_MusicAreaInstance_SuspendData, "/Script/Wrenhollow")
{
	using ThisStruct = FHV_MusicAreaInstance_SuspendData;
	Builder.Property(TEXT("Data"), &ThisStruct::Data, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Counter"), &ThisStruct::Counter, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DoorCounters"), &ThisStruct::DoorCounters, CPF_Edit | CPF_BlueprintVisible);
}
