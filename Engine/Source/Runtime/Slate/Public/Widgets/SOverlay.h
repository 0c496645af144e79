// SOverlay: children stacked in one area, each placed by its own slot's
// alignment; later slots are drawn above earlier ones.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SLATE_API SOverlay : public SWidget
{
public:
	class FOverlaySlot : public TSlotBase<FOverlaySlot>, public TAlignmentWidgetSlotMixin<FOverlaySlot>
	{
	public:
		explicit FOverlaySlot(int32 InZOrder = 0) : ZOrder(InZOrder) {}

		/** Slots are kept in ascending ZOrder; equal orders keep the order they were added in. */
		int32 ZOrder;
	};

	SLATE_BEGIN_ARGS(SOverlay) {}
	SLATE_SUPPORTS_SLOT(FOverlaySlot)
	SLATE_END_ARGS()

	/** A new slot for "+ SOverlay::Slot()"; the arguments take ownership. */
	static FOverlaySlot& Slot() { return *new FOverlaySlot(); }

	SOverlay() = default;
	void Construct(const FArguments& InArgs);

	/** Adds a slot above all (INDEX_NONE) or at ZOrder, after the slots of the same order. */
	FOverlaySlot& AddSlot(int32 ZOrder = INDEX_NONE);
	/** Removes the first slot of ZOrder (INDEX_NONE: the topmost); false when there is none. */
	bool RemoveSlot(int32 ZOrder = INDEX_NONE);
	void ClearChildren() { Children.Empty(); }
	int32 GetNumWidgets() const { return Children.Num(); }
	const FOverlaySlot& GetSlot(int32 Index) const { return Children[Index]; }

	FChildren* GetChildren() override { return &Children; }

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override;
	/** The largest desired width and height of the children that take room. */
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	void InsertByZOrder(TUniquePtr<FOverlaySlot> Slot);

	TPanelChildren<FOverlaySlot> Children;
};
