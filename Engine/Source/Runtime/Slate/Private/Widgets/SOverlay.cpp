/*
 * Stacks children in the same room, with later entries of Children drawn on top. AddSlot inserts
 * by ZOrder, so the array order is also the order of arranging and painting. Painting gives each
 * child a layer above those used before it, and the desired size is the largest wanted on each
 * axis.
 */
#include "Widgets/SOverlay.h"

#include "Layout/ArrangedChildren.h"
#include "Layout/LayoutUtils.h"
#include "Types/PaintArgs.h"

void SOverlay::Construct(const FArguments& InArgs)
{
	// Declared slots keep the order they were declared in.
	for (TUniquePtr<FOverlaySlot>& Slot : InArgs.Slots)
	{
		Children.Add(MoveTemp(Slot));
	}
	// The slots were moved out, which leaves empty pointers in the arguments.
	InArgs.Slots.Empty();
}

void SOverlay::InsertByZOrder(TUniquePtr<FOverlaySlot> Slot)
{
	int32 Index = Children.Num();
	// Searches from the back and stops at the first slot that is not higher, so equal orders keep
	// insertion order: adding 5 to 0, 5, 9 puts it between 5 and 9. This relies on the existing
	// slots being in order.
	while (Index > 0 && Children[Index - 1].ZOrder > Slot->ZOrder)
	{
		--Index;
	}
	Children.Insert(MoveTemp(Slot), Index);
}

SOverlay::FOverlaySlot& SOverlay::AddSlot(int32 ZOrder)
{
	if (ZOrder == INDEX_NONE)
	{
		// Without an order the slot goes on top, one above the current last.
		ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
	}
	TUniquePtr<FOverlaySlot> Slot = MakeUnique<FOverlaySlot>(ZOrder);
	// Taken before the pointer is moved away. The slot itself stays where it is on the heap, so
	// the reference holds until the slot is removed.
	FOverlaySlot& Added = *Slot;
	InsertByZOrder(MoveTemp(Slot));
	return Added;
}

bool SOverlay::RemoveSlot(int32 ZOrder)
{
	if (Children.Num() == 0)
	{
		return false;
	}
	// Without an order the topmost slot goes.
	if (ZOrder == INDEX_NONE)
	{
		Children.RemoveAt(Children.Num() - 1);
		return true;
	}
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].ZOrder == ZOrder)
		{
			Children.RemoveAt(Index);
			// Stops at the first match; other slots with the same order stay.
			return true;
		}
	}
	return false;
}

int32 SOverlay::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
						FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
						bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);

	// Each child starts above everything drawn before it.
	int32 MaxLayerId = LayerId;
	const bool bChildrenEnabled = ShouldBeEnabled(bParentEnabled);
	for (const FArrangedWidget& Child : ArrangedChildren)
	{
		const int32 ChildMaxLayerId = Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements,
														  MaxLayerId + 1, InWidgetStyle, bChildrenEnabled);
		// If a child starting at layer 11 returns 13, the next starts at 14. The maximum keeps the
		// layer from falling if a child returns a lower one.
		MaxLayerId = FMath::Max(MaxLayerId, ChildMaxLayerId);
	}
	return MaxLayerId;
}

FVector2D SOverlay::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	FVector2D Desired = FVector2D::ZeroVector;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const TSharedRef<SWidget>& Child = Children[Index].GetWidget();
		if (Child->GetVisibility() != EVisibility::Collapsed)
		{
			// Axes are taken separately: children of 100 x 20 and 50 x 60 ask for 100 x 60.
			Desired.X = FMath::Max(Desired.X, Child->GetDesiredSize().X);
			Desired.Y = FMath::Max(Desired.Y, Child->GetDesiredSize().Y);
		}
	}
	return Desired;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FVector2D& Room = AllottedGeometry.GetLocalSize();
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		// Every child is aligned in the full room, independent of its siblings.
		const FAlignmentArrangeResult X = AlignChild(Room.X, Child->GetDesiredSize().X, Slot.GetHorizontalAlignment());
		const FAlignmentArrangeResult Y = AlignChild(Room.Y, Child->GetDesiredSize().Y, Slot.GetVerticalAlignment());
		ArrangedChildren.AddWidget(
			AllottedGeometry.MakeChild(Child, FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size)));
	}
}
