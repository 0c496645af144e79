/*
 * Holds a run of shaped glyphs and answers questions about ranges of its source text: how wide a
 * range is, and which glyphs make it up. Queries first build an index of cluster starts, which
 * records each cluster's source position, first glyph and the width before it. FindClusterRange
 * turns source positions into clusters, FindGlyphRange turns those into glyphs and a width, and
 * the measuring and cutting methods build on that. Source positions stay absolute, so a cut piece
 * is queried with the same indices as the sequence it came from.
 */
#include "Fonts/ShapedGlyphSequence.h"

#include "Algo/BinarySearch.h"

FShapedGlyphSequence::FShapedGlyphSequence(TArray<FShapedGlyphEntry> InGlyphsToRender, int16 InTextBaseline,
										   uint16 InMaxTextHeight, const UObject* InFontMaterial,
										   const FFontOutlineSettings& InOutlineSettings,
										   const FSlateFontPixelateConfig& InPixelateConfig,
										   const FSourceTextRange& InSourceTextRange)
	: GlyphsToRender(MoveTemp(InGlyphsToRender)), TextBaseline(InTextBaseline), MaxTextHeight(InMaxTextHeight),
	  FontMaterial(InFontMaterial), OutlineSettings(InOutlineSettings), PixelateConfig(InPixelateConfig),
	  SourceTextRange(InSourceTextRange)
{
	for (const FShapedGlyphEntry& Glyph : GlyphsToRender)
	{
		SequenceWidth += Glyph.XAdvance;
	}
}

// Runs on the first query and returns at once afterwards. Const queries write the index here, so
// they need to stay on one thread.
void FShapedGlyphSequence::BuildClusterIndex() const
{
	if (bClusterIndexBuilt)
	{
		return;
	}
	bClusterIndexBuilt = true;
	// A glyph without characters continues the cluster before it; only cluster starts are searched.
	int32 NumClusters = 0;
	for (const FShapedGlyphEntry& Glyph : GlyphsToRender)
	{
		NumClusters += Glyph.NumCharactersInGlyph != 0 ? 1 : 0;
	}
	Clusters.Reserve(NumClusters);
	int32 WidthBefore = 0;
	// Both flags survive when there are fewer than two clusters, and Ascending then wins, so an
	// empty sequence also gets the lookup table below.
	bool bAscending = true;
	bool bDescending = true;
	for (int32 GlyphIndex = 0; GlyphIndex < GlyphsToRender.Num(); ++GlyphIndex)
	{
		const FShapedGlyphEntry& Glyph = GlyphsToRender[GlyphIndex];
		if (Glyph.NumCharactersInGlyph != 0)
		{
			if (Clusters.Num() > 0)
			{
				bAscending &= Clusters.Last().SourceIndex <= Glyph.SourceIndex;
				bDescending &= Clusters.Last().SourceIndex >= Glyph.SourceIndex;
			}
			Clusters.Add(FClusterStart{Glyph.SourceIndex, GlyphIndex, WidthBefore});
		}
		// Continuation glyphs add to the width too, so the next cluster's WidthBefore covers the
		// whole cluster before it.
		WidthBefore += Glyph.XAdvance;
	}
	ClusterOrder =
		bAscending ? EClusterOrder::Ascending : (bDescending ? EClusterOrder::Descending : EClusterOrder::Unordered);
	if (ClusterOrder == EClusterOrder::Ascending && SourceTextRange.SourceTextLength >= 0)
	{
		// Maps each source offset, including the one past the end, to the first cluster at or
		// after it. With text starting at 10, length 4 and clusters at 10, 11 and 13, the table is
		// 0, 1, 2, 2, 3.
		ClusterAtOrAfter.SetNumUninitialized(SourceTextRange.SourceTextLength + 1);
		int32 Cluster = 0;
		for (int32 Offset = 0; Offset <= SourceTextRange.SourceTextLength; ++Offset)
		{
			while (Cluster < Clusters.Num() && Clusters[Cluster].SourceIndex < SourceTextRange.SourceTextIndex + Offset)
			{
				++Cluster;
			}
			ClusterAtOrAfter[Offset] = Cluster;
		}
	}
}

// Returns the cluster that starts exactly at SourceIndex, or null when the index falls inside a
// cluster or outside the text. BuildClusterIndex must have run, and the order must not be
// Unordered, because the fallback is a binary search over descending positions.
const FShapedGlyphSequence::FClusterStart* FShapedGlyphSequence::FindClusterAt(int32 SourceIndex) const
{
	const int32 Offset = SourceIndex - SourceTextRange.SourceTextIndex;
	const int32 Index =
		ClusterOrder == EClusterOrder::Ascending
			? (ClusterAtOrAfter.IsValidIndex(Offset) ? ClusterAtOrAfter[Offset] : Clusters.Num())
			: Algo::LowerBound(Clusters, SourceIndex,
							   [](const FClusterStart& Cluster, int32 Value) { return Cluster.SourceIndex > Value; });
	return Index < Clusters.Num() && Clusters[Index].SourceIndex == SourceIndex ? &Clusters[Index] : nullptr;
}

// Returns false when the range leaves the source text or an end splits a cluster. A valid range
// that holds no cluster returns true with OutFirst set to INDEX_NONE, so callers must test for
// both.
bool FShapedGlyphSequence::FindClusterRange(int32 StartIndex, int32 EndIndex, int32& OutFirst, int32& OutEnd) const
{
	BuildClusterIndex();
	const int32 SourceEnd = SourceTextRange.SourceTextIndex + SourceTextRange.SourceTextLength;
	// This check also keeps the table lookups below in bounds. A negative source length cannot get
	// past it, since no ordered pair of indices fits.
	if (StartIndex < SourceTextRange.SourceTextIndex || EndIndex > SourceEnd || StartIndex > EndIndex)
	{
		return false;
	}
	const int32 NumClusters = Clusters.Num();
	if (ClusterOrder == EClusterOrder::Ascending)
	{
		// The range's glyphs run from the first cluster at or after its start to the first at or after its end.
		OutFirst = ClusterAtOrAfter[StartIndex - SourceTextRange.SourceTextIndex];
		OutEnd = ClusterAtOrAfter[EndIndex - SourceTextRange.SourceTextIndex];
		// With clusters at 10, 11 and 13, the range 11 to 13 is accepted, but 12 to 13 is refused
		// because 12 lies inside the cluster at 11. The end of the text is a boundary although no
		// cluster starts there.
		const auto StartsAt = [this, NumClusters, SourceEnd](int32 Cluster, int32 SourceIndex)
		{ return SourceIndex == SourceEnd || (Cluster < NumClusters && Clusters[Cluster].SourceIndex == SourceIndex); };
		if (!StartsAt(OutFirst, StartIndex) || !StartsAt(OutEnd, EndIndex))
		{
			return false;
		}
		if (OutFirst == NumClusters || Clusters[OutFirst].SourceIndex >= EndIndex)
		{
			OutFirst = INDEX_NONE;
		}
		return true;
	}
	if (ClusterOrder == EClusterOrder::Unordered)
	{
		return ScanClusterRange(StartIndex, EndIndex, OutFirst, OutEnd);
	}
	// As in the ascending case, each end must start a cluster or be the end of the text.
	if ((StartIndex != SourceEnd && FindClusterAt(StartIndex) == nullptr) ||
		(EndIndex != SourceEnd && FindClusterAt(EndIndex) == nullptr))
	{
		return false;
	}
	// Right to left the clusters at or after the end come first, then those inside the range.
	OutFirst = Algo::LowerBound(Clusters, EndIndex,
								[](const FClusterStart& Cluster, int32 Value) { return Cluster.SourceIndex >= Value; });
	OutEnd = NumClusters > 0 && Clusters[0].SourceIndex >= EndIndex ? 0 : NumClusters;
	// The cluster found is the highest one below EndIndex; if it also lies before StartIndex, the
	// range holds nothing.
	if (OutFirst == NumClusters || Clusters[OutFirst].SourceIndex < StartIndex)
	{
		OutFirst = INDEX_NONE;
	}
	return true;
}

// Clusters in no particular order rule out both the table and a binary search, so each one is
// visited and the boundary tests are gathered along the way.
bool FShapedGlyphSequence::ScanClusterRange(int32 StartIndex, int32 EndIndex, int32& OutFirst, int32& OutEnd) const
{
	const int32 SourceEnd = SourceTextRange.SourceTextIndex + SourceTextRange.SourceTextLength;
	OutFirst = INDEX_NONE;
	OutEnd = INDEX_NONE;
	bool bStartOnBoundary = StartIndex == SourceEnd;
	bool bEndOnBoundary = EndIndex == SourceEnd;
	for (int32 Index = 0; Index < Clusters.Num(); ++Index)
	{
		const int32 SourceIndex = Clusters[Index].SourceIndex;
		bStartOnBoundary |= SourceIndex == StartIndex;
		bEndOnBoundary |= SourceIndex == EndIndex;
		if (SourceIndex >= StartIndex && SourceIndex < EndIndex)
		{
			OutFirst = OutFirst == INDEX_NONE ? Index : OutFirst;
		}
		else if (SourceIndex >= EndIndex && OutEnd == INDEX_NONE)
		{
			OutEnd = Index;
		}
	}
	OutEnd = OutEnd == INDEX_NONE ? Clusters.Num() : OutEnd;
	return bStartOnBoundary && bEndOnBoundary;
}

bool FShapedGlyphSequence::FindGlyphRange(int32 StartIndex, int32 EndIndex, FGlyphRange& OutRange) const
{
	int32 First = INDEX_NONE;
	int32 End = INDEX_NONE;
	if (!FindClusterRange(StartIndex, EndIndex, First, End))
	{
		return false;
	}
	// Resetting first means that an empty range reports zero glyphs and zero width, whatever the
	// caller passed in.
	OutRange = FGlyphRange();
	if (First == INDEX_NONE)
	{
		return true;
	}
	const bool bToTheEnd = End == Clusters.Num();
	OutRange.FirstGlyph = Clusters[First].FirstGlyph;
	OutRange.EndGlyph = bToTheEnd ? GlyphsToRender.Num() : Clusters[End].FirstGlyph;
	if (OutRange.EndGlyph > OutRange.FirstGlyph)
	{
		// Widths are differences of running totals, so no glyphs are summed here. With advances 5,
		// 6 and 7 the totals before each are 0, 5 and 11, and the middle glyph measures 11 - 5 =
		// 6.
		OutRange.Width = (bToTheEnd ? SequenceWidth : Clusters[End].WidthBefore) - Clusters[First].WidthBefore;
	}
	return true;
}

// An unset result means that the range cannot be cut at these positions, which differs from a
// measured width of zero.
TOptional<int32> FShapedGlyphSequence::GetMeasuredWidth(int32 StartIndex, int32 EndIndex) const
{
	FGlyphRange Range;
	if (!FindGlyphRange(StartIndex, EndIndex, Range))
	{
		return TOptional<int32>();
	}
	return Range.Width;
}

void FShapedGlyphSequence::AssignGlyphRange(const FShapedGlyphSequence& Source, const FGlyphRange& Range,
											int32 StartIndex, int32 EndIndex)
{
	// Source must be a different sequence, because this array is emptied before Source's glyphs
	// are read. Reset keeps the allocation for reuse.
	GlyphsToRender.Reset();
	if (Range.EndGlyph > Range.FirstGlyph)
	{
		GlyphsToRender.Append(Source.GlyphsToRender.GetData() + Range.FirstGlyph, Range.EndGlyph - Range.FirstGlyph);
	}
	TextBaseline = Source.TextBaseline;
	MaxTextHeight = Source.MaxTextHeight;
	FontMaterial = Source.FontMaterial;
	OutlineSettings = Source.OutlineSettings;
	PixelateConfig = Source.PixelateConfig;
	SourceTextRange = FSourceTextRange{StartIndex, EndIndex - StartIndex};
	SequenceWidth = Range.Width;
	// The old index describes the previous glyphs, so it is dropped and the next query rebuilds
	// it.
	Clusters.Reset();
	ClusterAtOrAfter.Reset();
	bClusterIndexBuilt = false;
}

FShapedGlyphSequencePtr FShapedGlyphSequence::GetSubSequence(int32 StartIndex, int32 EndIndex) const
{
	FGlyphRange Range;
	if (!FindGlyphRange(StartIndex, EndIndex, Range))
	{
		return nullptr;
	}
	const TSharedRef<FShapedGlyphSequence> Sub =
		MakeShared<FShapedGlyphSequence>(TArray<FShapedGlyphEntry>(), TextBaseline, MaxTextHeight, FontMaterial,
										 OutlineSettings, PixelateConfig, FSourceTextRange());
	Sub->AssignGlyphRange(*this, Range, StartIndex, EndIndex);
	return Sub;
}

// Reuses this object instead of allocating a new one as GetSubSequence does. The range is resolved
// first, so a failed call leaves the current contents untouched.
bool FShapedGlyphSequence::AssignSubSequence(const FShapedGlyphSequence& Source, int32 StartIndex, int32 EndIndex)
{
	FGlyphRange Range;
	if (!Source.FindGlyphRange(StartIndex, EndIndex, Range))
	{
		return false;
	}
	AssignGlyphRange(Source, Range, StartIndex, EndIndex);
	return true;
}

// Tells whether both ends are places where HarfBuzz reports that breaking the text does not change
// the shaping. The sequence's own ends qualify without a lookup; an inner end must start a cluster
// whose first glyph has bSafeToBreakBefore.
bool FShapedGlyphSequence::CanCutAsShapedApart(int32 StartIndex, int32 EndIndex) const
{
	const int32 SourceStart = SourceTextRange.SourceTextIndex;
	const int32 SourceEnd = SourceStart + SourceTextRange.SourceTextLength;
	const auto IsSafeEnd = [this, SourceStart, SourceEnd](int32 Index)
	{
		if (Index == SourceStart || Index == SourceEnd)
		{
			return true;
		}
		// An unordered sequence cannot be searched, so its inner positions are refused.
		const FClusterStart* Cluster = ClusterOrder != EClusterOrder::Unordered ? FindClusterAt(Index) : nullptr;
		return Cluster != nullptr && GlyphsToRender[Cluster->FirstGlyph].bSafeToBreakBefore;
	};
	// The lambda above reads ClusterOrder and the clusters, so the index has to exist before its
	// first call.
	BuildClusterIndex();
	return StartIndex >= SourceStart && EndIndex <= SourceEnd && StartIndex <= EndIndex && IsSafeEnd(StartIndex) &&
		   IsSafeEnd(EndIndex);
}
