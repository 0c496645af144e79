#include "Framework/Text/ShapedTextCache.h"

#include "Fonts/FontCache.h"

TSharedRef<FShapedTextCache> FShapedTextCache::Create(const TSharedRef<FSlateFontCache>& InFontCache)
{
	return MakeShared<FShapedTextCache>(InFontCache);
}

FShapedGlyphSequencePtr FShapedTextCache::FindShapedText(const FCachedShapedTextKey& InKey) const
{
	const FShapedGlyphSequenceRef* Found = CachedShapedText.Find(InKey);
	return Found != nullptr ? FShapedGlyphSequencePtr(*Found) : nullptr;
}

FShapedGlyphSequenceRef FShapedTextCache::AddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
														TextBiDi::ETextDirection InTextDirection)
{
	const FShapedGlyphSequenceRef Shaped = FontCache->ShapeBidirectionalText(
		InText, InKey.TextRange.BeginIndex, InKey.TextRange.Len(), InKey.FontInfo, InKey.Scale, InTextDirection);
	CachedShapedText.Add(InKey, Shaped);
	return Shaped;
}

FShapedGlyphSequenceRef FShapedTextCache::FindOrAddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
															  TextBiDi::ETextDirection InTextDirection)
{
	if (const FShapedGlyphSequenceRef* Found = CachedShapedText.Find(InKey))
	{
		return *Found;
	}
	return AddShapedText(InKey, InText, InTextDirection);
}

FShapedGlyphSequencePtr FShapedTextCache::FindOrAddSubSequence(const FCachedShapedTextKey& InKey,
															   const FTextRange& InSubRange, const TCHAR* InText,
															   TextBiDi::ETextDirection InTextDirection)
{
	const FSubSequenceKey SubKey{InKey, InSubRange};
	if (const FShapedGlyphSequencePtr* Found = CachedSubSequences.Find(SubKey))
	{
		return *Found;
	}
	const FShapedGlyphSequenceRef Whole = FindOrAddShapedText(InKey, InText, InTextDirection);
	const FShapedGlyphSequencePtr Sub = InSubRange == InKey.TextRange
											? FShapedGlyphSequencePtr(Whole)
											: Whole->GetSubSequence(InSubRange.BeginIndex, InSubRange.EndIndex);
	CachedSubSequences.Add(SubKey, Sub);
	return Sub;
}

void FShapedTextCache::Clear()
{
	CachedShapedText.Empty();
	CachedSubSequences.Empty();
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
