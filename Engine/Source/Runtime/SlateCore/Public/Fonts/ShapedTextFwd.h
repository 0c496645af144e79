// Names of the shaped-text types, for headers that only pass them around.
#pragma once

#include "CoreMinimal.h"

namespace TextBiDi
{
/** The reading direction of a run of text. */
enum class ETextDirection : uint8
{
	LeftToRight,
	RightToLeft,
	/** Both directions occur (only ever reported for whole texts, never for a shaped run). */
	Mixed,
};
} // namespace TextBiDi

class FShapedGlyphSequence;

using FShapedGlyphSequencePtr = TSharedPtr<const FShapedGlyphSequence>;
using FShapedGlyphSequenceRef = TSharedRef<const FShapedGlyphSequence>;
