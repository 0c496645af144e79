#include "Fog/HV_FogMask.h"

namespace HV_FogMask
{
uint32 Read(float Stored)
{
	// Rounded in 64 bits: a mask holding bit 31 (2^31 as a float) must not saturate to all ones.
	return uint32(int64(FMath::FloorToDouble(double(Stored) + 0.5)) & 0xFF);
}

float WithFogWritten(float Stored)
{
	return float(Read(Stored) | 1u);
}

float WithBit(float Stored, bool bValue, int32 Bit)
{
	const uint32 Mask = 1u << (uint32(Bit) & 31u);
	const uint32 Value = Read(Stored);
	return float(bValue ? (Value | Mask) : (Value & ~Mask));
}
} // namespace HV_FogMask
