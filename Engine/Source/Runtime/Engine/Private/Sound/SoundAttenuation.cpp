/*
 * Registers USoundAttenuation with the reflection system under /Script/Engine; the empty body adds
 * no properties or class flags.
 */
#include "Sound/SoundAttenuation.h"

IMPLEMENT_UCLASS(USoundAttenuation, "/Script/Engine") {}
