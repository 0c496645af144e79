/*
 * Records what a window paints as a list of draw elements for the batcher to read later. Each Make
 * function first rejects input that would draw nothing, then takes an element through AddElement,
 * which sets the common fields, and fills in those of its own type. Elements are reused, so fields
 * that a type does not set may hold values from earlier use.
 */
#include "Rendering/DrawElements.h"

#include "Fonts/ShapedGlyphSequence.h"

FSlateDrawElement& FSlateWindowElementList::AddUninitialized()
{
	// Grows only when every stored element is live. Growth may move the array, so a returned
	// reference holds only until the next call.
	if (NumLive == DrawElements.Num())
	{
		DrawElements.AddDefaulted();
	}
	return DrawElements[NumLive++];
}

FSlateDrawElement& FSlateDrawElement::AddElement(FSlateWindowElementList& ElementList, EElementType InType,
												 uint32 InLayer, const FPaintGeometry& InPaintGeometry,
												 ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	// Fields are assigned one by one so that a reused element keeps its string's storage.
	FSlateDrawElement& Element = ElementList.AddUninitialized();
	Element.ElementType = InType;
	Element.Layer = static_cast<int32>(InLayer);
	Element.PaintGeometry = InPaintGeometry;
	Element.DrawEffects = InDrawEffects;
	Element.Tint = InTint;
	Element.OutlineTint = FLinearColor::White;
	// Drops the sequence left by an earlier use; MakeShapedText sets its own afterwards.
	Element.ShapedGlyphSequence.Reset();
	return Element;
}

void FSlateDrawElement::MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer,
								const FPaintGeometry& PaintGeometry, const FSlateBrush* InBrush,
								ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	// Tested before AddElement, which would already have made an element live.
	if (InBrush == nullptr)
	{
		return;
	}
	FSlateDrawElement& Element = AddElement(ElementList, ET_Box, InLayer, PaintGeometry, InDrawEffects, InTint);
	// Copied, so the caller's brush need not outlive the call.
	Element.Brush = *InBrush;
	Element.Text.Reset();
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, uint32 InLayer,
								 const FPaintGeometry& PaintGeometry, const FString& InText,
								 const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects,
								 const FLinearColor& InTint)
{
	if (InText.IsEmpty())
	{
		return;
	}
	FSlateDrawElement& Element = AddElement(ElementList, ET_Text, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.Text = InText;
	Element.FontInfo = InFontInfo;
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, uint32 InLayer,
								 const FPaintGeometry& PaintGeometry, const FString& InText, int32 StartIndex,
								 int32 EndIndex, const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects,
								 const FLinearColor& InTint)
{
	// End is clamped against Start, so a reversed range becomes empty. For "Hello", the range -2
	// to 3 gives "Hel", while 4 to 2 becomes 4 to 4 and adds nothing.
	const int32 Start = FMath::Clamp(StartIndex, 0, InText.Len());
	const int32 End = FMath::Clamp(EndIndex, Start, InText.Len());
	if (Start == End)
	{
		return;
	}
	FSlateDrawElement& Element = AddElement(ElementList, ET_Text, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.Text = InText.Mid(Start, End - Start);
	Element.FontInfo = InFontInfo;
}

void FSlateDrawElement::MakeShapedText(FSlateWindowElementList& ElementList, uint32 InLayer,
									   const FPaintGeometry& PaintGeometry,
									   const FShapedGlyphSequenceRef& InShapedGlyphSequence,
									   ESlateDrawEffect InDrawEffects, const FLinearColor& BaseTint,
									   const FLinearColor& OutlineTint)
{
	if (InShapedGlyphSequence->GetGlyphsToRender().Num() == 0)
	{
		return;
	}
	FSlateDrawElement& Element =
		AddElement(ElementList, ET_ShapedText, InLayer, PaintGeometry, InDrawEffects, BaseTint);
	// Replaces the white that AddElement set.
	Element.OutlineTint = OutlineTint;
	Element.ShapedGlyphSequence = InShapedGlyphSequence;
	Element.Text.Reset();
}
