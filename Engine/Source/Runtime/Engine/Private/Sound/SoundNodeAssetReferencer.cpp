/*
 * Registers an abstract sound node class without properties of its own.
 */
#include "Sound/SoundNodeAssetReferencer.h"

IMPLEMENT_UCLASS(USoundNodeAssetReferencer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
