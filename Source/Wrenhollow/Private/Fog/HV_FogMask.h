#pragma once

#include "CoreMinimal.h"

/**
 * The flag mask that fog-aware materials read from element 0 of a mesh's
 * default custom primitive data: a whole number 0-255 held as a float, bit 0
 * meaning "fog parameters written".
 */
namespace HV_FogMask
{
/** The stored float rounded to the nearest whole number (halves up), low 8 bits only. */
uint32 Read(float Stored);

/** Stored with bit 0 set. */
float WithFogWritten(float Stored);

/**
 * Stored with bit (Bit & 31) set or cleared. The bit number wraps
 * mathematically, so -1 is bit 31 and 35 is bit 3; bits above 7 are lost on
 * the next read, as before.
 */
float WithBit(float Stored, bool bValue, int32 Bit);
} // namespace HV_FogMask
