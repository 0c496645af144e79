/*
 * Packs bitmaps into one page by tracking a skyline: segments ordered left to right that together
 * span the full width, each holding the first row still free in its columns. AddBitmap asks FitAt
 * about every segment, then RaiseSkyline records the space taken before the pixels are copied.
 * Gaps left beneath a raised segment are not reused, and nothing here frees space.
 */
#include "Textures/TextureAtlas.h"

namespace
{
constexpr int32 Padding = 1;
}

FSlateTextureAtlas::FSlateTextureAtlas(int32 InWidth, int32 InHeight) : Width(InWidth), Height(InHeight)
{
	Pixels.SetNumZeroed(Width * Height);
	Skyline.Add(FSkylineSegment{0, 0, Width});
}

int32 FSlateTextureAtlas::FitAt(int32 Index, int32 PaddedWidth, int32 PaddedHeight) const
{
	const int32 X = Skyline[Index].X;
	if (X + PaddedWidth > Width)
	{
		return -1;
	}
	int32 Top = 0;
	int32 RemainingWidth = PaddedWidth;
	// A box may span several segments and rests on the most filled one: Y values 14 and 20 under
	// it give Top 20.
	for (int32 Segment = Index; RemainingWidth > 0; ++Segment)
	{
		if (Segment >= Skyline.Num())
		{
			return -1;
		}
		Top = FMath::Max(Top, Skyline[Segment].Y);
		if (Top + PaddedHeight > Height)
		{
			return -1;
		}
		RemainingWidth -= Skyline[Segment].SegmentWidth;
	}
	return Top;
}

void FSlateTextureAtlas::RaiseSkyline(int32 Index, int32 X, int32 Top, int32 PaddedWidth)
{
	const int32 Right = X + PaddedWidth;
	// Top is the first free row after the box. On an empty 1024-wide page, a 10x12 bitmap inserts
	// {0, 14, 12}, and the old segment shrinks to {12, 0, 1012}.
	Skyline.Insert(FSkylineSegment{X, Top, PaddedWidth}, Index);
	// Trim or remove the segments the new one now covers.
	for (int32 Segment = Index + 1; Segment < Skyline.Num();)
	{
		FSkylineSegment& Next = Skyline[Segment];
		if (Next.X >= Right)
		{
			break;
		}
		const int32 NextRight = Next.X + Next.SegmentWidth;
		if (NextRight <= Right)
		{
			Skyline.RemoveAt(Segment);
			continue;
		}
		Next.SegmentWidth = NextRight - Right;
		Next.X = Right;
		break;
	}
	// Merge neighbours of one height.
	for (int32 Segment = 0; Segment + 1 < Skyline.Num();)
	{
		if (Skyline[Segment].Y == Skyline[Segment + 1].Y)
		{
			Skyline[Segment].SegmentWidth += Skyline[Segment + 1].SegmentWidth;
			Skyline.RemoveAt(Segment + 1);
		}
		else
		{
			++Segment;
		}
	}
}

bool FSlateTextureAtlas::AddBitmap(int32 BitmapWidth, int32 BitmapHeight, const uint8* Bitmap, int32 Pitch, int32& OutX,
								   int32& OutY)
{
	const int32 PaddedWidth = BitmapWidth + 2 * Padding;
	const int32 PaddedHeight = BitmapHeight + 2 * Padding;

	// Bottom-left rule: the segment that gives the lowest top, then the leftmost.
	int32 BestIndex = INDEX_NONE;
	int32 BestTop = 0;
	for (int32 Index = 0; Index < Skyline.Num(); ++Index)
	{
		const int32 Top = FitAt(Index, PaddedWidth, PaddedHeight);
		if (Top >= 0 && (BestIndex == INDEX_NONE || Top < BestTop))
		{
			BestIndex = Index;
			BestTop = Top;
		}
	}
	if (BestIndex == INDEX_NONE)
	{
		return false;
	}

	const int32 X = Skyline[BestIndex].X;
	RaiseSkyline(BestIndex, X, BestTop + PaddedHeight, PaddedWidth);
	// The padding leaves a border pixel on each side, so neighbouring bitmaps do not touch.
	OutX = X + Padding;
	OutY = BestTop + Padding;
	// A null bitmap still reserves and counts its space.
	if (Bitmap != nullptr)
	{
		for (int32 Row = 0; Row < BitmapHeight; ++Row)
		{
			FMemory::Memcpy(&Pixels[(OutY + Row) * Width + OutX], Bitmap + Row * Pitch, BitmapWidth);
		}
	}
	++NumBitmaps;
	return true;
}
