// The font description of Slate text: which font (a font object, or a
// composite font of font files), which face, the size in points, letter
// spacing, the outline and the studio's pixelation record. Two descriptions
// are the same font to every cache exactly when operator== holds, so every
// member that changes how text looks takes part in it. Reflected in
// /Script/SlateCore.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct FCompositeFont;
class UObject;

/** How far the font system may look for a glyph the font lacks. Not reflected. */
enum class EFontFallback : uint8
{
	FF_NoFallback,
	FF_LocalizedFallback,
	FF_LastResortFallback,
	FF_Max,
};

/** An outline drawn around every glyph, before the glyph's fill. */
USTRUCT(BlueprintType)
struct SLATECORE_API FFontOutlineSettings
{
	DECLARE_USTRUCT(FFontOutlineSettings)

	static const FFontOutlineSettings NoOutline;

	FFontOutlineSettings() = default;
	explicit FFontOutlineSettings(int32 InOutlineSize, const FLinearColor& InColor = FLinearColor::Black)
		: OutlineSize(InOutlineSize), OutlineColor(InColor)
	{
	}

	/** Equal in every member. */
	bool IsIdenticalTo(const FFontOutlineSettings& Other) const;
	/** Equal in what changes the rendered glyphs (size, material, fill alpha); the colour is only a tint. */
	bool IsIdenticalToForCaching(const FFontOutlineSettings& Other) const
	{
		return OutlineSize == Other.OutlineSize && OutlineMaterial == Other.OutlineMaterial &&
			   bSeparateFillAlpha == Other.bSeparateFillAlpha;
	}

	/** Thickness in pixels at scale 1; 0 draws no outline. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 OutlineSize = 0;

	/** The fill keeps its own alpha instead of being blended over the outline. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bSeparateFillAlpha = false;

	/** Drop shadows get the outline too. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bApplyOutlineToDropShadows = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UObject* OutlineMaterial = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor OutlineColor = FLinearColor::Black;
};

/**
 * Whether and how a font is drawn pixelated. The batcher turns it into the
 * font shader's parameters while KW.Slate.EnableFontPixelate is on.
 */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateFontPixelateConfig
{
	DECLARE_USTRUCT(FSlateFontPixelateConfig)

	bool operator==(const FSlateFontPixelateConfig& Other) const = default;

	/** This font asks for the pixelation effect. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bPixelate = false;

	/** The font's own scale of the effect. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PixelateMultiplier = 1.0f;

	/** Sharpening amount; its whole part reaches the shader. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PixelateSharpen = 4.0f;

	/** Added to the whole part of PixelateSharpen, clamped to 0 ... 1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PixelateSharpenBias = 0.15f;
};

USTRUCT(BlueprintType)
struct SLATECORE_API FSlateFontInfo
{
	DECLARE_USTRUCT(FSlateFontInfo)

	/** No font (text draws with the default font), size 24. */
	FSlateFontInfo();
	/** A face of a composite font. */
	FSlateFontInfo(TSharedPtr<const FCompositeFont> InCompositeFont, int32 InSize,
				   const FName& InTypefaceFontName = NAME_None,
				   const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	/** A face of a font object. */
	FSlateFontInfo(const UObject* InFontObject, int32 InSize, const FName& InTypefaceFontName = NAME_None,
				   const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	/** The legacy form: a font file by name; equal names share one composite font. */
	FSlateFontInfo(const FString& InFontName, uint16 InSize);

	/** A font object or a composite font is set. */
	bool HasValidFont() const { return FontObject != nullptr || CompositeFont.IsValid(); }
	/** The composite font to draw with, or null (the font system then uses its default font). */
	const FCompositeFont* GetCompositeFont() const { return CompositeFont.Get(); }

	bool operator==(const FSlateFontInfo& Other) const;
	bool operator!=(const FSlateFontInfo& Other) const { return !(*this == Other); }
	friend SLATECORE_API uint32 GetTypeHash(const FSlateFontInfo& FontInfo);

	/** The font object (an engine font asset), or none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	const UObject* FontObject = nullptr;

	/** The material glyphs are drawn with; none uses the default font material. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UObject* FontMaterial = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FFontOutlineSettings OutlineSettings;

	/** The composite font used when FontObject is none. */
	TSharedPtr<const FCompositeFont> CompositeFont;

	/** The face of the typeface ("Regular", "Bold", ...); NAME_None is the regular face. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName TypefaceFontName;

	/** Size in points (at 96 DPI, so 1 point is 4/3 pixel at scale 1). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Size = 24;

	/** Extra space after each glyph, in thousandths of an em. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 LetterSpacing = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateFontPixelateConfig PixelateConfig;

	EFontFallback FontFallback = EFontFallback::FF_LocalizedFallback;
};
