/*
 * Registers USoundConcurrency with the reflection system under /Script/Engine; the empty body adds
 * no properties or class flags.
 */
#include "Sound/SoundConcurrency.h"

IMPLEMENT_UCLASS(USoundConcurrency, "/Script/Engine") {}
