// FTextRange: a half-open range [BeginIndex, EndIndex) of characters of a
// string, as the engine's text ranges.
#pragma once

#include "CoreMinimal.h"

struct SLATE_API FTextRange
{
	FTextRange() = default;
	FTextRange(int32 InBeginIndex, int32 InEndIndex) : BeginIndex(InBeginIndex), EndIndex(InEndIndex) {}

	int32 Len() const { return EndIndex - BeginIndex; }
	bool IsEmpty() const { return EndIndex <= BeginIndex; }
	/** Whether Index lies in [BeginIndex, EndIndex). */
	bool Contains(int32 Index) const { return Index >= BeginIndex && Index < EndIndex; }
	/** Whether Index lies in [BeginIndex, EndIndex]. */
	bool InclusiveContains(int32 Index) const { return Index >= BeginIndex && Index <= EndIndex; }
	/** The overlap of both ranges; an empty range when they do not overlap. */
	FTextRange Intersect(const FTextRange& Other) const
	{
		FTextRange Overlap(FMath::Max(BeginIndex, Other.BeginIndex), FMath::Min(EndIndex, Other.EndIndex));
		if (Overlap.EndIndex < Overlap.BeginIndex)
		{
			Overlap.EndIndex = Overlap.BeginIndex;
		}
		return Overlap;
	}
	void Offset(int32 Amount)
	{
		BeginIndex += Amount;
		EndIndex += Amount;
	}

	bool operator==(const FTextRange& Other) const = default;
	friend uint32 GetTypeHash(const FTextRange& Range)
	{
		return HashCombine(::GetTypeHash(Range.BeginIndex), ::GetTypeHash(Range.EndIndex));
	}

	/** The ranges of the lines of Input, without their line breaks ("\n", "\r\n" or "\r"). */
	static void CalculateLineRangesFromString(const FString& Input, TArray<FTextRange>& LineRanges);

	int32 BeginIndex = INDEX_NONE;
	int32 EndIndex = INDEX_NONE;
};
