// FSlateTextRun: a run of text drawn in one text block style, as the
// engine's: measured and painted from the line's shaped text (the whole
// line is shaped once, so kerning across runs holds), with an optional drop
// shadow. A negative shadow offset moves the text instead, so the shadow
// stays inside the block.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ISlateRun.h"
#include "Styling/SlateTypes.h"

class SLATE_API FSlateTextRun : public ISlateRun, public TSharedFromThis<FSlateTextRun>
{
public:
	static TSharedRef<FSlateTextRun> Create(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
											const FTextBlockStyle& Style);
	static TSharedRef<FSlateTextRun> Create(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
											const FTextBlockStyle& Style, const FTextRange& InRange);

	FSlateTextRun(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText, const FTextBlockStyle& InStyle,
				  const FTextRange& InRange);

	FTextRange GetTextRange() const override { return Range; }
	void SetTextRange(const FTextRange& Value) override { Range = Value; }
	/** The font's baseline, lowered by a shadow drawn above the text. */
	int16 GetBaseLine(float Scale) const override;
	/** The font's line height plus the shadow's vertical offset. */
	int16 GetMaxHeight(float Scale) const override;
	FVector2D Measure(int32 StartIndex, int32 EndIndex, float Scale, const FRunTextContext& TextContext) const override;
	int8 GetKerning(int32 CurrentIndex, float Scale, const FRunTextContext& TextContext) const override;
	TSharedRef<ILayoutBlock> CreateBlock(int32 StartIndex, int32 EndIndex, FVector2D Size,
										 const FLayoutBlockTextContext& TextContext) override;
	void BeginLayout() override {}
	void EndLayout() override {}
	void Move(const TSharedRef<FString>& NewText, const FTextRange& NewRange) override;
	TSharedRef<IRun> Clone() const override;
	void AppendTextTo(FString& AppendToText) const override;
	void AppendTextTo(FString& AppendToText, const FTextRange& PartialRange) const override;
	const FRunInfo& GetRunInfo() const override { return RunInfo; }
	ERunAttributes GetRunAttributes() const override { return ERunAttributes::SupportsText; }

	/** Draws the block's shaped text (and its shadow) on the next layers; returns the last layer used. */
	int32 OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line, const TSharedRef<ILayoutBlock>& Block,
				  const FTextBlockStyle& DefaultStyle, const FGeometry& AllottedGeometry,
				  const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
				  const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	const TArray<TSharedRef<SWidget>>& GetChildren() override;
	void ArrangeChildren(const TSharedRef<ILayoutBlock>& Block, const FGeometry& AllottedGeometry,
						 FArrangedChildren& ArrangedChildren) const override
	{
	}

	const FTextBlockStyle& GetTextStyle() const { return Style; }
	void SetTextStyle(const FTextBlockStyle& InStyle) { Style = InStyle; }
	const TSharedRef<const FString>& GetText() const { return Text; }

protected:
	/** A shadow is drawn: it has some opacity and some offset. */
	bool ShouldDrawShadow() const;
	/** Where the shadow and the text lie in a block at Scale, in pixels; a negative shadow offset moves the text. */
	void GetDrawOffsets(float Scale, FVector2D& OutShadowOffset, FVector2D& OutTextOffset) const;
	/**
	 * The font the shadow is shaped with when it cannot share the text's shaped glyphs (its colour
	 * differs from the outline's): the outline takes the shadow's colour, loses its material, and
	 * is dropped unless it applies to drop shadows. False when the text's glyphs serve.
	 */
	bool MakeShadowFont(FSlateFontInfo& OutShadowFont) const;

	FRunInfo RunInfo;
	TSharedRef<const FString> Text;
	FTextBlockStyle Style;
	FTextRange Range;

private:
	/** The key of the whole line's shaped text at Scale in TextContext, made again only when one of them changed. */
	const FCachedShapedTextKey& GetLineKey(float Scale, const FShapedTextContext& TextContext) const;

	/** Wrapping measures a run once per word: its key (a font copy and a hash) is kept between the calls. */
	mutable TOptional<FCachedShapedTextKey> LineKey;
};
