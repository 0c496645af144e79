// How a slot places a child along one axis: Fill takes the whole room, the
// other alignments take the child's desired size (never more than the room)
// at the start, centre or end.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

/** Where a child goes along one axis, in its parent's local units. */
struct FAlignmentArrangeResult
{
	float Offset = 0.0f;
	float Size = 0.0f;
};

SLATECORE_API FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize,
												 EHorizontalAlignment Alignment);
SLATECORE_API FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize,
												 EVerticalAlignment Alignment);
