/*
 * Gives the bytes per pixel of a format, or 0 for PF_Unknown.
 */
#include "PixelFormat.h"

int32 GetPixelFormatBytes(EPixelFormat Format)
{
	switch (Format)
	{
		case PF_B8G8R8A8:
		case PF_R8G8B8A8:
			return 4;
		case PF_G8:
			return 1;
		case PF_FloatRGBA:
			return 8;
		case PF_Unknown:
			break;
	}
	return 0;
}
