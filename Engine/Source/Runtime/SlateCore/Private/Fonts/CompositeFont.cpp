/*
 * Looks up a typeface by exact name, falling back to the first entry called Regular, then to the
 * first entry, and to null if there are none.
 */
#include "Fonts/CompositeFont.h"

const FFontData* FCompositeFont::FindFontData(const FName& TypefaceName) const
{
	const FTypefaceEntry* Regular = nullptr;
	for (const FTypefaceEntry& Entry : DefaultTypeface.Fonts)
	{
		if (TypefaceName != NAME_None && Entry.Name == TypefaceName)
		{
			return &Entry.Font;
		}
		if (Regular == nullptr && Entry.Name == FName(TEXT("Regular")))
		{
			Regular = &Entry;
		}
	}
	if (Regular != nullptr)
	{
		return &Regular->Font;
	}
	return DefaultTypeface.Fonts.Num() > 0 ? &DefaultTypeface.Fonts[0].Font : nullptr;
}
