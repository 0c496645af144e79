// FSlateElementBatcher: turns a window's recorded draw elements into render
// batches, as the engine's batcher does before the GPU would draw them:
// boxes into textured quads, plain and shaped text into one quad per glyph
// from the font atlas. Text opens a batch at its first drawn glyph and again
// whenever a glyph lies on another atlas page; an outlined font draws an
// outline pass (on the element's layer) before the fill (one layer up). The
// studio's font pixelation rides on the batches as shader parameters, taken
// from the two console variables KW.Slate.EnableFontPixelate and
// KW.Slate.PixelationMult each time a batch opens. With no GPU the batches
// are the result: tests and tools read them back.
// Left out: batch merging, clipping, materials' own parameters and the
// render thread.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Rendering/RenderingCommon.h"

class FSlateDrawElement;
class FSlateFontCache;
class FSlateWindowElementList;
class UObject;

/** The shader a batch is drawn with. */
enum class ESlateShader : uint8
{
	Default,
	Font,
};

struct SLATECORE_API FSlateVertex
{
	/** Absolute (window) position, in pixels. */
	FVector2D Position;
	/** Position in the atlas page, in pixels (zero for untextured quads). */
	FVector2D TexCoords;
	FLinearColor Color;
};

/** One batch as it was opened, with the quads added to it until the next one opened. */
struct SLATECORE_API FSlateElementBatch
{
	int32 Layer = 0;
	ESlateShader ShaderType = ESlateShader::Default;
	/** The font atlas page of the glyphs; INDEX_NONE for a box. */
	int32 TextureIndex = INDEX_NONE;
	ESlateDrawEffect DrawEffects = ESlateDrawEffect::None;
	/** Part of the batch's identity: batches with different parameters never share glyphs. */
	FShaderParams ShaderParams;
	const UObject* Material = nullptr;
	/** This batch draws glyph outlines (the pass before the fill). */
	bool bIsOutlinePass = false;
	/** Four vertices per quad (top left, top right, bottom left, bottom right). */
	TArray<FSlateVertex> Vertices;
	/** Two triangles per quad. */
	TArray<uint32> Indices;

	int32 GetNumQuads() const { return Vertices.Num() / 4; }
};

/** The batches of one window's frame, in the order they were opened. */
class SLATECORE_API FSlateBatchData
{
public:
	const TArray<FSlateElementBatch>& GetBatches() const { return Batches; }
	void ResetData() { Batches.Reset(); }

private:
	friend class FSlateElementBatcher;
	TArray<FSlateElementBatch> Batches;
};

class SLATECORE_API FSlateElementBatcher
{
public:
	explicit FSlateElementBatcher(const TSharedRef<FSlateFontCache>& InFontCache);

	/** Appends the batches of every element of ElementList, in paint order, to OutBatchData. */
	void AddElements(const FSlateWindowElementList& ElementList, FSlateBatchData& OutBatchData);

private:
	enum class EVertexRounding : uint8
	{
		Disabled,
		Enabled,
	};

	void AddBoxElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData);
	template <EVertexRounding Rounding>
	void AddTextElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData);
	template <EVertexRounding Rounding>
	void AddShapedTextElement(const FSlateDrawElement& DrawElement, FSlateBatchData& OutBatchData);

	/** Opens a new batch and returns it. */
	FSlateElementBatch& OpenBatch(FSlateBatchData& OutBatchData, int32 Layer, ESlateShader ShaderType,
								  int32 TextureIndex, ESlateDrawEffect DrawEffects, const FShaderParams& ShaderParams,
								  const UObject* Material, bool bIsOutlinePass);
	/** Adds one quad; PixelTopLeft and PixelSize are in the element's pixel space (local times scale). */
	template <EVertexRounding Rounding>
	static void AddQuad(FSlateElementBatch& Batch, const FSlateDrawElement& DrawElement, const FVector2D& PixelTopLeft,
						const FVector2D& PixelSize, const FVector2D& TexTopLeft, const FLinearColor& Color);

	TSharedRef<FSlateFontCache> FontCache;
};

/**
 * The pixelation multiplier of a font: its PixelateMultiplier times
 * KW.Slate.PixelationMult when the record asks for pixelation, else 1.
 */
SLATECORE_API float GetFontPixelateMultiplier(const FSlateFontPixelateConfig& PixelateConfig);

/**
 * The font shader's parameters for a batch opened at a glyph GlyphHeight
 * pixels high in the atlas: zero unless KW.Slate.EnableFontPixelate is on and
 * the record asks for pixelation; then (floor(PixelateSharpen) + the bias
 * clamped to 0 ... 1, h x m, h x m, 1) and (0, 0, 0, 1).
 */
SLATECORE_API FShaderParams MakeFontPixelateShaderParams(const FSlateFontPixelateConfig& PixelateConfig,
														 float Multiplier, float GlyphHeight);
