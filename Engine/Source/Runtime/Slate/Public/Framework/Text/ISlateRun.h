// ISlateRun: a run that knows how to paint its blocks and which widgets it
// holds (inline widgets), as the engine's.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/IRun.h"
#include "Framework/Text/TextLayout.h"

class FArrangedChildren;
class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
class SWidget;
struct FGeometry;
struct FTextBlockStyle;
class FSlateRect;

class SLATE_API ISlateRun : public IRun
{
public:
	/** Paints Block (a block of this run on Line) from LayerId up; returns the highest layer used. */
	virtual int32 OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line,
						  const TSharedRef<ILayoutBlock>& Block, const FTextBlockStyle& DefaultStyle,
						  const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
						  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
						  bool bParentEnabled) const = 0;

	/** The widgets the run holds. */
	virtual const TArray<TSharedRef<SWidget>>& GetChildren() = 0;
	/** Places the run's widgets for Block inside AllottedGeometry. */
	virtual void ArrangeChildren(const TSharedRef<ILayoutBlock>& Block, const FGeometry& AllottedGeometry,
								 FArrangedChildren& ArrangedChildren) const = 0;
};
