/*
 * Describes the pool settings struct to reflection, with its flag editable.
 */
#include "KW_RandomPoolInitSettings.h"

IMPLEMENT_USTRUCT(FKW_RandomPoolInitSettings, "/Script/KW_Utils")
{
	Builder.Property(TEXT("bAutoRandomizeOnGameStart"), &FKW_RandomPoolInitSettings::bAutoRandomizeOnGameStart, CPF_Edit);
}
