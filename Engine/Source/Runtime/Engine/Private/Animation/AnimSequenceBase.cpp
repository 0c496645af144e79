/*
 * Registers the abstract animation base with reflection, offering its play length as a pure
 * Blueprint call and its settings for editing.
 */
#include "Animation/AnimSequenceBase.h"

IMPLEMENT_UCLASS(UAnimSequenceBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("GetPlayLength"), &UAnimSequenceBase::GetPlayLength,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Property(TEXT("SequenceLength"), &UAnimSequenceBase::SequenceLength, CPF_Edit);
	Builder.Property(TEXT("RateScale"), &UAnimSequenceBase::RateScale, CPF_Edit);
}
