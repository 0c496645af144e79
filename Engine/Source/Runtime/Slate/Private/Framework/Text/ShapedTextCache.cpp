#include "Framework/Text/ShapedTextCache.h"

#include "Fonts/FontCache.h"

TSharedRef<FShapedTextCache> FShapedTextCache::Create(const TSharedRef<FSlateFontCache>& InFontCache)
{
	return MakeShared<FShapedTextCache>(InFontCache);
}

FShapedGlyphSequencePtr FShapedTextCache::FindShapedText(const FCachedShapedTextKey& InKey) const
{
	const FShapedText* Found = CachedShapedText.Find(InKey);
	return Found != nullptr ? FShapedGlyphSequencePtr(Found->Whole) : nullptr;
}

FShapedGlyphSequenceRef FShapedTextCache::AddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
														TextBiDi::ETextDirection InTextDirection)
{
	const FShapedGlyphSequenceRef Shaped = FontCache->ShapeBidirectionalText(
		InText, InKey.TextRange.BeginIndex, InKey.TextRange.Len(), InKey.FontInfo, InKey.Scale, InTextDirection);
	CachedShapedText.Add(InKey, FShapedText{Shaped, {}});
	Sources.Add(FShapingSource{InKey, InTextDirection, Shaped});
	return Shaped;
}

const FShapedTextCache::FShapingSource* FShapedTextCache::FindCutSource(const FCachedShapedTextKey& InKey,
																		TextBiDi::ETextDirection InTextDirection) const
{
	for (const FShapingSource& Source : Sources)
	{
		const FTextRange& Range = Source.Key.TextRange;
		if (Source.TextDirection == InTextDirection && Range.BeginIndex <= InKey.TextRange.BeginIndex &&
			InKey.TextRange.EndIndex <= Range.EndIndex && Source.Key.Scale == InKey.Scale &&
			Source.Key.TextContext == InKey.TextContext && Source.Key.FontInfo == InKey.FontInfo &&
			Source.Shaped->CanCutAsShapedApart(InKey.TextRange.BeginIndex, InKey.TextRange.EndIndex))
		{
			return &Source;
		}
	}
	return nullptr;
}

FShapedGlyphSequenceRef FShapedTextCache::MakeCut(const FShapedGlyphSequence& Source, const FTextRange& InRange)
{
	// Retired cuts come free in the order they were made, as the frame that drew them is drawn again.
	const bool bReuse = NextRetiredCut < RetiredCuts.Num() && RetiredCuts[NextRetiredCut].IsUnique();
	const TSharedRef<FShapedGlyphSequence> Cut =
		bReuse ? RetiredCuts[NextRetiredCut++]
			   : MakeShared<FShapedGlyphSequence>(TArray<FShapedGlyphEntry>(), int16(0), uint16(0), nullptr,
												  FFontOutlineSettings(), FSlateFontPixelateConfig(),
												  FShapedGlyphSequence::FSourceTextRange());
	Cut->AssignSubSequence(Source, InRange.BeginIndex, InRange.EndIndex);
	Cuts.Add(Cut);
	return Cut;
}

FShapedTextCache::FShapedText& FShapedTextCache::FindOrAddEntry(const FCachedShapedTextKey& InKey, const TCHAR* InText,
																TextBiDi::ETextDirection InTextDirection)
{
	if (FShapedText* Found = CachedShapedText.Find(InKey))
	{
		return *Found;
	}
	if (const FShapingSource* Source = FindCutSource(InKey, InTextDirection))
	{
		return CachedShapedText.Add(InKey, FShapedText{MakeCut(*Source->Shaped, InKey.TextRange), {}});
	}
	AddShapedText(InKey, InText, InTextDirection);
	return CachedShapedText.FindChecked(InKey);
}

FShapedGlyphSequenceRef FShapedTextCache::FindOrAddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
															  TextBiDi::ETextDirection InTextDirection)
{
	return FindOrAddEntry(InKey, InText, InTextDirection).Whole;
}

FShapedGlyphSequencePtr FShapedTextCache::FindOrAddSubSequence(const FCachedShapedTextKey& InKey,
															   const FTextRange& InSubRange, const TCHAR* InText,
															   TextBiDi::ETextDirection InTextDirection)
{
	FShapedText& Entry = FindOrAddEntry(InKey, InText, InTextDirection);
	if (InSubRange == InKey.TextRange)
	{
		return Entry.Whole;
	}
	if (const FShapedGlyphSequencePtr* Found = Entry.SubSequences.Find(InSubRange))
	{
		return *Found;
	}
	const FShapedGlyphSequencePtr Sub = Entry.Whole->GetSubSequence(InSubRange.BeginIndex, InSubRange.EndIndex);
	Entry.SubSequences.Add(InSubRange, Sub);
	return Sub;
}

void FShapedTextCache::Clear()
{
	CachedShapedText.Reset();
	Sources.Reset();
	// This generation's cuts retire; the older ones still unused are let go.
	Swap(Cuts, RetiredCuts);
	Cuts.Reset();
	NextRetiredCut = 0;
}

FVector2D ShapedTextCacheUtil::MeasureShapedText(const FShapedTextCacheRef& InShapedTextCache,
												 const FCachedShapedTextKey& InRunKey, const FTextRange& InMeasureRange,
												 const TCHAR* InText)
{
	const FShapedGlyphSequenceRef Whole =
		InShapedTextCache->FindOrAddShapedText(InRunKey, InText, InRunKey.TextContext.BaseDirection);
	const TOptional<int32> Width = Whole->GetMeasuredWidth(InMeasureRange.BeginIndex, InMeasureRange.EndIndex);
	if (Width.IsSet())
	{
		return FVector2D(static_cast<float>(Width.GetValue()), static_cast<float>(Whole->GetMaxTextHeight()));
	}
	// The range splits a cluster of the run's text: measure it shaped on its own.
	const FCachedShapedTextKey RangeKey(InMeasureRange, InRunKey.Scale, InRunKey.TextContext, InRunKey.FontInfo);
	const FShapedGlyphSequenceRef Alone =
		InShapedTextCache->FindOrAddShapedText(RangeKey, InText, InRunKey.TextContext.BaseDirection);
	return FVector2D(static_cast<float>(Alone->GetMeasuredWidth()), static_cast<float>(Alone->GetMaxTextHeight()));
}

FShapedGlyphSequenceRef ShapedTextCacheUtil::GetShapedTextSubSequence(const FShapedTextCacheRef& InShapedTextCache,
																	  const FCachedShapedTextKey& InRunKey,
																	  const FTextRange& InTextRange,
																	  const TCHAR* InText,
																	  TextBiDi::ETextDirection InTextDirection)
{
	const FShapedGlyphSequencePtr Sub =
		InShapedTextCache->FindOrAddSubSequence(InRunKey, InTextRange, InText, InTextDirection);
	if (Sub.IsValid())
	{
		return Sub.ToSharedRef();
	}
	const FCachedShapedTextKey RangeKey(InTextRange, InRunKey.Scale, InRunKey.TextContext, InRunKey.FontInfo);
	return InShapedTextCache->FindOrAddShapedText(RangeKey, InText, InTextDirection);
}
