/*
 * Registers Resume by name, so latent actions can call it, and appends one record per call.
 */
#include "KW_LatentTestActor.h"

IMPLEMENT_UCLASS(AKW_LatentTestActor, "/Script/KW_UtilsTests")
{
	Builder.Function(TEXT("Resume"), &AKW_LatentTestActor::Resume, FUNC_None, {TEXT("Linkage")});
}

void AKW_LatentTestActor::Resume(int32 Linkage)
{
	Records.Add(FRecord{Linkage, CooldownReturn, TimelineReturn, Progress});
}
