/*
 * Registers the player class, which adds no properties of its own.
 */
#include "LevelSequencePlayer.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(ULevelSequencePlayer, "/Script/LevelSequence") {}
