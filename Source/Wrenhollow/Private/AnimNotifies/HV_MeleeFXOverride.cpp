/*
 * Exposes the melee effect override struct to the editor and to Blueprints. The fields are not
 * marked read-only, so a script can fill them in and return the struct from GetEffectOverride,
 * whose result steers the Niagara notify's spawn.
 */
#include "AnimNotifies/HV_MeleeFXOverride.h"

#include "NiagaraSystem.h"

IMPLEMENT_USTRUCT(FHV_MeleeFXOverride, "/Script/Wrenhollow")
{
	using ThisStruct = FHV_MeleeFXOverride;
	Builder.Property(TEXT("bEnabled"), &ThisStruct::bEnabled, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXOverride"), &ThisStruct::FXOverride, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXLifetime"), &ThisStruct::FXLifetime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXOffset"), &ThisStruct::FXOffset, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXColor1"), &ThisStruct::FXColor1, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXColor2"), &ThisStruct::FXColor2, CPF_Edit | CPF_BlueprintVisible);
}
