/*
 * Registers a class with an empty body, adding no functions or properties.
 */
#include "Core/HV_CheatManagerExtension.h"

IMPLEMENT_UCLASS(UHV_CheatManagerExtension, "/Script/Wrenhollow") {}
