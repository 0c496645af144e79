/*
 * Registers the axis mapping array as an editable property that Blueprints can access.
 */
#include "KW_SavableAxisBinding.h"

IMPLEMENT_USTRUCT(FKW_SavableAxisBinding, "/Script/KW_SaveUtils")
{
	Builder.Property(TEXT("Bindings"), &FKW_SavableAxisBinding::Bindings, CPF_Edit | CPF_BlueprintVisible);
}
