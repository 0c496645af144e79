#include "Camera/PlayerCameraManager.h"

#include "Components/SceneComponent.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_UCLASS(APlayerCameraManager, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_NotPlaceable);
	Builder.Function(TEXT("GetOwningPlayerController"), &APlayerCameraManager::GetOwningPlayerController,
					 FUNC_BlueprintCallable);
	Builder.Property(TEXT("PCOwner"), &APlayerCameraManager::PCOwner);
	Builder.Property(TEXT("TransformComponent"), &APlayerCameraManager::TransformComponent);
}

APlayerCameraManager::APlayerCameraManager()
{
	TransformComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("TransformComponent0")));
	RootComponent = TransformComponent;
	bHidden = true;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetOwner(PC);
}

void APlayerCameraManager::UpdateCamera(float DeltaTime) {}
