/*
 * Splits a string into line ranges that leave out the break characters and appends them to
 * LineRanges; empty input gives one empty range.
 */
#include "Framework/Text/TextRange.h"

void FTextRange::CalculateLineRangesFromString(const FString& Input, TArray<FTextRange>& LineRanges)
{
	int32 LineBegin = 0;
	for (int32 Index = 0; Index < Input.Len(); ++Index)
	{
		const TCHAR Character = Input[Index];
		if (Character == TEXT('\n') || Character == TEXT('\r'))
		{
			LineRanges.Emplace(LineBegin, Index);
			// CR followed by LF is one break: "a\r\nb" gives [0, 1) and [3, 4).
			if (Character == TEXT('\r') && Index + 1 < Input.Len() && Input[Index + 1] == TEXT('\n'))
			{
				++Index;
			}
			LineBegin = Index + 1;
		}
	}
	LineRanges.Emplace(LineBegin, Input.Len());
}
