#include "Sound/SoundBase.h"

IMPLEMENT_UCLASS(USoundBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("Duration"), &USoundBase::Duration, CPF_Edit);
}
