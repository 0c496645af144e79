/*
 * Owns the animation instance of a skeletal mesh and advances it every tick. Registration or a
 * change of class leads to InitAnim, which makes AnimScriptInstance match AnimClass. TickAnimation
 * then decides how much of the instance to update, depending on pausing and on whether the mesh
 * was recently rendered.
 */
#include "Components/SkeletalMeshComponent.h"

#include "Animation/AnimInstance.h"

IMPLEMENT_UCLASS(USkeletalMeshComponent, "/Script/Engine")
{
	using ThisClass = USkeletalMeshComponent;
	Builder.Function(TEXT("GetAnimInstance"), &ThisClass::GetAnimInstance, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetAnimInstanceClass"), &ThisClass::SetAnimInstanceClass, FUNC_BlueprintCallable,
					 {TEXT("NewClass")});
	Builder.Property(TEXT("AnimClass"), &ThisClass::AnimClass, CPF_Edit);
	Builder.Property(TEXT("AnimScriptInstance"), &ThisClass::AnimScriptInstance, CPF_Transient);
	Builder.Property(TEXT("bPauseAnims"), &ThisClass::bPauseAnims, CPF_Edit);
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	bTickInEditor = true;
}

void USkeletalMeshComponent::OnRegister()
{
	Super::OnRegister();
	InitAnim();
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	// Before registration only the class is stored; OnRegister creates the instance later.
	AnimClass = NewClass;
	if (IsRegistered())
	{
		InitAnim();
	}
}

void USkeletalMeshComponent::InitAnim()
{
	UClass* const Class = AnimClass.Get();
	if (Class == nullptr)
	{
		AnimScriptInstance = nullptr;
		return;
	}
	// An instance of exactly this class is kept, so registering again does not restart its
	// animation.
	if (AnimScriptInstance != nullptr && AnimScriptInstance->GetClass() == Class)
	{
		return;
	}
	AnimScriptInstance = NewObject<UAnimInstance>(this, Class);
	AnimScriptInstance->InitializeAnimation();
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickAnimation(DeltaTime);
}

void USkeletalMeshComponent::TickAnimation(float DeltaTime)
{
	if (AnimScriptInstance == nullptr || bPauseAnims)
	{
		return;
	}
	// A mesh out of view may skip the update or advance only its montages. The remaining options
	// get the full update, as if it were visible.
	if (!bRecentlyRendered)
	{
		switch (VisibilityBasedAnimTickOption)
		{
		case EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered:
			return;
		case EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered:
			AnimScriptInstance->UpdateMontages(DeltaTime);
			return;
		default:
			break;
		}
	}
	AnimScriptInstance->UpdateAnimation(DeltaTime);
}
