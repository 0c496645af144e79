/*
 * Gives fog light actors a plain scene component as their root. The class is abstract, and this
 * constructor does not create the FogLightComponent, so that is left to derived classes or
 * Blueprints.
 */
#include "Fog/HV_FogLightActorBase.h"

#include "Components/SceneComponent.h"
#include "Fog/HV_FogLightComponent.h"

IMPLEMENT_UCLASS(AHV_FogLightActorBase, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("FogLightComponent"), &AHV_FogLightActorBase::FogLightComponent,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference);
}

AHV_FogLightActorBase::AHV_FogLightActorBase()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
}
