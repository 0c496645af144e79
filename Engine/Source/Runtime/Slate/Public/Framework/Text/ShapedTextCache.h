// The shaped-text cache of a text layout, as the engine's: text shaped once
// per (range of a line, scale, context, font description) and reused every
// frame; a key matches only an equal font description, so two descriptions
// that differ in anything (pixelation included) are shaped and kept apart.
// Sub-sequences cut from cached text are cached too, so painting a laid-out
// text allocates nothing once warm. A range of a text already shaped in the
// same font, scale, context and direction is cut from it instead of shaped
// again when the shaper marked both its ends safe to break at (the glyphs
// are the same either way); the sequences cut before a Clear are refilled
// by later cuts once nothing else holds them, so a text that replaces
// another reuses its storage. ShapedTextCacheUtil holds the two operations
// runs use: measuring a range and getting its glyphs.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/ShapedGlyphSequence.h"
#include "Fonts/ShapedTextFwd.h"
#include "Fonts/SlateFontInfo.h"
#include "Framework/Text/TextRange.h"

class FSlateFontCache;

/** What shaping depends on besides the text and font: the base direction of the line. */
struct SLATE_API FShapedTextContext
{
	explicit FShapedTextContext(TextBiDi::ETextDirection InBaseDirection = TextBiDi::ETextDirection::LeftToRight)
		: BaseDirection(InBaseDirection)
	{
	}

	bool operator==(const FShapedTextContext& Other) const { return BaseDirection == Other.BaseDirection; }
	friend uint32 GetTypeHash(const FShapedTextContext& Context) { return ::GetTypeHash(uint8(Context.BaseDirection)); }

	TextBiDi::ETextDirection BaseDirection;
};

/**
 * What a shaped text is kept under. Its hash is taken once, when it is made:
 * a key's members are not changed afterwards.
 */
struct SLATE_API FCachedShapedTextKey
{
	FCachedShapedTextKey(const FTextRange& InTextRange, float InScale, const FShapedTextContext& InTextContext,
						 const FSlateFontInfo& InFontInfo)
		: TextRange(InTextRange), Scale(InScale), TextContext(InTextContext), FontInfo(InFontInfo)
	{
		KeyHash = HashCombine(GetTypeHash(TextRange), ::GetTypeHash(Scale));
		KeyHash = HashCombine(KeyHash, GetTypeHash(TextContext));
		KeyHash = HashCombine(KeyHash, GetTypeHash(FontInfo));
	}

	bool operator==(const FCachedShapedTextKey& Other) const
	{
		return KeyHash == Other.KeyHash && TextRange == Other.TextRange && Scale == Other.Scale &&
			   TextContext == Other.TextContext && FontInfo == Other.FontInfo;
	}
	friend uint32 GetTypeHash(const FCachedShapedTextKey& Key) { return Key.KeyHash; }

	FTextRange TextRange;
	float Scale;
	FShapedTextContext TextContext;
	FSlateFontInfo FontInfo;

private:
	uint32 KeyHash;
};

class SLATE_API FShapedTextCache
{
public:
	static TSharedRef<FShapedTextCache> Create(const TSharedRef<FSlateFontCache>& InFontCache);
	explicit FShapedTextCache(const TSharedRef<FSlateFontCache>& InFontCache) : FontCache(InFontCache) {}

	/** The text shaped for InKey, or null when none was added. */
	FShapedGlyphSequencePtr FindShapedText(const FCachedShapedTextKey& InKey) const;
	/**
	 * Shapes InKey's range of InText (the rest of InText is context) and keeps
	 * it under InKey; later keys of ranges inside it may be cut from it.
	 */
	FShapedGlyphSequenceRef AddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
										  TextBiDi::ETextDirection InTextDirection);
	/** FindShapedText, else AddShapedText. */
	FShapedGlyphSequenceRef FindOrAddShapedText(const FCachedShapedTextKey& InKey, const TCHAR* InText,
												TextBiDi::ETextDirection InTextDirection);
	/** The glyphs of InSubRange cut from the text shaped for InKey (cached); null when the range splits a cluster. */
	FShapedGlyphSequencePtr FindOrAddSubSequence(const FCachedShapedTextKey& InKey, const FTextRange& InSubRange,
												 const TCHAR* InText, TextBiDi::ETextDirection InTextDirection);

	/** Forgets everything shaped (when the text it was shaped from changes). */
	void Clear();
	/** How many texts have been shaped and kept since the last Clear (sub-sequences not counted). */
	int32 GetNumShapedTexts() const { return CachedShapedText.Num(); }
	FSlateFontCache& GetFontCache() const { return *FontCache; }

private:
	/** A shaped text and the sub-sequences cut from it, by their source range. */
	struct FShapedText
	{
		FShapedGlyphSequenceRef Whole;
		TMap<FTextRange, FShapedGlyphSequencePtr> SubSequences;
	};

	/** A text the shaper shaped, which ranges inside it may be cut from. */
	struct FShapingSource
	{
		FCachedShapedTextKey Key;
		TextBiDi::ETextDirection TextDirection;
		FShapedGlyphSequenceRef Shaped;
	};

	FShapedText& FindOrAddEntry(const FCachedShapedTextKey& InKey, const TCHAR* InText,
								TextBiDi::ETextDirection InTextDirection);
	/** A source InKey's glyphs can be cut from, exactly as shaping them would give; null when none can serve. */
	const FShapingSource* FindCutSource(const FCachedShapedTextKey& InKey,
										TextBiDi::ETextDirection InTextDirection) const;
	/** InRange of Source as a sequence of its own, in a retired cut when one is free. */
	FShapedGlyphSequenceRef MakeCut(const FShapedGlyphSequence& Source, const FTextRange& InRange);

	TSharedRef<FSlateFontCache> FontCache;
	TMap<FCachedShapedTextKey, FShapedText> CachedShapedText;
	TArray<FShapingSource> Sources;
	/** The sequences cut since the last Clear. */
	TArray<TSharedRef<FShapedGlyphSequence>> Cuts;
	/** Those cut before it, taken in order for new cuts while nothing else holds the next one. */
	TArray<TSharedRef<FShapedGlyphSequence>> RetiredCuts;
	int32 NextRetiredCut = 0;
};

using FShapedTextCachePtr = TSharedPtr<FShapedTextCache>;
using FShapedTextCacheRef = TSharedRef<FShapedTextCache>;

namespace ShapedTextCacheUtil
{
/**
 * Width and height of InMeasureRange of InText, shaped as part of InRunKey's
 * range (so kerning across the range's edges counts); the height is the
 * font's line height.
 */
SLATE_API FVector2D MeasureShapedText(const FShapedTextCacheRef& InShapedTextCache,
									  const FCachedShapedTextKey& InRunKey, const FTextRange& InMeasureRange,
									  const TCHAR* InText);

/**
 * The glyphs of InTextRange of InText, cut from the text shaped for InRunKey;
 * when the range splits a glyph cluster of that text, the range shaped on
 * its own.
 */
SLATE_API FShapedGlyphSequenceRef GetShapedTextSubSequence(const FShapedTextCacheRef& InShapedTextCache,
														   const FCachedShapedTextKey& InRunKey,
														   const FTextRange& InTextRange, const TCHAR* InText,
														   TextBiDi::ETextDirection InTextDirection);
} // namespace ShapedTextCacheUtil
