#include "InputCoreTypes.h"

IMPLEMENT_USTRUCT(FKey, "/Script/InputCore")
{
	Builder.Property(TEXT("KeyName"), &FKey::KeyName);
}

const FKey EKeys::Invalid;
