/*
 * Registers a minimum and maximum pair with reflection, both editable and Blueprint-writable.
 */
#include "Animation/InputScaleBias.h"

IMPLEMENT_USTRUCT(FInputRange, "/Script/Engine")
{
	Builder.Property(TEXT("Min"), &FInputRange::Min, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Max"), &FInputRange::Max, CPF_Edit | CPF_BlueprintVisible);
}
