// The FreeType side of the font system: one FreeType library for the
// process and one face per font file, with the HarfBuzz font that shapes
// with it. A face is sized for each use (SetPixelSize) and keeps the size it
// was last given; everything runs on the game thread.
#pragma once

#include "CoreMinimal.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct hb_font_t;

/**
 * The process's FreeType library, made on first use. Faces keep it alive, so
 * caches may release their faces in any order when the program ends.
 */
class FFreeTypeLibrary
{
public:
	static TSharedRef<FFreeTypeLibrary> Get();

	FFreeTypeLibrary();
	~FFreeTypeLibrary();
	FFreeTypeLibrary(const FFreeTypeLibrary&) = delete;
	FFreeTypeLibrary& operator=(const FFreeTypeLibrary&) = delete;

	/** Null when FreeType could not start. */
	FT_Library GetLibrary() const { return Library; }

private:
	FT_Library Library = nullptr;
};

class FFreeTypeFace
{
public:
	/** Opens Filename; IsValid() is false (and the reason logged) when it cannot be read as a font. */
	explicit FFreeTypeFace(const FString& InFilename);
	~FFreeTypeFace();
	FFreeTypeFace(const FFreeTypeFace&) = delete;
	FFreeTypeFace& operator=(const FFreeTypeFace&) = delete;

	bool IsValid() const { return Face != nullptr; }
	FT_Face GetFace() const { return Face; }
	/** The HarfBuzz font over this face, kept in step with its size. */
	hb_font_t* GetHarfBuzzFont() const { return HarfBuzzFont; }
	const FString& GetFilename() const { return Filename; }

	/** Sizes the face for a font of FontSize points drawn at FontScale (96 DPI). */
	void SetPixelSize(int32 FontSize, float FontScale);
	/** The em size in 26.6 pixels the face would be given for FontSize and FontScale. */
	static FT_F26Dot6 ComputeCharHeight(int32 FontSize, float FontScale);

private:
	TSharedRef<FFreeTypeLibrary> Library;
	FString Filename;
	/** The font file, which the face reads in place for as long as it lives. */
	TArray<uint8> FileBytes;
	FT_Face Face = nullptr;
	hb_font_t* HarfBuzzFont = nullptr;
	FT_F26Dot6 CurrentCharHeight = -1;
};
