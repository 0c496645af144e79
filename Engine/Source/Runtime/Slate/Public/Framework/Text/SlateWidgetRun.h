// FSlateWidgetRun: a widget placed inline in a line of text, as the
// engine's. Its text is one zero-width space (U+200B) in the line's model
// text; it takes the widget's desired size (or a given size) in the line,
// sits on the baseline raised by the given baseline, and paints the widget
// where its block lies.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ISlateRun.h"

class FTextLayout;

struct SLATE_API FWidgetRunInfo
{
	FWidgetRunInfo(const TSharedRef<SWidget>& InWidget, TOptional<int16> InBaseline = TOptional<int16>(),
				   TOptional<FVector2D> InSize = TOptional<FVector2D>())
		: Widget(InWidget), Baseline(InBaseline), Size(InSize)
	{
	}

	TSharedRef<SWidget> Widget;
	/** Unscaled distance from the widget's bottom to the line's baseline; unset puts the bottom on it. */
	TOptional<int16> Baseline;
	/** Unscaled size in the line; unset takes the widget's desired size. */
	TOptional<FVector2D> Size;
};

class SLATE_API FSlateWidgetRun : public ISlateRun, public TSharedFromThis<FSlateWidgetRun>
{
public:
	static TSharedRef<FSlateWidgetRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FRunInfo& InRunInfo,
											  const TSharedRef<const FString>& InText,
											  const FWidgetRunInfo& InWidgetInfo, const FTextRange& InRange);

	FSlateWidgetRun(const TSharedRef<FTextLayout>& TextLayout, const FRunInfo& InRunInfo,
					const TSharedRef<const FString>& InText, const FWidgetRunInfo& InWidgetInfo,
					const FTextRange& InRange);

	FTextRange GetTextRange() const override { return Range; }
	void SetTextRange(const FTextRange& Value) override { Range = Value; }
	int16 GetBaseLine(float Scale) const override;
	int16 GetMaxHeight(float Scale) const override;
	/** The whole run has the widget's size; a part of it has none. */
	FVector2D Measure(int32 StartIndex, int32 EndIndex, float Scale, const FRunTextContext& TextContext) const override;
	int8 GetKerning(int32 CurrentIndex, float Scale, const FRunTextContext& TextContext) const override { return 0; }
	TSharedRef<ILayoutBlock> CreateBlock(int32 StartIndex, int32 EndIndex, FVector2D Size,
										 const FLayoutBlockTextContext& TextContext) override;
	/** The widget computes its desired size before the line is measured. */
	void BeginLayout() override;
	void EndLayout() override {}
	void Move(const TSharedRef<FString>& NewText, const FTextRange& NewRange) override;
	TSharedRef<IRun> Clone() const override;
	void AppendTextTo(FString& AppendToText) const override;
	void AppendTextTo(FString& AppendToText, const FTextRange& PartialRange) const override;
	const FRunInfo& GetRunInfo() const override { return RunInfo; }
	ERunAttributes GetRunAttributes() const override { return ERunAttributes::None; }

	int32 OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line, const TSharedRef<ILayoutBlock>& Block,
				  const FTextBlockStyle& DefaultStyle, const FGeometry& AllottedGeometry,
				  const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
				  const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	const TArray<TSharedRef<SWidget>>& GetChildren() override { return Children; }
	void ArrangeChildren(const TSharedRef<ILayoutBlock>& Block, const FGeometry& AllottedGeometry,
						 FArrangedChildren& ArrangedChildren) const override;

	const FWidgetRunInfo& GetWidgetInfo() const { return Info; }

private:
	TWeakPtr<FTextLayout> TextLayout;
	FRunInfo RunInfo;
	TSharedRef<const FString> Text;
	FTextRange Range;
	FWidgetRunInfo Info;
	TArray<TSharedRef<SWidget>> Children;
};
