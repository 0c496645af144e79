/*
 * Exposes a submix's output, wet and dry levels as properties that the editor can change and
 * Blueprints can read but not write.
 */
#include "Sound/SoundSubmix.h"

IMPLEMENT_UCLASS(USoundSubmix, "/Script/Engine")
{
	Builder.Property(TEXT("OutputVolume"), &USoundSubmix::OutputVolume,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("WetLevel"), &USoundSubmix::WetLevel,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("DryLevel"), &USoundSubmix::DryLevel,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
