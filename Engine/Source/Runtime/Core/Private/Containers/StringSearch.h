// Substring search for FString: time linear in the text and the pattern,
// whatever they hold. A scan for the pattern's first unit (eight units at a
// time where the processor allows) finds candidates, each checked in place;
// once the checks have cost more than the scan, the rest of the text is
// searched with the two-way algorithm, which never looks at a text unit more
// than twice. Ignoring case folds ASCII letters only, as FChar does.
#pragma once

#include "CoreTypes.h"

#include <string_view>

namespace UE::Core::Private
{
/** The first position at or after From where Needle starts in Haystack, or INDEX_NONE. */
int32 FindFirstSubstring(std::u16string_view Haystack, std::u16string_view Needle, bool bIgnoreCase, int32 From);

/** The last position where Needle starts and ends at or before End, or INDEX_NONE. */
int32 FindLastSubstring(std::u16string_view Haystack, std::u16string_view Needle, bool bIgnoreCase, int32 End);
} // namespace UE::Core::Private
