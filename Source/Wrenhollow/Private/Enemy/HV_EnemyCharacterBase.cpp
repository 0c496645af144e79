#include "Enemy/HV_EnemyCharacterBase.h"

#include "Components/CapsuleComponent.h"

IMPLEMENT_UCLASS(AHV_EnemyCharacterBase, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Event<FTransform(float&, float&)>(TEXT("GetLOSParams"), FUNC_BlueprintImplementableEvent,
											  {TEXT("Range"), TEXT("Height")});
	Builder.Property(TEXT("CapsuleComponent"), &AHV_EnemyCharacterBase::CapsuleComponent);
	Builder.Property(TEXT("bDead"), &AHV_EnemyCharacterBase::bDead, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAggrod"), &AHV_EnemyCharacterBase::bAggrod, CPF_Edit | CPF_BlueprintVisible);
}

AHV_EnemyCharacterBase::AHV_EnemyCharacterBase()
{
	PrimaryActorTick.bCanEverTick = true;
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("CollisionCylinder")));
	CapsuleComponent->SetCollisionObjectType(ECC_Pawn);
	RootComponent = CapsuleComponent;
}

FTransform AHV_EnemyCharacterBase::GetLOSParams(float& Range, float& Height)
{
	return ProcessImplementableEvent<FTransform, float&, float&>(this, TEXT("GetLOSParams"), FTransform::Identity,
																 Range, Height);
}
