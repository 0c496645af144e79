/*
 * Opens a font file from memory as a FreeType face, wraps it in a HarfBuzz font and keeps the two
 * at the same size. A failed load leaves both pointers null, which the destructor and SetPixelSize
 * check for.
 */
#include "Fonts/FreeTypeFace.h"

#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"

#include <hb-ft.h>
#include <hb.h>

DEFINE_LOG_CATEGORY_STATIC(LogSlateFonts, Log, All);

FFreeTypeLibrary::FFreeTypeLibrary()
{
	if (FT_Init_FreeType(&Library) != 0)
	{
		Library = nullptr;
	}
}

FFreeTypeLibrary::~FFreeTypeLibrary()
{
	if (Library != nullptr)
	{
		FT_Done_FreeType(Library);
	}
}

TSharedRef<FFreeTypeLibrary> FFreeTypeLibrary::Get()
{
	static const TSharedRef<FFreeTypeLibrary> Shared = MakeShared<FFreeTypeLibrary>();
	return Shared;
}

FFreeTypeFace::FFreeTypeFace(const FString& InFilename) : Library(FFreeTypeLibrary::Get()), Filename(InFilename)
{
	if (Library->GetLibrary() == nullptr)
	{
		UE_LOG(LogSlateFonts, Error, TEXT("The font library could not start; '%s' is not loaded."), *Filename);
		return;
	}
	// Read through the file manager, which refuses a pipe or a device at the
	// path instead of waiting on it; the face reads the bytes in place.
	const FT_Error Error = FFileHelper::LoadFileToArray(FileBytes, *Filename)
							   ? FT_New_Memory_Face(Library->GetLibrary(), FileBytes.GetData(), FileBytes.Num(), 0, &Face)
							   : FT_Err_Cannot_Open_Resource;
	if (Error != 0)
	{
		UE_LOG(LogSlateFonts, Warning, TEXT("The font file '%s' could not be loaded (FreeType error %d)."), *Filename,
			   int32(Error));
		Face = nullptr;
		return;
	}
	FT_Select_Charmap(Face, FT_ENCODING_UNICODE);
	HarfBuzzFont = hb_ft_font_create_referenced(Face);
}

FFreeTypeFace::~FFreeTypeFace()
{
	// Members are destroyed after this body, so FileBytes and Library still exist while the face
	// is being closed.
	if (HarfBuzzFont != nullptr)
	{
		hb_font_destroy(HarfBuzzFont);
	}
	if (Face != nullptr)
	{
		// The HarfBuzz font held a reference of its own, released above.
		FT_Done_Face(Face);
	}
}

FT_F26Dot6 FFreeTypeFace::ComputeCharHeight(int32 FontSize, float FontScale)
{
	// The result is in 1/64 point: size 12 at scale 1.5 gives 1152. A negative size counts as
	// zero.
	return static_cast<FT_F26Dot6>(FMath::RoundToInt(static_cast<float>(FMath::Max(FontSize, 0)) * FontScale * 64.0f));
}

void FFreeTypeFace::SetPixelSize(int32 FontSize, float FontScale)
{
	if (Face == nullptr)
	{
		return;
	}
	// The floor of 64 is one point. CurrentCharHeight starts at -1, so the first call gets past
	// the comparison below and sizes the face.
	const FT_F26Dot6 CharHeight = FMath::Max<FT_F26Dot6>(ComputeCharHeight(FontSize, FontScale), 64);
	if (CharHeight == CurrentCharHeight)
	{
		return;
	}
	CurrentCharHeight = CharHeight;
	FT_Set_Char_Size(Face, 0, CharHeight, 96, 96);
	// HarfBuzz keeps its own copy of the face's scale, so without this call it would go on shaping
	// at the old size.
	hb_ft_font_changed(HarfBuzzFont);
}
