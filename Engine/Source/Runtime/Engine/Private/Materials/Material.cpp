/*
 * Registers UMaterial under /Script/Engine, adding no properties or class flags.
 */
#include "Materials/Material.h"

IMPLEMENT_UCLASS(UMaterial, "/Script/Engine") {}
