/*
 * Registers the Actions and Axes properties as editable in the editor and visible to Blueprints.
 */
#include "KW_DefaultInputBindings.h"

IMPLEMENT_UCLASS(UKW_DefaultInputBindings, "/Script/KW_SaveUtils")
{
	Builder.Property(TEXT("Actions"), &UKW_DefaultInputBindings::Actions, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Axes"), &UKW_DefaultInputBindings::Axes, CPF_Edit | CPF_BlueprintVisible);
}
