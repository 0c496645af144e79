#include "Framework/Text/SlateWidgetRun.h"

#include "Framework/Text/DefaultLayoutBlock.h"
#include "Layout/ArrangedChildren.h"
#include "Types/PaintArgs.h"
#include "Widgets/SWidget.h"

TSharedRef<FSlateWidgetRun> FSlateWidgetRun::Create(const TSharedRef<FTextLayout>& TextLayout,
													const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
													const FWidgetRunInfo& InWidgetInfo, const FTextRange& InRange)
{
	return MakeShared<FSlateWidgetRun>(TextLayout, InRunInfo, InText, InWidgetInfo, InRange);
}

FSlateWidgetRun::FSlateWidgetRun(const TSharedRef<FTextLayout>& InTextLayout, const FRunInfo& InRunInfo,
								 const TSharedRef<const FString>& InText, const FWidgetRunInfo& InWidgetInfo,
								 const FTextRange& InRange)
	: TextLayout(InTextLayout), RunInfo(InRunInfo), Text(InText), Range(InRange), Info(InWidgetInfo)
{
	Children.Add(Info.Widget);
}

int16 FSlateWidgetRun::GetBaseLine(float Scale) const
{
	return static_cast<int16>(Info.Baseline.Get(0) * Scale);
}

int16 FSlateWidgetRun::GetMaxHeight(float Scale) const
{
	return static_cast<int16>(Info.Size.Get(Info.Widget->GetDesiredSize()).Y * Scale);
}

FVector2D FSlateWidgetRun::Measure(int32 StartIndex, int32 EndIndex, float Scale,
								   const FRunTextContext& TextContext) const
{
	if (EndIndex != Range.EndIndex || StartIndex != Range.BeginIndex)
	{
		return FVector2D(0.0f, GetMaxHeight(Scale));
	}
	return Info.Size.Get(Info.Widget->GetDesiredSize()) * Scale;
}

TSharedRef<ILayoutBlock> FSlateWidgetRun::CreateBlock(int32 StartIndex, int32 EndIndex, FVector2D Size,
													  const FLayoutBlockTextContext& TextContext)
{
	return FDefaultLayoutBlock::Create(AsShared(), FTextRange(StartIndex, EndIndex), Size, TextContext);
}

void FSlateWidgetRun::BeginLayout()
{
	Info.Widget->SlatePrepass(1.0f);
}

void FSlateWidgetRun::Move(const TSharedRef<FString>& NewText, const FTextRange& NewRange)
{
	Text = NewText;
	Range = NewRange;
}

TSharedRef<IRun> FSlateWidgetRun::Clone() const
{
	const TSharedPtr<FTextLayout> Layout = TextLayout.Pin();
	checkf(Layout.IsValid(), "A widget run outlived its text layout");
	return MakeShared<FSlateWidgetRun>(Layout.ToSharedRef(), RunInfo, Text, Info, Range);
}

void FSlateWidgetRun::AppendTextTo(FString& AppendToText) const
{
	AppendToText.Append(**Text + Range.BeginIndex, Range.Len());
}

void FSlateWidgetRun::AppendTextTo(FString& AppendToText, const FTextRange& PartialRange) const
{
	const FTextRange Piece = Range.Intersect(PartialRange);
	AppendToText.Append(**Text + Piece.BeginIndex, Piece.Len());
}

void FSlateWidgetRun::ArrangeChildren(const TSharedRef<ILayoutBlock>& Block, const FGeometry& AllottedGeometry,
									  FArrangedChildren& ArrangedChildren) const
{
	const float InverseScale = Inverse(AllottedGeometry.Scale);
	ArrangedChildren.AddWidget(
		AllottedGeometry.MakeChild(Info.Widget, TransformVector(InverseScale, Block->GetSize()),
								   FSlateLayoutTransform(TransformPoint(InverseScale, Block->GetLocationOffset()))));
}

int32 FSlateWidgetRun::OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line,
							   const TSharedRef<ILayoutBlock>& Block, const FTextBlockStyle& DefaultStyle,
							   const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
							   FSlateWindowElementList& OutDrawElements, int32 LayerId,
							   const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const float InverseScale = Inverse(AllottedGeometry.Scale);
	const FArrangedWidget Placed =
		AllottedGeometry.MakeChild(Info.Widget, TransformVector(InverseScale, Block->GetSize()),
								   FSlateLayoutTransform(TransformPoint(InverseScale, Block->GetLocationOffset())));
	return Info.Widget->Paint(Args, Placed.Geometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
							  bParentEnabled);
}
