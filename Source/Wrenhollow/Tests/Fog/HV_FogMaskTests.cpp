/*
 * Checks the arithmetic on the flag float directly, with no engine or component: a stored value is
 * rounded, cut to its low byte, and then has bits set or cleared.
 */
#include "Fog/HV_FogMask.h"

#include <gtest/gtest.h>

namespace
{
TEST(HV_FogMask, WritingFogRoundsKeepsTheLowByteAndSetsBitZero)
{
	struct FCase
	{
		float Stored;
		float Expected;
	};
	// The value 2.4 rounds to 2 and gains bit 0, giving 3, while -1 has all low bits set and so
	// reads as 255.
	for (const FCase Case : {FCase{0.f, 1.f}, FCase{2.6f, 3.f}, FCase{2.5f, 3.f}, FCase{2.4f, 3.f}, FCase{4.f, 5.f},
							 FCase{300.f, 45.f}, FCase{255.f, 255.f}, FCase{-1.f, 255.f}})
	{
		EXPECT_EQ(HV_FogMask::WithFogWritten(Case.Stored), Case.Expected) << Case.Stored;
	}
}

TEST(HV_FogMask, StencilBitsWrapModuloThirtyTwoWithoutNegativeShifts)
{
	struct FCase
	{
		float Stored;
		bool bValue;
		int32 Bit;
		float Expected;
	};
	// Bits above 7 are set in the float and lost on the next read; -1 is bit 31, 35 is bit 3.
	for (const FCase Case : {FCase{1.f, true, 3, 9.f}, FCase{9.f, false, 3, 1.f}, FCase{9.f, true, 35, 9.f},
							 FCase{1.f, true, 35, 9.f}, FCase{0.f, true, -1, 2147483648.f}, FCase{1.f, true, 8, 257.f},
							 FCase{257.f, false, 0, 0.f}, FCase{0.f, true, -29, 8.f}, FCase{2.6f, false, 0, 2.f}})
	{
		EXPECT_EQ(HV_FogMask::WithBit(Case.Stored, Case.bValue, Case.Bit), Case.Expected)
			<< Case.Stored << " " << Case.bValue << " " << Case.Bit;
	}
	EXPECT_EQ(HV_FogMask::Read(HV_FogMask::WithBit(0.f, true, -1)), 0u) << "bit 31 falls out of the low byte";
}
} // namespace
