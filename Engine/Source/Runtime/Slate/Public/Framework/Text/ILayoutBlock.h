// ILayoutBlock: the piece of one run that a text layout placed on one line
// view, with its range, measured size and place (all in pixels of the
// layout's scale), and the text context its run paints with.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/IRun.h"

/** A run's text context plus the direction of the block's text. */
struct SLATE_API FLayoutBlockTextContext : public FRunTextContext
{
	FLayoutBlockTextContext(const FRunTextContext& InRunTextContext, TextBiDi::ETextDirection InTextDirection)
		: FRunTextContext(InRunTextContext), TextDirection(InTextDirection)
	{
	}

	TextBiDi::ETextDirection TextDirection;
};

class SLATE_API ILayoutBlock
{
public:
	virtual ~ILayoutBlock() = default;

	virtual TSharedRef<IRun> GetRun() const = 0;
	/** The block's range of the line's model text (within its run's range). */
	virtual FTextRange GetTextRange() const = 0;
	/** Where the block's top left lies in the layout, in pixels. */
	virtual void SetLocationOffset(const FVector2D& NewLocationOffset) = 0;
	virtual FVector2D GetLocationOffset() const = 0;
	virtual FVector2D GetSize() const = 0;
	virtual const FLayoutBlockTextContext& GetTextContext() const = 0;
};
