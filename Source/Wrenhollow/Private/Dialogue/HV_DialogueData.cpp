/*
 * Registers the header text, greetings and options of a dialogue asset as properties that can be
 * edited and used from Blueprint.
 */
#include "Dialogue/HV_DialogueData.h"

IMPLEMENT_UCLASS(UHV_DialogueData, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("OptionHeaderText"), &UHV_DialogueData::OptionHeaderText, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Greetings"), &UHV_DialogueData::Greetings, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DialogueOptions"), &UHV_DialogueData::DialogueOptions, CPF_Edit | CPF_BlueprintVisible);
}
