/*
 * Turns font descriptions into FreeType faces, shaped text, per-character metrics and glyph
 * bitmaps packed into atlas pages. A font resolves to a filename and then to a face, which is
 * loaded once and shared by all sizes, so code sets the pixel size before it measures or renders.
 * Shaped glyphs and FCharacterList both reach the atlas through FindOrRenderGlyph, so they share
 * rendered glyphs. Cached data holds real page numbers; the test overrides are applied to copies
 * on the way out.
 */
#include "Fonts/FontCache.h"

#include "Fonts/CompositeFont.h"
#include "Fonts/FontCacheTestHooks.h"
#include "Fonts/FreeTypeFace.h"
#include "Fonts/SlateTextShaper.h"
#include "Textures/TextureAtlas.h"

#include FT_GLYPH_H
#include FT_STROKER_H

namespace
{
/** The glyph-to-page map of the test hooks; empty outside tests. */
TMap<uint32, int32>& GlyphPageOverrides()
{
	// One map serves all caches in the process, and it is created on first use.
	static TMap<uint32, int32> Overrides;
	return Overrides;
}

int32 ReportedPage(uint32 GlyphIndex, int32 RealPage)
{
	const TMap<uint32, int32>& Overrides = GlyphPageOverrides();
	if (Overrides.Num() == 0)
	{
		return RealPage;
	}
	const int32* Override = Overrides.Find(GlyphIndex);
	// Glyphs missing from the map keep their real page. With a map of 5 to 3, glyph 5 is reported
	// on page 3 and glyph 6 stays where it is.
	return Override != nullptr ? *Override : RealPage;
}

int32 ScaledOutlineSize(const FFontOutlineSettings& OutlineSettings, float FontScale)
{
	// Rounded up so that a thin outline does not vanish at small scales: size 1 at scale 1.5 gives
	// 2 pixels, and at 0.25 it still gives 1.
	return OutlineSettings.OutlineSize > 0 ? FMath::CeilToInt(OutlineSettings.OutlineSize * FontScale) : 0;
}

int16 RoundedPixels(FT_Pos Value26Dot6)
{
	// FreeType's 26.6 values hold 64 units per pixel. Division truncates toward zero, so half a
	// pixel is added away from zero first: 96 becomes 128 / 64 = 2, and -96 becomes -2.
	return static_cast<int16>((Value26Dot6 + (Value26Dot6 >= 0 ? 32 : -32)) / 64);
}
} // namespace

namespace UE::SlateFontCacheTestHooks
{
void SetGlyphPageMap(const TMap<uint32, int32>& GlyphIndexToPage)
{
	// The whole map is replaced. Since pages are substituted at lookup, the change shows at once
	// and needs no flush.
	GlyphPageOverrides() = GlyphIndexToPage;
}

void ClearGlyphPageMap()
{
	GlyphPageOverrides().Empty();
}
} // namespace UE::SlateFontCacheTestHooks

const FCompositeFont& FSlateFontCache::GetDefaultCompositeFont()
{
	// Built once, on the first call; the returned reference stays valid for later callers.
	static const FCompositeFont DefaultFont = []
	{
		const FString Folder = TEXT("/usr/share/fonts/truetype/dejavu/");
		FTypeface Typeface;
		Typeface.AppendFont(FName(TEXT("Regular")), Folder + TEXT("DejaVuSans.ttf"))
			.AppendFont(FName(TEXT("Bold")), Folder + TEXT("DejaVuSans-Bold.ttf"))
			.AppendFont(FName(TEXT("Italic")), Folder + TEXT("DejaVuSans-Oblique.ttf"))
			.AppendFont(FName(TEXT("BoldItalic")), Folder + TEXT("DejaVuSans-BoldOblique.ttf"))
			.AppendFont(FName(TEXT("Mono")), Folder + TEXT("DejaVuSansMono.ttf"));
		return FCompositeFont(Typeface);
	}();
	return DefaultFont;
}

FSlateFontCache::FSlateFontCache() : TextShaper(MakeUnique<FSlateTextShaper>()) {}

// Defined here, where FSlateTextShaper is a complete type, because TUniquePtr needs that to delete
// it.
FSlateFontCache::~FSlateFontCache() = default;

FString FSlateFontCache::GetFontFilename(const FSlateFontInfo& InFontInfo) const
{
	const FCompositeFont* Composite = InFontInfo.GetCompositeFont();
	const FFontData* FontData = Composite != nullptr ? Composite->FindFontData(InFontInfo.TypefaceFontName) : nullptr;
	// The default font steps in only when there is no composite font or it has no entries. A
	// composite font that merely lacks the requested typeface answers with its own fallback.
	if (FontData == nullptr)
	{
		FontData = GetDefaultCompositeFont().FindFontData(InFontInfo.TypefaceFontName);
	}
	return FontData != nullptr ? FontData->GetFontFilename() : FString();
}

TSharedPtr<FFreeTypeFace> FSlateFontCache::FindFaceByFilename(const FString& Filename)
{
	if (const TSharedPtr<FFreeTypeFace>* Found = FacesByFilename.Find(Filename))
	{
		return *Found;
	}
	// A file that cannot be loaded is remembered as such and not tried again.
	TSharedPtr<FFreeTypeFace> Face = MakeShared<FFreeTypeFace>(Filename);
	if (!Face->IsValid())
	{
		Face.Reset();
	}
	FacesByFilename.Add(Filename, Face);
	return Face;
}

TSharedPtr<FFreeTypeFace> FSlateFontCache::FindFace(const FSlateFontInfo& InFontInfo)
{
	// The file depends only on the composite font and the typeface, and both are immutable.
	if (bHasLastFace && LastFaceCompositeFont == InFontInfo.CompositeFont &&
		LastFaceTypeface == InFontInfo.TypefaceFontName)
	{
		return LastFace;
	}
	LastFace = FindFaceByFilename(GetFontFilename(InFontInfo));
	LastFaceCompositeFont = InFontInfo.CompositeFont;
	LastFaceTypeface = InFontInfo.TypefaceFontName;
	bHasLastFace = true;
	return LastFace;
}

FShapedGlyphSequenceRef FSlateFontCache::ShapeUnidirectionalText(const TCHAR* InText, int32 InTextStart,
																 int32 InTextLen, const FSlateFontInfo& InFontInfo,
																 float InFontScale,
																 TextBiDi::ETextDirection InTextDirection)
{
	const TSharedPtr<FFreeTypeFace> Face = FindFace(InFontInfo);
	TArray<FShapedGlyphEntry> Glyphs;
	int16 Baseline = 0;
	uint16 MaxHeight = 0;
	if (Face.IsValid() && InText != nullptr)
	{
		Face->SetPixelSize(InFontInfo.Size, InFontScale);
		// InText must be null-terminated. The length runs to the end of the string, so the shaper
		// gets the text around the range as well: for "abcdef" with start 2 and length 2 it is 2 +
		// 2 + 2 = 6.
		const int32 FullLength = InTextStart + InTextLen + FCString::Strlen(InText + InTextStart + InTextLen);
		TextShaper->Shape(InText, FullLength, InTextStart, InTextLen, Face, InFontInfo, InFontScale, InTextDirection,
						  Glyphs);
		Baseline = GetBaseline(InFontInfo, InFontScale);
		MaxHeight = GetMaxCharacterHeight(InFontInfo, InFontScale);
	}
	// Without a face or text the sequence is still created, with no glyphs and zero metrics, so
	// callers never get null.
	return MakeShared<FShapedGlyphSequence>(MoveTemp(Glyphs), Baseline, MaxHeight, InFontInfo.FontMaterial,
											InFontInfo.OutlineSettings, InFontInfo.PixelateConfig,
											FShapedGlyphSequence::FSourceTextRange{InTextStart, InTextLen});
}

FShapedGlyphSequenceRef FSlateFontCache::ShapeBidirectionalText(const TCHAR* InText, int32 InTextStart, int32 InTextLen,
																const FSlateFontInfo& InFontInfo, float InFontScale,
																TextBiDi::ETextDirection InBaseDirection)
{
	// Any base direction other than RightToLeft is shaped as LeftToRight.
	return ShapeUnidirectionalText(InText, InTextStart, InTextLen, InFontInfo, InFontScale,
								   InBaseDirection == TextBiDi::ETextDirection::RightToLeft
									   ? TextBiDi::ETextDirection::RightToLeft
									   : TextBiDi::ETextDirection::LeftToRight);
}

uint16 FSlateFontCache::GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale)
{
	const TSharedPtr<FFreeTypeFace> Face = FindFace(InFontInfo);
	if (!Face.IsValid())
	{
		return 0;
	}
	Face->SetPixelSize(InFontInfo.Size, FontScale);
	const int32 Height = RoundedPixels(Face->GetFace()->size->metrics.height);
	// The outline is added once to the line height, and the sum is kept at zero or above before it
	// becomes unsigned.
	return static_cast<uint16>(FMath::Max(0, Height + ScaledOutlineSize(InFontInfo.OutlineSettings, FontScale)));
}

int16 FSlateFontCache::GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale)
{
	const TSharedPtr<FFreeTypeFace> Face = FindFace(InFontInfo);
	if (!Face.IsValid())
	{
		return 0;
	}
	Face->SetPixelSize(InFontInfo.Size, FontScale);
	// FreeType's descender is normally negative, so the baseline is too: -240 units round to -4
	// pixels.
	return RoundedPixels(Face->GetFace()->size->metrics.descender);
}

FShapedGlyphFontAtlasData FSlateFontCache::RenderGlyph(FFreeTypeFace& Face, uint32 GlyphIndex, int32 OutlineSizePixels)
{
	FShapedGlyphFontAtlasData AtlasData;
	FT_Face FreeTypeFace = Face.GetFace();
	// Embedded bitmaps are skipped, because the stroker below can work only on outlines.
	if (FT_Load_Glyph(FreeTypeFace, GlyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
	{
		return AtlasData;
	}

	FT_Glyph Glyph = nullptr;
	// Takes a separate copy of the glyph out of the face's slot; from here on each exit has to
	// release it.
	if (FT_Get_Glyph(FreeTypeFace->glyph, &Glyph) != 0)
	{
		return AtlasData;
	}
	if (OutlineSizePixels > 0 && Glyph->format == FT_GLYPH_FORMAT_OUTLINE)
	{
		FT_Stroker Stroker = nullptr;
		if (FT_Stroker_New(FFreeTypeLibrary::Get()->GetLibrary(), &Stroker) == 0)
		{
			// The stroker's radius is in 26.6 units, hence the factor 64.
			FT_Stroker_Set(Stroker, OutlineSizePixels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
			// The arguments 0 and 1 ask for the outer border and for the old glyph to be
			// destroyed, so Glyph now points to the widened shape, fill included.
			FT_Glyph_StrokeBorder(&Glyph, Stroker, 0, 1);
			FT_Stroker_Done(Stroker);
		}
		AtlasData.SupportsOutline = true;
	}
	if (FT_Glyph_To_Bitmap(&Glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
	{
		// A failed conversion leaves the glyph undestroyed, so it is released here.
		FT_Done_Glyph(Glyph);
		return AtlasData;
	}

	const FT_BitmapGlyph BitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(Glyph);
	const FT_Bitmap& Bitmap = BitmapGlyph->bitmap;
	const int32 Width = static_cast<int32>(Bitmap.width);
	const int32 Height = static_cast<int32>(Bitmap.rows);
	AtlasData.HorizontalOffset = static_cast<int16>(BitmapGlyph->left);
	AtlasData.VerticalOffset = static_cast<int16>(BitmapGlyph->top);
	AtlasData.USize = static_cast<uint16>(Width);
	AtlasData.VSize = static_cast<uint16>(Height);
	AtlasData.Valid = true;

	// A glyph without pixels (a space) takes no room in the atlas.
	if (Width > 0 && Height > 0)
	{
		int32 X = 0;
		int32 Y = 0;
		int32 Page = AtlasPages.Num() - 1;
		// Only the newest page is tried before a new one is opened; earlier pages are not searched
		// for gaps.
		if (Page < 0 || !AtlasPages[Page]->AddBitmap(Width, Height, Bitmap.buffer, Bitmap.pitch, X, Y))
		{
			AtlasPages.Add(MakeUnique<FSlateTextureAtlas>(AtlasPageSize, AtlasPageSize));
			Page = AtlasPages.Num() - 1;
			if (!AtlasPages[Page]->AddBitmap(Width, Height, Bitmap.buffer, Bitmap.pitch, X, Y))
			{
				// Larger than a page: nothing can hold it.
				AtlasData.Valid = false;
			}
		}
		AtlasData.TextureIndex = Page;
		AtlasData.StartU = static_cast<uint16>(X);
		AtlasData.StartV = static_cast<uint16>(Y);
	}
	// Bitmap refers to memory inside the glyph, so the release waits until the pixels have been
	// handed to the atlas.
	FT_Done_Glyph(Glyph);
	return AtlasData;
}

FShapedGlyphFontAtlasData FSlateFontCache::FindOrRenderGlyph(FFreeTypeFace& Face, int32 FontSize, float FontScale,
															 uint32 GlyphIndex,
															 const FFontOutlineSettings& InOutlineSettings)
{
	const int32 OutlineSizePixels = ScaledOutlineSize(InOutlineSettings, FontScale);
	// The key uses the computed character height, so size and scale pairs with equal heights share
	// an entry. The fill flag counts only with an outline, which avoids duplicates of plain
	// glyphs.
	const FGlyphKey Key{&Face, GlyphIndex, int64(FFreeTypeFace::ComputeCharHeight(FontSize, FontScale)),
						OutlineSizePixels, OutlineSizePixels > 0 && InOutlineSettings.bSeparateFillAlpha};
	FShapedGlyphFontAtlasData AtlasData;
	if (const FShapedGlyphFontAtlasData* Found = RenderedGlyphs.Find(Key))
	{
		AtlasData = *Found;
	}
	else
	{
		Face.SetPixelSize(FontSize, FontScale);
		AtlasData = RenderGlyph(Face, GlyphIndex, OutlineSizePixels);
		// Invalid results are stored too, so a glyph that fails is not tried again until the cache
		// is flushed.
		RenderedGlyphs.Add(Key, AtlasData);
	}
	return AtlasData;
}

FShapedGlyphFontAtlasData FSlateFontCache::GetShapedGlyphFontAtlasData(const FShapedGlyphEntry& InShapedGlyph,
																	   const FFontOutlineSettings& InOutlineSettings)
{
	// The shaped glyph holds its face weakly. If the face is gone, a default entry is returned.
	const TSharedPtr<FFreeTypeFace> Face =
		InShapedGlyph.FontFaceData.IsValid() ? InShapedGlyph.FontFaceData->FontFace.Pin() : nullptr;
	if (!Face.IsValid())
	{
		return FShapedGlyphFontAtlasData();
	}
	FShapedGlyphFontAtlasData AtlasData =
		FindOrRenderGlyph(*Face, InShapedGlyph.FontFaceData->FontSize, InShapedGlyph.FontFaceData->FontScale,
						  InShapedGlyph.GlyphIndex, InOutlineSettings);
	// AtlasData is a copy, so the override does not reach the cached entry.
	AtlasData.TextureIndex = ReportedPage(InShapedGlyph.GlyphIndex, AtlasData.TextureIndex);
	return AtlasData;
}

FCharacterList& FSlateFontCache::GetCharacterList(const FSlateFontInfo& InFontInfo, float FontScale,
												  const FFontOutlineSettings& InOutlineSettings)
{
	const FCharacterListKey Key{InFontInfo, FontScale, ScaledOutlineSize(InOutlineSettings, FontScale)};
	if (TUniquePtr<FCharacterList>* Found = CharacterLists.Find(Key))
	{
		return **Found;
	}
	// Lists live on the heap, so the returned reference survives growth of the map, but not
	// FlushCache.
	TUniquePtr<FCharacterList>& Added =
		CharacterLists.Add(Key, MakeUnique<FCharacterList>(*this, InFontInfo, FontScale, InOutlineSettings));
	return *Added;
}

void FSlateFontCache::FlushCache()
{
	// These are emptied together, because glyphs and character entries store page numbers and
	// positions that mean nothing without their pages. Loaded faces stay, which keeps the face
	// addresses in glyph keys meaningful.
	RenderedGlyphs.Empty();
	CharacterLists.Empty();
	AtlasPages.Empty();
}

FCharacterList::FCharacterList(FSlateFontCache& InFontCache, const FSlateFontInfo& InFontInfo, float InFontScale,
							   const FFontOutlineSettings& InOutlineSettings)
	: FontCache(InFontCache), FontInfo(InFontInfo), FontScale(InFontScale), OutlineSettings(InOutlineSettings)
{
	// Both are measured once, as font and scale are fixed for the life of the list.
	MaxHeight = FontCache.GetMaxCharacterHeight(FontInfo, FontScale);
	Baseline = FontCache.GetBaseline(FontInfo, FontScale);
}

FCharacterEntry FCharacterList::GetCharacter(TCHAR Character)
{
	// Copied before the page is overridden, so the stored entry keeps the real page.
	FCharacterEntry Entry = FindOrAddCharacter(Character);
	Entry.TextureIndex = ReportedPage(Entry.GlyphIndex, Entry.TextureIndex);
	return Entry;
}

const FCharacterEntry& FCharacterList::FindOrAddCharacter(TCHAR Character)
{
	if (const FCharacterEntry* Found = Entries.Find(Character))
	{
		return *Found;
	}

	FCharacterEntry Entry;
	Entry.Character = Character;
	Entry.GlobalDescender = Baseline;
	const TSharedPtr<FFreeTypeFace> Face = FontCache.FindFace(FontInfo);
	if (Face.IsValid())
	{
		Face->SetPixelSize(FontInfo.Size, FontScale);
		FT_Face FreeTypeFace = Face->GetFace();
		// A character the font lacks gives index 0, the face's missing-glyph shape, which is then
		// rendered like any other.
		Entry.GlyphIndex = FT_Get_Char_Index(FreeTypeFace, Character);
		Entry.HasKerning = FT_HAS_KERNING(FreeTypeFace);
		if (FT_Load_Glyph(FreeTypeFace, Entry.GlyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
		{
			// Converts 26.6 points to pixels at 96 DPI. A height of 768 is 12 points or 16 pixels,
			// so a letter spacing of 100 thousandths of an em adds 1.6, rounded to 2.
			const float EmPixels = static_cast<float>(FFreeTypeFace::ComputeCharHeight(FontInfo.Size, FontScale)) /
								   64.0f * (96.0f / 72.0f);
			const int32 LetterSpacing = FMath::RoundToInt(EmPixels * FontInfo.LetterSpacing / 1000.0f);
			Entry.XAdvance = static_cast<int16>(RoundedPixels(FreeTypeFace->glyph->advance.x) + LetterSpacing);
		}
		const FShapedGlyphFontAtlasData AtlasData =
			FontCache.FindOrRenderGlyph(*Face, FontInfo.Size, FontScale, Entry.GlyphIndex, OutlineSettings);
		Entry.VerticalOffset = AtlasData.VerticalOffset;
		Entry.HorizontalOffset = AtlasData.HorizontalOffset;
		Entry.StartU = AtlasData.StartU;
		Entry.StartV = AtlasData.StartV;
		Entry.USize = AtlasData.USize;
		Entry.VSize = AtlasData.VSize;
		Entry.TextureIndex = AtlasData.TextureIndex;
		Entry.SupportsOutline = AtlasData.SupportsOutline;
		Entry.Valid = AtlasData.Valid;
	}
	// An entry is stored even without a face, so later requests for the character return the same
	// empty result.
	return Entries.Add(Character, Entry);
}

int8 FCharacterList::GetKerning(const FCharacterEntry& First, const FCharacterEntry& Second)
{
	// Pairs without kerning or without two valid glyphs end here, before any face lookup.
	if (!First.HasKerning || !First.Valid || !Second.Valid)
	{
		return 0;
	}
	const TSharedPtr<FFreeTypeFace> Face = FontCache.FindFace(FontInfo);
	if (!Face.IsValid())
	{
		return 0;
	}
	// FreeType scales kerning to the face's current size, which another font size may have changed
	// since.
	Face->SetPixelSize(FontInfo.Size, FontScale);
	FT_Vector Kerning;
	if (FT_Get_Kerning(Face->GetFace(), First.GlyphIndex, Second.GlyphIndex, FT_KERNING_DEFAULT, &Kerning) != 0)
	{
		return 0;
	}
	return static_cast<int8>(RoundedPixels(Kerning.x));
}
