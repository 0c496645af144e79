// Draw elements and the element list of a window. Painting a widget tree
// appends elements (boxes, plain text and shaped text) to the window's
// element list; with no GPU here the list is the record of what would be
// drawn: each element's layer, paint geometry, effects, tints and payload.
// FSlateElementBatcher turns a list into batches. The list keeps its storage
// between frames (ResetElementList), so a warm frame does not allocate.
// Left out: lines, splines, custom verts, clipping zones and cached
// element lists.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/ShapedTextFwd.h"
#include "Fonts/SlateFontInfo.h"
#include "Rendering/PaintGeometry.h"
#include "Rendering/RenderingCommon.h"
#include "Styling/SlateBrush.h"

class FSlateWindowElementList;

class SLATECORE_API FSlateDrawElement
{
public:
	enum EElementType : uint8
	{
		ET_Box,
		ET_Text,
		ET_ShapedText,
	};

	/** A brush's image filling the paint geometry, drawn with InTint (the caller folds in the brush's tint). */
	static void MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
						const FSlateBrush* InBrush, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None,
						const FLinearColor& InTint = FLinearColor::White);

	/** Text shaped at batching time from the font description; nothing is added for an empty string. */
	static void MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
						 const FString& InText, const FSlateFontInfo& InFontInfo,
						 ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None,
						 const FLinearColor& InTint = FLinearColor::White);
	/** The characters [StartIndex, EndIndex) of InText. */
	static void MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
						 const FString& InText, int32 StartIndex, int32 EndIndex, const FSlateFontInfo& InFontInfo,
						 ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None,
						 const FLinearColor& InTint = FLinearColor::White);

	/**
	 * Already shaped glyphs; the fill is tinted BaseTint and, when the sequence's
	 * outline size is above 0, the outline OutlineTint. Nothing is added for a
	 * sequence without glyphs.
	 */
	static void MakeShapedText(FSlateWindowElementList& ElementList, uint32 InLayer,
							   const FPaintGeometry& PaintGeometry,
							   const FShapedGlyphSequenceRef& InShapedGlyphSequence, ESlateDrawEffect InDrawEffects,
							   const FLinearColor& BaseTint, const FLinearColor& OutlineTint);

	EElementType GetElementType() const { return ElementType; }
	int32 GetLayer() const { return Layer; }
	const FPaintGeometry& GetPaintGeometry() const { return PaintGeometry; }
	/** Top left in absolute space. */
	const FVector2D& GetPosition() const { return PaintGeometry.DrawPosition; }
	/** Local size of the element. */
	const FVector2D& GetLocalSize() const { return PaintGeometry.GetLocalSize(); }
	float GetScale() const { return PaintGeometry.DrawScale; }
	ESlateDrawEffect GetDrawEffects() const { return DrawEffects; }
	/** The box's tint, the text's tint, or the shaped text's base tint. */
	const FLinearColor& GetTint() const { return Tint; }
	/** The shaped text's outline tint. */
	const FLinearColor& GetOutlineTint() const { return OutlineTint; }

	/** ET_Box: the brush as it was when drawn. */
	const FSlateBrush& GetBrush() const { return Brush; }
	/** ET_Text: the characters and font. */
	const FString& GetText() const { return Text; }
	const FSlateFontInfo& GetFontInfo() const { return FontInfo; }
	/** ET_ShapedText: the glyphs. */
	const FShapedGlyphSequencePtr& GetShapedGlyphSequence() const { return ShapedGlyphSequence; }

private:
	friend class FSlateWindowElementList;

	/** Appends an element and sets what every kind has; the payload is the caller's to set. */
	static FSlateDrawElement& AddElement(FSlateWindowElementList& ElementList, EElementType InType, uint32 InLayer,
										 const FPaintGeometry& InPaintGeometry, ESlateDrawEffect InDrawEffects,
										 const FLinearColor& InTint);

	EElementType ElementType = ET_Box;
	int32 Layer = 0;
	FPaintGeometry PaintGeometry;
	ESlateDrawEffect DrawEffects = ESlateDrawEffect::None;
	FLinearColor Tint = FLinearColor::White;
	FLinearColor OutlineTint = FLinearColor::White;
	FSlateBrush Brush;
	FString Text;
	FSlateFontInfo FontInfo;
	FShapedGlyphSequencePtr ShapedGlyphSequence;
};

class SLATECORE_API FSlateWindowElementList
{
public:
	FSlateWindowElementList() = default;
	FSlateWindowElementList(const FSlateWindowElementList&) = delete;
	FSlateWindowElementList& operator=(const FSlateWindowElementList&) = delete;

	/** Every element added since the last reset, in paint order. */
	TArrayView<const FSlateDrawElement> GetDrawElements() const
	{
		return TArrayView<const FSlateDrawElement>(DrawElements.GetData(), NumLive);
	}
	int32 Num() const { return NumLive; }
	/** Empties the list for the next frame; its storage is kept. */
	void ResetElementList() { NumLive = 0; }

	/** A fresh element at the end of the list, reusing the storage of an element of an earlier frame. */
	FSlateDrawElement& AddUninitialized();

private:
	/** Elements [0, NumLive) are this frame's; the rest are kept so that their strings reuse their storage. */
	TArray<FSlateDrawElement> DrawElements;
	int32 NumLive = 0;
};
