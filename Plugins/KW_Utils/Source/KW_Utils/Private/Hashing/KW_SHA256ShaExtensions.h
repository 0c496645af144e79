// The compression back end on the x86 SHA extensions. Everything that touches
// CPUID or the instruction intrinsics stays in its source file, so the rest of
// the build needs no special compiler flags.
#pragma once

#include "CoreTypes.h"

/** True when the CPU reports the SHA extensions together with SSSE3 and SSE4.1. */
bool KW_SHA256_CpuHasShaExtensions();

/**
 * Compresses NumBlocks consecutive 64-byte blocks at Blocks into State with the
 * SHA instructions. Only call it when KW_SHA256_CpuHasShaExtensions() is true.
 */
void KW_SHA256_CompressBlocksShaExtensions(uint32* State, const uint8* Blocks, SIZE_T NumBlocks);
