#include "Camera/CameraShakeSourceComponent.h"

IMPLEMENT_UCLASS(UCameraShakeSourceComponent, "/Script/Engine")
{
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Property(TEXT("InnerAttenuationRadius"), &UCameraShakeSourceComponent::InnerAttenuationRadius, Editable);
	Builder.Property(TEXT("OuterAttenuationRadius"), &UCameraShakeSourceComponent::OuterAttenuationRadius, Editable);
	Builder.Property(TEXT("CameraShake"), &UCameraShakeSourceComponent::CameraShake, Editable);
	Builder.Property(TEXT("bAutoStart"), &UCameraShakeSourceComponent::bAutoStart, CPF_Edit);
}
