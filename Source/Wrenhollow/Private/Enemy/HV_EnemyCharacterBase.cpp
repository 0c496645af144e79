#include "Enemy/HV_EnemyCharacterBase.h"

IMPLEMENT_UCLASS(AHV_EnemyCharacterBase, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Event<FTransform(float&, float&)>(TEXT("GetLOSParams"), FUNC_BlueprintImplementableEvent,
											  {TEXT("Range"), TEXT("Height")});
	Builder.Property(TEXT("bDead"), &AHV_EnemyCharacterBase::bDead, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAggrod"), &AHV_EnemyCharacterBase::bAggrod, CPF_Edit | CPF_BlueprintVisible);
}

FTransform AHV_EnemyCharacterBase::GetLOSParams(float& Range, float& Height)
{
	return ProcessImplementableEvent<FTransform, float&, float&>(this, TEXT("GetLOSParams"), FTransform::Identity,
																 Range, Height);
}
