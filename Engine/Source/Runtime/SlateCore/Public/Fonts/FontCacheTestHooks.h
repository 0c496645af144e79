// Test hooks of the font cache: a test can make glyphs report an atlas page
// of its choosing, to drive behaviour that depends on page changes without
// filling real pages. Process-wide; not for shipping code.
#pragma once

#include "CoreMinimal.h"

namespace UE::SlateFontCacheTestHooks
{
/** From now on a glyph whose index is in the map reports that page; others report their real page. */
SLATECORE_API void SetGlyphPageMap(const TMap<uint32, int32>& GlyphIndexToPage);
SLATECORE_API void ClearGlyphPageMap();

/** Sets the map for its lifetime. */
class FScopedGlyphPageMap
{
public:
	explicit FScopedGlyphPageMap(const TMap<uint32, int32>& GlyphIndexToPage) { SetGlyphPageMap(GlyphIndexToPage); }
	~FScopedGlyphPageMap() { ClearGlyphPageMap(); }
	FScopedGlyphPageMap(const FScopedGlyphPageMap&) = delete;
	FScopedGlyphPageMap& operator=(const FScopedGlyphPageMap&) = delete;
};
} // namespace UE::SlateFontCacheTestHooks
