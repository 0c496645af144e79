/*
 * Registers the slot-save base class, which adds no properties.
 */
#include "KW_SaveGame.h"

IMPLEMENT_UCLASS(UKW_SaveGame, "/Script/KW_SaveUtils") {}
