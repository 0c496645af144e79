/*
 * Registers Level as the one reflected property of the entry class.
 */
#include "Levels/HV_LevelManagerEntry.h"

#include "Engine/LevelStreaming.h"

IMPLEMENT_UCLASS(UHV_LevelManagerEntry, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Level"), &UHV_LevelManagerEntry::Level);
}
