/*
 * Computes the space that text takes by adding up per-character advances and pair kerning from the
 * font cache. The whole-string Measure forwards to the range overload, which walks the characters
 * once and keeps the widest line. The other queries take their answers from the same cache, for
 * the same font and scale.
 */
#include "Fonts/FontMeasure.h"

#include "Fonts/FontCache.h"

TSharedRef<FSlateFontMeasure> FSlateFontMeasure::Create(const TSharedRef<FSlateFontCache>& InFontCache)
{
	return MakeShared<FSlateFontMeasure>(InFontCache);
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale) const
{
	return Measure(Text, 0, Text.Len(), InFontInfo, false, FontScale);
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, int32 StartIndex, int32 EndIndex,
									 const FSlateFontInfo& InFontInfo, bool IncludeKerningWithPrecedingChar,
									 float FontScale) const
{
	const int32 Start = FMath::Clamp(StartIndex, 0, Text.Len());
	// End is clamped against Start, so a reversed range such as 5 to 2 becomes empty instead of
	// running backwards.
	const int32 End = FMath::Clamp(EndIndex, Start, Text.Len());
	FCharacterList& Characters = FontCache->GetCharacterList(InFontInfo, FontScale);
	const float LineHeight = Characters.GetMaxHeight();

	float WidestLine = 0.0f;
	float LineWidth = 0.0f;
	// Counting starts at one, so empty text is still one line high, and "a\n" is two.
	int32 NumLines = 1;
	TOptional<FCharacterEntry> Previous;
	// Measuring only the "V" of "AV" then includes the pair's kerning; a newline before Start has
	// no pair to kern.
	if (IncludeKerningWithPrecedingChar && Start > 0 && Text[Start - 1] != TEXT('\n'))
	{
		Previous = Characters.GetCharacter(Text[Start - 1]);
	}
	for (int32 Index = Start; Index < End; ++Index)
	{
		const TCHAR Character = Text[Index];
		if (Character == TEXT('\n'))
		{
			WidestLine = FMath::Max(WidestLine, LineWidth);
			LineWidth = 0.0f;
			++NumLines;
			// Characters on either side of a line break must not be kerned together.
			Previous.Reset();
			continue;
		}
		const FCharacterEntry Entry = Characters.GetCharacter(Character);
		if (Previous.IsSet())
		{
			LineWidth += Characters.GetKerning(Previous.GetValue(), Entry);
		}
		LineWidth += Entry.XAdvance;
		Previous = Entry;
	}
	// The last line has no newline to close it, so it is compared here.
	WidestLine = FMath::Max(WidestLine, LineWidth);
	return FVector2D(WidestLine, LineHeight * NumLines);
}

uint16 FSlateFontMeasure::GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale) const
{
	return FontCache->GetMaxCharacterHeight(InFontInfo, FontScale);
}

int16 FSlateFontMeasure::GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale) const
{
	return FontCache->GetBaseline(InFontInfo, FontScale);
}

int8 FSlateFontMeasure::GetKerning(const FSlateFontInfo& InFontInfo, float FontScale, TCHAR PreviousChar,
								   TCHAR CurrentChar) const
{
	FCharacterList& Characters = FontCache->GetCharacterList(InFontInfo, FontScale);
	return Characters.GetKerning(Characters.GetCharacter(PreviousChar), Characters.GetCharacter(CurrentChar));
}
