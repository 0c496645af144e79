/*
 * Registers a view settings struct and the journal class that holds it as ViewConfig; all the
 * fields are open to the editor and to Blueprint, and no code here reads or checks their values.
 */
#include "Journal/WH_Journal_Data.h"

IMPLEMENT_USTRUCT(FJournal_ViewConfig, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Pos"), &FJournal_ViewConfig::Pos, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Scale"), &FJournal_ViewConfig::Scale, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("InitialRotation"), &FJournal_ViewConfig::InitialRotation, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Pitch"), &FJournal_ViewConfig::Pitch, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ClampRotation"), &FJournal_ViewConfig::ClampRotation, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_UCLASS(UWH_Journal_Data, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ViewConfig"), &UWH_Journal_Data::ViewConfig, CPF_Edit | CPF_BlueprintVisible);
}
