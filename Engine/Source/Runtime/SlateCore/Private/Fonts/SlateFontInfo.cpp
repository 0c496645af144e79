/*
 * Describes a font choice as a value that can be edited, compared and used as a map key. The first
 * part registers the fields of the outline, pixelation and font structs for reflection. The rest
 * builds font infos from a composite font, a font object or a plain font name, and defines
 * equality and a matching hash. Composite fonts are compared by pointer, so the name-based
 * constructor takes its composite from a shared map; otherwise two infos made from one name would
 * never be equal.
 */
#include "Fonts/SlateFontInfo.h"

#include "Fonts/CompositeFont.h"

// The name string and the member pointer are given separately, so renaming a field means changing
// both to keep them in step. The two flags make a field editable in the editor and visible to
// Blueprints.
IMPLEMENT_USTRUCT(FFontOutlineSettings, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("OutlineSize"), &FFontOutlineSettings::OutlineSize, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bSeparateFillAlpha"), &FFontOutlineSettings::bSeparateFillAlpha,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bApplyOutlineToDropShadows"), &FFontOutlineSettings::bApplyOutlineToDropShadows,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OutlineMaterial"), &FFontOutlineSettings::OutlineMaterial, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OutlineColor"), &FFontOutlineSettings::OutlineColor, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FSlateFontPixelateConfig, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("bPixelate"), &FSlateFontPixelateConfig::bPixelate, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PixelateMultiplier"), &FSlateFontPixelateConfig::PixelateMultiplier,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PixelateSharpen"), &FSlateFontPixelateConfig::PixelateSharpen,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PixelateSharpenBias"), &FSlateFontPixelateConfig::PixelateSharpenBias,
					 CPF_Edit | CPF_BlueprintVisible);
}

// CompositeFont and FontFallback take part in equality below but are not registered here, so code
// that walks the properties does not see them.
IMPLEMENT_USTRUCT(FSlateFontInfo, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("FontObject"), &FSlateFontInfo::FontObject, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FontMaterial"), &FSlateFontInfo::FontMaterial, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OutlineSettings"), &FSlateFontInfo::OutlineSettings, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("TypefaceFontName"), &FSlateFontInfo::TypefaceFontName, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Size"), &FSlateFontInfo::Size, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LetterSpacing"), &FSlateFontInfo::LetterSpacing, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PixelateConfig"), &FSlateFontInfo::PixelateConfig, CPF_Edit | CPF_BlueprintVisible);
}

const FFontOutlineSettings FFontOutlineSettings::NoOutline;

// Starts from the caching comparison and adds the drop shadow flag and the colour. Settings that
// are identical here therefore also match for caching, but not the other way round.
bool FFontOutlineSettings::IsIdenticalTo(const FFontOutlineSettings& Other) const
{
	return IsIdenticalToForCaching(Other) && bApplyOutlineToDropShadows == Other.bApplyOutlineToDropShadows &&
		   OutlineColor == Other.OutlineColor;
}

namespace
{
/** One composite font per legacy font name, so that equal names give equal descriptions. */
TSharedPtr<const FCompositeFont> FindOrAddLegacyCompositeFont(const FString& FontName)
{
	// The map holds a strong reference to each composite and nothing here removes entries, so a
	// pointer handed out for a name stays the same for the rest of the run.
	static TMap<FString, TSharedPtr<const FCompositeFont>> CompositeFontsByName;
	if (const TSharedPtr<const FCompositeFont>* Found = CompositeFontsByName.Find(FontName))
	{
		return *Found;
	}
	// The composite has a single typeface, "Regular", which refers to the font by the given name.
	TSharedPtr<const FCompositeFont> Made = MakeShared<FCompositeFont>(FTypeface(FName(TEXT("Regular")), FontName));
	CompositeFontsByName.Add(FontName, Made);
	return Made;
}
} // namespace

FSlateFontInfo::FSlateFontInfo() = default;

// Leaves FontObject at its default. Each of the three constructors that take arguments sets either
// FontObject or CompositeFont, not both.
FSlateFontInfo::FSlateFontInfo(TSharedPtr<const FCompositeFont> InCompositeFont, int32 InSize,
							   const FName& InTypefaceFontName, const FFontOutlineSettings& InOutlineSettings)
	: OutlineSettings(InOutlineSettings), CompositeFont(MoveTemp(InCompositeFont)),
	  TypefaceFontName(InTypefaceFontName), Size(InSize)
{
}

FSlateFontInfo::FSlateFontInfo(const UObject* InFontObject, int32 InSize, const FName& InTypefaceFontName,
							   const FFontOutlineSettings& InOutlineSettings)
	: FontObject(InFontObject), OutlineSettings(InOutlineSettings), TypefaceFontName(InTypefaceFontName), Size(InSize)
{
}

// The typeface name and outline keep their defaults. Repeated calls with one name share a
// composite, so the resulting infos compare equal when their sizes match.
FSlateFontInfo::FSlateFontInfo(const FString& InFontName, uint16 InSize)
	: CompositeFont(FindOrAddLegacyCompositeFont(InFontName)), Size(InSize)
{
}

// Objects and composite fonts are compared by identity, not content: two separately built
// composites with the same typefaces make the infos differ. A field added to the struct belongs
// here too, or infos that differ only in it would be treated as the same key.
bool FSlateFontInfo::operator==(const FSlateFontInfo& Other) const
{
	return FontObject == Other.FontObject && FontMaterial == Other.FontMaterial &&
		   OutlineSettings.IsIdenticalTo(Other.OutlineSettings) && CompositeFont == Other.CompositeFont &&
		   TypefaceFontName == Other.TypefaceFontName && Size == Other.Size && LetterSpacing == Other.LetterSpacing &&
		   PixelateConfig.bPixelate == Other.PixelateConfig.bPixelate &&
		   PixelateConfig.PixelateMultiplier == Other.PixelateConfig.PixelateMultiplier &&
		   PixelateConfig.PixelateSharpen == Other.PixelateConfig.PixelateSharpen &&
		   PixelateConfig.PixelateSharpenBias == Other.PixelateConfig.PixelateSharpenBias &&
		   FontFallback == Other.FontFallback;
}

// Covers only part of what operator== compares. Fields left out, such as PixelateSharpen and
// FontFallback, can only cause collisions, which equality then settles. The reverse would break
// lookups: a field hashed here but ignored by operator== would give equal infos different hashes.
uint32 GetTypeHash(const FSlateFontInfo& FontInfo)
{
	uint32 Hash = PointerHash(FontInfo.FontObject);
	Hash = HashCombine(Hash, PointerHash(FontInfo.FontMaterial));
	// Hashing the pointer matches the pointer comparison in operator==.
	Hash = HashCombine(Hash, PointerHash(FontInfo.CompositeFont.Get()));
	Hash = HashCombine(Hash, GetTypeHash(FontInfo.TypefaceFontName));
	Hash = HashCombine(Hash, GetTypeHash(FontInfo.Size));
	Hash = HashCombine(Hash, GetTypeHash(FontInfo.OutlineSettings.OutlineSize));
	Hash = HashCombine(Hash, GetTypeHash(FontInfo.LetterSpacing));
	Hash = HashCombine(Hash, GetTypeHash(uint8(FontInfo.PixelateConfig.bPixelate)));
	Hash = HashCombine(Hash, GetTypeHash(FontInfo.PixelateConfig.PixelateMultiplier));
	return Hash;
}
