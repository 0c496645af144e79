// FSlateTextureAtlas: one page of a glyph atlas. Rendered glyph bitmaps
// (8-bit coverage) are packed into the page by a skyline packer, with one
// pixel of padding around each, and copied into the page's pixels. With no
// GPU the page stays in memory; its pixels and placements can be read back.
#pragma once

#include "CoreMinimal.h"

class SLATECORE_API FSlateTextureAtlas
{
public:
	FSlateTextureAtlas(int32 InWidth, int32 InHeight);

	/**
	 * Places a Width x Height bitmap (rows of Pitch bytes; null for a blank
	 * one) and copies it in. False when the page has no room left for it.
	 */
	bool AddBitmap(int32 Width, int32 Height, const uint8* Bitmap, int32 Pitch, int32& OutX, int32& OutY);

	int32 GetWidth() const { return Width; }
	int32 GetHeight() const { return Height; }
	/** Coverage of the pixel (X, Y); 0 where nothing was placed. */
	uint8 GetPixel(int32 X, int32 Y) const { return Pixels[Y * Width + X]; }
	int32 GetNumBitmaps() const { return NumBitmaps; }

private:
	/** A segment of the skyline: columns [X, X + SegmentWidth) are filled up to Y. */
	struct FSkylineSegment
	{
		int32 X;
		int32 Y;
		int32 SegmentWidth;
	};

	/** The lowest top at which a PaddedWidth-wide box fits from segment Index, or -1. */
	int32 FitAt(int32 Index, int32 PaddedWidth, int32 PaddedHeight) const;
	void RaiseSkyline(int32 Index, int32 X, int32 Top, int32 PaddedWidth);

	int32 Width;
	int32 Height;
	TArray<uint8> Pixels;
	TArray<FSkylineSegment> Skyline;
	int32 NumBitmaps = 0;
};
