/*
 * Registers the abstract light component class with reflection and exposes its two distance
 * settings, which Blueprints can read but not write.
 */
#include "Components/LightComponent.h"

IMPLEMENT_UCLASS(ULightComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("MaxDrawDistance"), &ULightComponent::MaxDrawDistance,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxDistanceFadeRange"), &ULightComponent::MaxDistanceFadeRange,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
