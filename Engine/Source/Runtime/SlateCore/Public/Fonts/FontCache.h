// FSlateFontCache: the font system behind Slate text, on FreeType and
// HarfBuzz. It finds the font file of a font description (its composite
// font's face, or the default DejaVu Sans faces that ship with Debian's
// fonts-dejavu-core), shapes text into FShapedGlyphSequences, keeps per-font
// character lists for plain text, and renders each glyph it is asked to draw
// (with its outline, when the font has one) into glyph atlas pages packed
// from the real bitmaps. The pages are kept in memory: there is no GPU.
// Tests can choose the page a glyph reports (Fonts/FontCacheTestHooks.h).
// Game thread only. Left out: font fallback per character, bidirectional
// reordering of mixed text and distance-field fonts.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/ShapedGlyphSequence.h"
#include "Fonts/ShapedTextFwd.h"
#include "Fonts/SlateFontInfo.h"

class FFreeTypeFace;
class FSlateTextShaper;
class FSlateTextureAtlas;
struct FFontData;

/** Where a rendered glyph lies in the atlas, and how it sits against the pen. */
struct SLATECORE_API FShapedGlyphFontAtlasData
{
	/** Pixels from the baseline up to the bitmap's top row. */
	int16 VerticalOffset = 0;
	/** Pixels from the pen to the bitmap's left column. */
	int16 HorizontalOffset = 0;
	uint16 StartU = 0;
	uint16 StartV = 0;
	/** Width of the bitmap in the atlas, in pixels. */
	uint16 USize = 0;
	/** Height of the bitmap in the atlas, in pixels (0 for a glyph that draws nothing). */
	uint16 VSize = 0;
	/** The atlas page. */
	int32 TextureIndex = 0;
	/** The bitmap is the glyph's outline. */
	bool SupportsOutline = false;
	/** False when the glyph could not be rendered. */
	bool Valid = false;
};

/** A character of plain text in one font and scale: its glyph, advance and atlas data. */
struct SLATECORE_API FCharacterEntry
{
	TCHAR Character = 0;
	uint32 GlyphIndex = 0;
	/** Pen advance in pixels (letter spacing included). */
	int16 XAdvance = 0;
	int16 VerticalOffset = 0;
	int16 HorizontalOffset = 0;
	/** The font's descender at this size, in pixels (negative). */
	int16 GlobalDescender = 0;
	uint16 StartU = 0;
	uint16 StartV = 0;
	uint16 USize = 0;
	uint16 VSize = 0;
	int32 TextureIndex = 0;
	/** The font has kerning pairs. */
	bool HasKerning = false;
	bool SupportsOutline = false;
	bool Valid = false;
};

/** The characters of one font description at one scale, rendered on first use. */
class SLATECORE_API FCharacterList
{
public:
	FCharacterList(class FSlateFontCache& InFontCache, const FSlateFontInfo& InFontInfo, float InFontScale,
				   const FFontOutlineSettings& InOutlineSettings);

	/** The entry of Character (rendered into the atlas on first use); a copy, as later lookups may move entries. */
	FCharacterEntry GetCharacter(TCHAR Character);
	/** Kerning between two characters of this list, in pixels. */
	int8 GetKerning(const FCharacterEntry& First, const FCharacterEntry& Second);
	uint16 GetMaxHeight() const { return MaxHeight; }
	int16 GetBaseline() const { return Baseline; }
	const FSlateFontInfo& GetFontInfo() const { return FontInfo; }

private:
	const FCharacterEntry& FindOrAddCharacter(TCHAR Character);

	FSlateFontCache& FontCache;
	FSlateFontInfo FontInfo;
	float FontScale;
	FFontOutlineSettings OutlineSettings;
	uint16 MaxHeight = 0;
	int16 Baseline = 0;
	TMap<TCHAR, FCharacterEntry> Entries;
};

class SLATECORE_API FSlateFontCache
{
public:
	/** The width and height of every atlas page, in pixels. */
	static constexpr int32 AtlasPageSize = 1024;

	FSlateFontCache();
	~FSlateFontCache();
	FSlateFontCache(const FSlateFontCache&) = delete;
	FSlateFontCache& operator=(const FSlateFontCache&) = delete;

	/**
	 * Shapes InTextLen characters of InText from InTextStart (the characters
	 * around them are context for shaping) with the font description at
	 * InFontScale. The sequence carries the description's outline and
	 * pixelation record. A font that cannot be loaded gives no glyphs.
	 */
	FShapedGlyphSequenceRef ShapeUnidirectionalText(const TCHAR* InText, int32 InTextStart, int32 InTextLen,
													const FSlateFontInfo& InFontInfo, float InFontScale,
													TextBiDi::ETextDirection InTextDirection);
	/** The same with a base direction; text is shaped as one run in that direction. */
	FShapedGlyphSequenceRef ShapeBidirectionalText(const TCHAR* InText, int32 InTextStart, int32 InTextLen,
												   const FSlateFontInfo& InFontInfo, float InFontScale,
												   TextBiDi::ETextDirection InBaseDirection);

	/**
	 * The glyph rendered into the atlas (once; later calls find it): its fill,
	 * or its outline when InOutlineSettings has a size above 0.
	 */
	FShapedGlyphFontAtlasData GetShapedGlyphFontAtlasData(const FShapedGlyphEntry& InShapedGlyph,
														  const FFontOutlineSettings& InOutlineSettings);

	/** The character list of the font description at FontScale, for the fill or the outline pass. */
	FCharacterList& GetCharacterList(const FSlateFontInfo& InFontInfo, float FontScale,
									 const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings::NoOutline);

	/** The font's line height at FontScale in pixels, outline included; 0 for a font that cannot be loaded. */
	uint16 GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale);
	/** The font's descender at FontScale in pixels (negative). */
	int16 GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale);

	int32 GetNumAtlasPages() const { return AtlasPages.Num(); }
	const FSlateTextureAtlas& GetAtlasPage(int32 Index) const { return *AtlasPages[Index]; }

	/** The font file that draws InFontInfo (its composite font's face, else the default font's). */
	FString GetFontFilename(const FSlateFontInfo& InFontInfo) const;
	/** The faces of the default font, by typeface name. */
	static const FCompositeFont& GetDefaultCompositeFont();

	/** Forgets every rendered glyph and character list (the atlas pages start empty again). */
	void FlushCache();

private:
	friend class FCharacterList;

	struct FGlyphKey
	{
		const FFreeTypeFace* Face;
		uint32 GlyphIndex;
		int64 CharHeight;
		int32 OutlineSize;
		bool bSeparateFillAlpha;
		bool operator==(const FGlyphKey& Other) const = default;
		friend uint32 GetTypeHash(const FGlyphKey& Key)
		{
			uint32 Hash = HashCombine(PointerHash(Key.Face), ::GetTypeHash(Key.GlyphIndex));
			Hash = HashCombine(Hash, ::GetTypeHash(Key.CharHeight));
			return HashCombine(Hash, ::GetTypeHash(Key.OutlineSize * 2 + (Key.bSeparateFillAlpha ? 1 : 0)));
		}
	};

	struct FCharacterListKey
	{
		FSlateFontInfo FontInfo;
		float FontScale;
		int32 OutlineSize;
		bool operator==(const FCharacterListKey& Other) const
		{
			return FontInfo == Other.FontInfo && FontScale == Other.FontScale && OutlineSize == Other.OutlineSize;
		}
		friend uint32 GetTypeHash(const FCharacterListKey& Key)
		{
			return HashCombine(GetTypeHash(Key.FontInfo),
							   HashCombine(::GetTypeHash(Key.FontScale), ::GetTypeHash(Key.OutlineSize)));
		}
	};

	/** The loaded face of InFontInfo, or null when its file cannot be loaded. */
	TSharedPtr<FFreeTypeFace> FindFace(const FSlateFontInfo& InFontInfo);
	TSharedPtr<FFreeTypeFace> FindFaceByFilename(const FString& Filename);
	/** Renders and packs one glyph of Face at its current size; an invalid result when it fails. */
	FShapedGlyphFontAtlasData RenderGlyph(FFreeTypeFace& Face, uint32 GlyphIndex, int32 OutlineSizePixels);
	FShapedGlyphFontAtlasData FindOrRenderGlyph(FFreeTypeFace& Face, int32 FontSize, float FontScale, uint32 GlyphIndex,
												const FFontOutlineSettings& InOutlineSettings);

	TMap<FString, TSharedPtr<FFreeTypeFace>> FacesByFilename;
	/**
	 * The face found last and what it was found for (the composite font, held
	 * so that its address is not reused, and the typeface): text asks for the
	 * same font many times in a row.
	 */
	TSharedPtr<const FCompositeFont> LastFaceCompositeFont;
	FName LastFaceTypeface;
	TSharedPtr<FFreeTypeFace> LastFace;
	bool bHasLastFace = false;
	TMap<FGlyphKey, FShapedGlyphFontAtlasData> RenderedGlyphs;
	TMap<FCharacterListKey, TUniquePtr<FCharacterList>> CharacterLists;
	TArray<TUniquePtr<FSlateTextureAtlas>> AtlasPages;
	TUniquePtr<FSlateTextShaper> TextShaper;
};
