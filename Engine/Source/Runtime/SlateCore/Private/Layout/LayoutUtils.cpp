/*
 * Places a child within its allotted room along one axis. Both public overloads turn their
 * alignment into a placement number for the shared helper, so the horizontal and vertical rules
 * cannot drift apart.
 */
#include "Layout/LayoutUtils.h"

namespace
{
/** 0 start, 1 centre, 2 end, -1 fill. */
FAlignmentArrangeResult AlignAlongAxis(float AllottedSize, float ChildDesiredSize, int32 Placement)
{
	// Fill ignores the desired size and takes the whole room.
	if (Placement < 0)
	{
		return FAlignmentArrangeResult{0.0f, AllottedSize};
	}
	// Capped to the room, so an oversized child is shrunk rather than pushed out. With 100
	// allotted and 30 desired, centre gives offset 35 and end gives 70; with 150 desired the size
	// is 100 and both offsets are 0.
	const float ChildSize = FMath::Max(0.0f, FMath::Min(ChildDesiredSize, AllottedSize));
	const float FreeRoom = AllottedSize - ChildSize;
	const float Offset = Placement == 0 ? 0.0f : (Placement == 1 ? FreeRoom * 0.5f : FreeRoom);
	return FAlignmentArrangeResult{Offset, ChildSize};
}
} // namespace

FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize, EHorizontalAlignment Alignment)
{
	switch (Alignment)
	{
		case HAlign_Left:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 0);
		case HAlign_Center:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 1);
		case HAlign_Right:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 2);
		// Fill and any unlisted value both end up here.
		default:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, -1);
	}
}

FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize, EVerticalAlignment Alignment)
{
	switch (Alignment)
	{
		case VAlign_Top:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 0);
		case VAlign_Center:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 1);
		case VAlign_Bottom:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, 2);
		default:
			return AlignAlongAxis(AllottedSize, ChildDesiredSize, -1);
	}
}
