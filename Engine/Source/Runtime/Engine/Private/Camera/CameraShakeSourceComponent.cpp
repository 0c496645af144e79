/*
 * Registers the shake source component with reflection: its attenuation radii and shake class are
 * editable and open to Blueprint, while the auto-start flag can only be set in the editor.
 */
#include "Camera/CameraShakeSourceComponent.h"

IMPLEMENT_UCLASS(UCameraShakeSourceComponent, "/Script/Engine")
{
	Builder.Property(TEXT("InnerAttenuationRadius"), &UCameraShakeSourceComponent::InnerAttenuationRadius,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OuterAttenuationRadius"), &UCameraShakeSourceComponent::OuterAttenuationRadius,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CameraShake"), &UCameraShakeSourceComponent::CameraShake, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAutoStart"), &UCameraShakeSourceComponent::bAutoStart, CPF_Edit);
}
