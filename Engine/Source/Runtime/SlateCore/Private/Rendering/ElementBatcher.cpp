/*
 * Turns draw elements into batches of textured quads, each with its own vertices, indices and
 * shader state. AddElements picks a builder by element type and a rounding mode by draw effect.
 * Boxes get one batch each; text walks its characters or shaped glyphs with a pen, finds each
 * image in the font cache and opens a new batch whenever the atlas page changes. Outlined text
 * makes two passes, the outline first and the fill one layer above it. AddQuad does the geometry
 * for all of them.
 */
#include "Rendering/ElementBatcher.h"

#include "Fonts/FontCache.h"
#include "Fonts/ShapedGlyphSequence.h"
#include "HAL/IConsoleManager.h"
#include "Rendering/DrawElements.h"

static bool GSlateEnableFontPixelate = false;
static FAutoConsoleVariableRef CVarSlateEnableFontPixelate(TEXT("KW.Slate.EnableFontPixelate"),
														   GSlateEnableFontPixelate,
														   TEXT("Enable font pixelate effect."));

static float GSlatePixelationMult = 1.0f;
static FAutoConsoleVariableRef
	CVarSlatePixelationMult(TEXT("KW.Slate.PixelationMult"), GSlatePixelationMult,
							TEXT("Font pixelate effect global multiplier, on top of style mult."));

// Multiplies the style's factor by the global one: 2 with a global 1.5 gives 3. It does not look
// at the enable switch, which MakeFontPixelateShaderParams tests.
float GetFontPixelateMultiplier(const FSlateFontPixelateConfig& PixelateConfig)
{
	return PixelateConfig.bPixelate ? PixelateConfig.PixelateMultiplier * GSlatePixelationMult : 1.0f;
}

FShaderParams MakeFontPixelateShaderParams(const FSlateFontPixelateConfig& PixelateConfig, float Multiplier,
										   float GlyphHeight)
{
	// Both the global switch and the font's own flag must be on; otherwise the batch gets default
	// parameters.
	if (!GSlateEnableFontPixelate || !PixelateConfig.bPixelate)
	{
		return FShaderParams();
	}
	// Written so that a bias that is not a number counts as 0.
	const float Bias = PixelateConfig.PixelateSharpenBias >= 1.0f
						   ? 1.0f
						   : (PixelateConfig.PixelateSharpenBias > 0.0f ? PixelateConfig.PixelateSharpenBias : 0.0f);
	const float Size = GlyphHeight * Multiplier;
	// The first component carries two settings: sharpen gives the whole part and the bias is added
	// to it, so sharpen 3.7 with bias 0.25 becomes 3.25. A glyph 20 high with multiplier 0.5 gives
	// a size of 10.
	return FShaderParams::MakePixelShaderParams(
		FVector4(std::floor(PixelateConfig.PixelateSharpen) + Bias, Size, Size, 1.0f),
		FVector4(0.0f, 0.0f, 0.0f, 1.0f));
}

namespace
{
// Tells which characters of plain text get no quad; they still advance the pen. A line feed is
// absent because the text loop handles it earlier.
bool IsWhitespace(TCHAR Character)
{
	return Character == TEXT(' ') || Character == TEXT('\t') || Character == TEXT('\r') || Character == 0xA0 ||
		   Character == 0x3000 || (Character >= 0x2000 && Character <= 0x200B);
}

/** The outline's colour, faded with the element's own alpha. */
FLinearColor OutlineColorOf(const FFontOutlineSettings& OutlineSettings, const FLinearColor& ElementTint)
{
	FLinearColor Color = OutlineSettings.OutlineColor;
	// An outline alpha of 0.5 on an element at 0.5 gives 0.25, so both fade together.
	Color.A *= ElementTint.A;
	return Color;
}
} // namespace

FSlateElementBatcher::FSlateElementBatcher(const TSharedRef<FSlateFontCache>& InFontCache) : FontCache(InFontCache) {}

void FSlateElementBatcher::AddElements(const FSlateWindowElementList& ElementList, FSlateBatchData& OutBatchData)
{
	for (const FSlateDrawElement& DrawElement : ElementList.GetDrawElements())
	{
		// Snapping is on unless the element opts out. It is chosen here as a template argument, so
		// the per-vertex loop has no run-time test for it.
		const bool bSnap = !HasAnyDrawEffect(DrawElement.GetDrawEffects(), ESlateDrawEffect::NoPixelSnapping);
		switch (DrawElement.GetElementType())
		{
			case FSlateDrawElement::ET_Box:
				AddBoxElement(DrawElement, OutBatchData);
				break;
			case FSlateDrawElement::ET_Text:
				bSnap ? AddTextElement<EVertexRounding::Enabled>(DrawElement, OutBatchData)
					  : AddTextElement<EVertexRounding::Disabled>(DrawElement, OutBatchData);
				break;
			case FSlateDrawElement::ET_ShapedText:
				bSnap ? AddShapedTextElement<EVertexRounding::Enabled>(DrawElement, OutBatchData)
					  : AddShapedTextElement<EVertexRounding::Disabled>(DrawElement, OutBatchData);
				break;
		}
	}
}

// The reference points into the Batches array, which may move when it grows. Use it only until the
// next batch is opened.
FSlateElementBatch& FSlateElementBatcher::OpenBatch(FSlateBatchData& OutBatchData, int32 Layer, ESlateShader ShaderType,
													int32 TextureIndex, ESlateDrawEffect DrawEffects,
													const FShaderParams& ShaderParams, const UObject* Material,
													bool bIsOutlinePass)
{
	FSlateElementBatch& Batch = OutBatchData.Batches.AddDefaulted_GetRef();
	Batch.Layer = Layer;
	Batch.ShaderType = ShaderType;
	Batch.TextureIndex = TextureIndex;
	Batch.DrawEffects = DrawEffects;
	Batch.ShaderParams = ShaderParams;
	Batch.Material = Material;
	Batch.bIsOutlinePass = bIsOutlinePass;
	return Batch;
}

template <FSlateElementBatcher::EVertexRounding Rounding>
void FSlateElementBatcher::AddQuad(FSlateElementBatch& Batch, const FSlateDrawElement& DrawElement,
								   const FVector2D& PixelTopLeft, const FVector2D& PixelSize,
								   const FVector2D& TexTopLeft, const FLinearColor& Color)
{
	// Pixel space is the element's local space times its scale; the render transform takes local space
	// to the window.
	const float InverseScale = 1.0f / FMath::Max(DrawElement.GetScale(), SMALL_NUMBER);
	const FSlateRenderTransform& RenderTransform = DrawElement.GetPaintGeometry().GetAccumulatedRenderTransform();
	// Indices count from the start of this batch's own vertices, so quads already in it shift the
	// new ones.
	const uint32 FirstIndex = static_cast<uint32>(Batch.Vertices.Num());
	// Bit 0 of Corner selects right and bit 1 selects bottom, giving top left, top right, bottom
	// left, bottom right.
	for (int32 Corner = 0; Corner < 4; ++Corner)
	{
		const FVector2D CornerOffset((Corner & 1) ? PixelSize.X : 0.0f, (Corner & 2) ? PixelSize.Y : 0.0f);
		// The scale is divided out first because the render transform already contains it. At
		// scale 2, pixel (30, 10) becomes local (15, 5), which an otherwise plain transform takes
		// back to (30, 10) plus its translation.
		FVector2D Position = RenderTransform.TransformPoint((PixelTopLeft + CornerOffset) * InverseScale);
		if constexpr (Rounding == EVertexRounding::Enabled)
		{
			// Rounded after the transform, since only then are the coordinates window pixels.
			Position = FVector2D(FMath::RoundToFloat(Position.X), FMath::RoundToFloat(Position.Y));
		}
		// The same offset serves position and texture, so texture coordinates are in texels, one
		// for each pixel of the unrotated quad.
		Batch.Vertices.Add(FSlateVertex{Position, TexTopLeft + CornerOffset, Color});
	}
	// Two triangles sharing the edge between corners 1 and 2. The second quad of a batch gets 4,
	// 5, 6, 6, 5, 7.
	for (const uint32 Offset : {0u, 1u, 2u, 2u, 1u, 3u})
	{
		Batch.Indices.Add(FirstIndex + Offset);
	}
}

void FSlateElementBatcher::AddBoxElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData)
{
	// A box has no atlas page, hence INDEX_NONE; the brush's resource object travels as the
	// batch's material.
	FSlateElementBatch& Batch =
		OpenBatch(OutBatchData, DrawElement.GetLayer(), ESlateShader::Default, INDEX_NONE, DrawElement.GetDrawEffects(),
				  FShaderParams(), DrawElement.GetBrush().ResourceObject, false);
	const bool bSnap = !HasAnyDrawEffect(DrawElement.GetDrawEffects(), ESlateDrawEffect::NoPixelSnapping);
	const FVector2D PixelSize = DrawElement.GetLocalSize() * DrawElement.GetScale();
	bSnap ? AddQuad<EVertexRounding::Enabled>(Batch, DrawElement, FVector2D::ZeroVector, PixelSize,
											  FVector2D::ZeroVector, DrawElement.GetTint())
		  : AddQuad<EVertexRounding::Disabled>(Batch, DrawElement, FVector2D::ZeroVector, PixelSize,
											   FVector2D::ZeroVector, DrawElement.GetTint());
}

template <FSlateElementBatcher::EVertexRounding Rounding>
void FSlateElementBatcher::AddTextElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData)
{
	const FString& Text = DrawElement.GetText();
	const FSlateFontInfo& FontInfo = DrawElement.GetFontInfo();
	const float FontScale = DrawElement.GetScale();
	// Once per element, as the font's record does not change within it.
	const float PixelateMultiplier = GetFontPixelateMultiplier(FontInfo.PixelateConfig);

	// Lays out the whole text once for one outline setting. Pen, line and batch state are local,
	// so a second pass starts afresh at the same origin.
	const auto BuildPass =
		[&](const FFontOutlineSettings& OutlineSettings, const FLinearColor& Color, int32 Layer, bool bIsOutlinePass)
	{
		FCharacterList& Characters = FontCache->GetCharacterList(FontInfo, FontScale, OutlineSettings);
		const float LineHeight = Characters.GetMaxHeight();
		FSlateElementBatch* Batch = nullptr;
		int32 BatchPage = INDEX_NONE;
		float PenX = 0.0f;
		float LineTop = 0.0f;
		TOptional<FCharacterEntry> Previous;
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			const TCHAR Character = Text[Index];
			if (Character == TEXT('\n'))
			{
				// A new line starts at the left edge, and clearing Previous stops kerning from
				// reaching across the break.
				PenX = 0.0f;
				LineTop += LineHeight;
				Previous.Reset();
				continue;
			}
			const FCharacterEntry Entry = Characters.GetCharacter(Character);
			if (Previous.IsSet())
			{
				// Kerning is applied before the quad is placed, so it moves this character and
				// everything after it on the line.
				PenX += Characters.GetKerning(Previous.GetValue(), Entry);
			}
			// The outline pass also skips glyphs that cannot be outlined; the fill pass still
			// draws them.
			if (!IsWhitespace(Character) && Entry.Valid && (!bIsOutlinePass || Entry.SupportsOutline))
			{
				// A batch has a single texture, so a page change needs a new one. Its shader
				// parameters use the height of the glyph that opens it, and later glyphs in the
				// batch share them.
				if (Batch == nullptr || Entry.TextureIndex != BatchPage)
				{
					BatchPage = Entry.TextureIndex;
					Batch = &OpenBatch(OutBatchData, Layer, ESlateShader::Font, BatchPage, DrawElement.GetDrawEffects(),
									   MakeFontPixelateShaderParams(FontInfo.PixelateConfig, PixelateMultiplier,
																	static_cast<float>(Entry.VSize)),
									   FontInfo.FontMaterial, bIsOutlinePass);
				}
				// Line height plus descender gives the baseline, and the vertical offset rises
				// from it. With height 20, descender -4 and offset 12, the baseline is at 16 and
				// the glyph's top at 4.
				const FVector2D TopLeft(PenX + Entry.HorizontalOffset,
										LineTop + LineHeight + Entry.GlobalDescender - Entry.VerticalOffset);
				AddQuad<Rounding>(*Batch, DrawElement, TopLeft, FVector2D(Entry.USize, Entry.VSize),
								  FVector2D(Entry.StartU, Entry.StartV), Color);
			}
			// Runs for skipped characters too, so spaces and missing images keep their room.
			PenX += Entry.XAdvance;
			Previous = Entry;
		}
	};

	const FFontOutlineSettings& OutlineSettings = FontInfo.OutlineSettings;
	if (OutlineSettings.OutlineSize > 0)
	{
		// The outline goes on the element's layer and the fill one above, so an outlined element
		// occupies two layers.
		BuildPass(OutlineSettings, OutlineColorOf(OutlineSettings, DrawElement.GetTint()), DrawElement.GetLayer(),
				  true);
		BuildPass(FFontOutlineSettings::NoOutline, DrawElement.GetTint(), DrawElement.GetLayer() + 1, false);
	}
	else
	{
		BuildPass(FFontOutlineSettings::NoOutline, DrawElement.GetTint(), DrawElement.GetLayer(), false);
	}
}

template <FSlateElementBatcher::EVertexRounding Rounding>
void FSlateElementBatcher::AddShapedTextElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData)
{
	const FShapedGlyphSequencePtr& Sequence = DrawElement.GetShapedGlyphSequence();
	// AddElement clears the sequence, so a missing one is tolerated and draws nothing.
	if (!Sequence.IsValid())
	{
		return;
	}
	const FSlateFontPixelateConfig& PixelateConfig = Sequence->GetPixelateConfig();
	// Computed once, as a sequence is laid out on a single line here. A height of 20 and a
	// baseline of -4 put it at 16.
	const float BaselineFromTop = static_cast<float>(Sequence->GetMaxTextHeight() + Sequence->GetTextBaseline());

	const auto BuildPass =
		[&](const FFontOutlineSettings& OutlineSettings, const FLinearColor& Color, int32 Layer, bool bIsOutlinePass)
	{
		FSlateElementBatch* Batch = nullptr;
		int32 BatchPage = INDEX_NONE;
		float PenX = 0.0f;
		for (const FShapedGlyphEntry& Glyph : Sequence->GetGlyphsToRender())
		{
			if (Glyph.bIsVisible)
			{
				// Looked up per pass, because the outline setting selects a different image of the
				// same glyph.
				const FShapedGlyphFontAtlasData AtlasData =
					FontCache->GetShapedGlyphFontAtlasData(Glyph, OutlineSettings);
				if (AtlasData.Valid && (!bIsOutlinePass || AtlasData.SupportsOutline))
				{
					if (Batch == nullptr || AtlasData.TextureIndex != BatchPage)
					{
						BatchPage = AtlasData.TextureIndex;
						const FShaderParams ShaderParams =
							PixelateConfig.bPixelate
								? MakeFontPixelateShaderParams(PixelateConfig,
															   GetFontPixelateMultiplier(PixelateConfig),
															   static_cast<float>(AtlasData.VSize))
								: FShaderParams();
						Batch =
							&OpenBatch(OutBatchData, Layer, ESlateShader::Font, BatchPage, DrawElement.GetDrawEffects(),
									   ShaderParams, Sequence->GetFontMaterial(), bIsOutlinePass);
					}
					// The shaper's offsets shift only this glyph and leave the pen alone; a
					// positive YOffset moves it down.
					const FVector2D TopLeft(PenX + Glyph.XOffset + AtlasData.HorizontalOffset,
											BaselineFromTop + Glyph.YOffset - AtlasData.VerticalOffset);
					AddQuad<Rounding>(*Batch, DrawElement, TopLeft, FVector2D(AtlasData.USize, AtlasData.VSize),
									  FVector2D(AtlasData.StartU, AtlasData.StartV), Color);
				}
			}
			// Invisible glyphs advance too. No kerning is added, as positions come entirely from
			// the shaped entries.
			PenX += Glyph.XAdvance;
		}
	};

	const FFontOutlineSettings& OutlineSettings = Sequence->GetFontOutlineSettings();
	if (OutlineSettings.OutlineSize > 0)
	{
		// The outline tint is used as given, whereas plain text derives its own from the font's
		// settings and the element's alpha.
		BuildPass(OutlineSettings, DrawElement.GetOutlineTint(), DrawElement.GetLayer(), true);
		BuildPass(FFontOutlineSettings::NoOutline, DrawElement.GetTint(), DrawElement.GetLayer() + 1, false);
	}
	else
	{
		BuildPass(FFontOutlineSettings::NoOutline, DrawElement.GetTint(), DrawElement.GetLayer(), false);
	}
}
