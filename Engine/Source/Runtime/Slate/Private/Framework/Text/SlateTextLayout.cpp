#include "Framework/Text/SlateTextLayout.h"

#include "Framework/Text/ISlateRun.h"
#include "Framework/Text/SlateTextRun.h"
#include "Layout/ArrangedChildren.h"
#include "Types/PaintArgs.h"

TSharedRef<FSlateTextLayout> FSlateTextLayout::Create(SWidget* InOwner, FTextBlockStyle InDefaultTextStyle)
{
	return TSharedRef<FSlateTextLayout>(new FSlateTextLayout(InOwner, MoveTemp(InDefaultTextStyle)));
}

FSlateTextLayout::FSlateTextLayout(SWidget* InOwner, FTextBlockStyle InDefaultTextStyle)
	: Owner(InOwner), DefaultTextStyle(MoveTemp(InDefaultTextStyle))
{
}

TSharedRef<IRun> FSlateTextLayout::CreateDefaultTextRun(const TSharedRef<FString>& NewText,
														const FTextRange& NewRange) const
{
	return FSlateTextRun::Create(FRunInfo(), NewText, DefaultTextStyle, NewRange);
}

void FSlateTextLayout::ClearLines()
{
	FTextLayout::ClearLines();
	Children.Widgets.Empty();
}

void FSlateTextLayout::AggregateChildren()
{
	Children.Widgets.Reset();
	for (const FLineModel& Model : GetLineModels())
	{
		for (const FRunModel& RunModel : Model.Runs)
		{
			ISlateRun& Run = static_cast<ISlateRun&>(RunModel.Run.Get());
			Children.Widgets.Append(Run.GetChildren());
		}
	}
}

void FSlateTextLayout::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (const FLineView& View : GetLineViews())
	{
		for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
		{
			static_cast<const ISlateRun&>(Block->GetRun().Get())
				.ArrangeChildren(Block, AllottedGeometry, ArrangedChildren);
		}
	}
}

int32 FSlateTextLayout::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry,
								const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
								int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	// Every block paints from the same layer: blocks do not overlap.
	int32 HighestLayerId = LayerId;
	for (const FLineView& View : GetLineViews())
	{
		for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
		{
			const ISlateRun& Run = static_cast<const ISlateRun&>(Block->GetRun().Get());
			const int32 RunLayer = Run.OnPaint(Args, View, Block, DefaultTextStyle, AllottedGeometry, MyCullingRect,
											   OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
			HighestLayerId = FMath::Max(HighestLayerId, RunLayer);
		}
	}
	return HighestLayerId;
}
