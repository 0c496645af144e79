/*
 * Registers the action mapping array as an editable property that Blueprints can access.
 */
#include "KW_SavableActionBinding.h"

IMPLEMENT_USTRUCT(FKW_SavableActionBinding, "/Script/KW_SaveUtils")
{
	Builder.Property(TEXT("Bindings"), &FKW_SavableActionBinding::Bindings, CPF_Edit | CPF_BlueprintVisible);
}
