// The pixel formats textures are made with, as far as game code names them.
// Left out: compressed and depth formats.
#pragma once

#include "CoreMinimal.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_B8G8R8A8 = 2,
	PF_G8 = 17,
	PF_FloatRGBA = 21,
	PF_R8G8B8A8 = 57,
};

/** Bytes per pixel of an uncompressed format; 0 for PF_Unknown. */
ENGINE_API int32 GetPixelFormatBytes(EPixelFormat Format);
