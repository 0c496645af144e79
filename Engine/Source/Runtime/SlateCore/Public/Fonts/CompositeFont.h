// The font faces behind a font description: a composite font names, per
// typeface ("Regular", "Bold", ...), the font file that draws it. Models the
// engine's FCompositeFont as its default typeface only; left out: sub-fonts
// per character range, per-culture fallback and font assets loaded in memory.
#pragma once

#include "CoreMinimal.h"

/** One font file. */
struct SLATECORE_API FFontData
{
	FFontData() = default;
	explicit FFontData(const FString& InFontFilename) : FontFilename(InFontFilename) {}

	const FString& GetFontFilename() const { return FontFilename; }
	bool operator==(const FFontData& Other) const { return FontFilename == Other.FontFilename; }

private:
	FString FontFilename;
};

/** A named face of a typeface. */
struct SLATECORE_API FTypefaceEntry
{
	FName Name;
	FFontData Font;
};

/** The faces of one typeface, looked up by name. */
struct SLATECORE_API FTypeface
{
	FTypeface() = default;
	FTypeface(const FName& InFontName, const FString& InFontFilename) { AppendFont(InFontName, InFontFilename); }

	FTypeface& AppendFont(const FName& InFontName, const FString& InFontFilename)
	{
		Fonts.Add(FTypefaceEntry{InFontName, FFontData(InFontFilename)});
		return *this;
	}

	TArray<FTypefaceEntry> Fonts;
};

struct SLATECORE_API FCompositeFont
{
	FCompositeFont() = default;
	explicit FCompositeFont(const FTypeface& InDefaultTypeface) : DefaultTypeface(InDefaultTypeface) {}

	/**
	 * The face called TypefaceName; with no such face (or NAME_None), the face
	 * "Regular", else the first. Null only for an empty typeface.
	 */
	const FFontData* FindFontData(const FName& TypefaceName) const;

	FTypeface DefaultTypeface;
};
