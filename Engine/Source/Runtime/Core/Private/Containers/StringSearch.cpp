#include "Containers/StringSearch.h"

#include "Misc/CString.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr SIZE_T NotFound = SIZE_MAX;

/** The units of a string, front to back, or back to front for the searches from the end. */
template <bool bReverse>
struct TUnits
{
	const TCHAR* Data;
	SIZE_T Size;

	TCHAR operator[](SIZE_T Index) const { return bReverse ? Data[Size - 1 - Index] : Data[Index]; }
};

template <bool bFold>
TCHAR Fold(TCHAR Unit)
{
	if constexpr (bFold)
	{
		return FChar::ToLower(Unit);
	}
	else
	{
		return Unit;
	}
}

/**
 * The start of the maximal suffix of Needle under the unit order (or its
 * reverse), with the period of that suffix in OutPeriod. SIZE_MAX stands for
 * -1: the index arithmetic wraps as the algorithm expects.
 */
template <bool bFold, bool bReverseOrder, typename UnitsType>
SIZE_T MaximalSuffix(const UnitsType& Needle, SIZE_T NeedleLength, SIZE_T& OutPeriod)
{
	SIZE_T Suffix = SIZE_MAX;
	SIZE_T Candidate = 0;
	SIZE_T Offset = 1;
	SIZE_T Period = 1;
	while (Candidate + Offset < NeedleLength)
	{
		const TCHAR A = Fold<bFold>(Needle[Candidate + Offset]);
		const TCHAR B = Fold<bFold>(Needle[Suffix + Offset]);
		if (bReverseOrder ? B < A : A < B)
		{
			Candidate += Offset;
			Offset = 1;
			Period = Candidate - Suffix;
		}
		else if (A == B)
		{
			if (Offset != Period)
			{
				++Offset;
			}
			else
			{
				Candidate += Period;
				Offset = 1;
			}
		}
		else
		{
			Suffix = Candidate++;
			Offset = 1;
			Period = 1;
		}
	}
	OutPeriod = Period;
	return Suffix;
}

/** Two-way search (Crochemore and Perrin) for Needle in Haystack from Start; NotFound when absent. */
template <bool bFold, typename HaystackType, typename NeedleType>
SIZE_T TwoWaySearch(const HaystackType& Haystack, SIZE_T HaystackLength, const NeedleType& Needle, SIZE_T NeedleLength,
					SIZE_T Start)
{
	const auto Equal = [](TCHAR A, TCHAR B) { return Fold<bFold>(A) == Fold<bFold>(B); };
	SIZE_T ForwardPeriod = 0;
	SIZE_T ReversePeriod = 0;
	const SIZE_T ForwardSuffix = MaximalSuffix<bFold, false>(Needle, NeedleLength, ForwardPeriod);
	const SIZE_T ReverseSuffix = MaximalSuffix<bFold, true>(Needle, NeedleLength, ReversePeriod);
	// The critical factorisation splits the needle at the later of the two suffixes.
	const bool bForwardLater = ReverseSuffix + 1 < ForwardSuffix + 1;
	const SIZE_T Split = bForwardLater ? ForwardSuffix + 1 : ReverseSuffix + 1;
	SIZE_T Period = bForwardLater ? ForwardPeriod : ReversePeriod;

	bool bPeriodic = Split + Period <= NeedleLength;
	for (SIZE_T Index = 0; bPeriodic && Index < Split; ++Index)
	{
		bPeriodic = Equal(Needle[Index], Needle[Index + Period]);
	}
	SIZE_T Position = Start;
	if (bPeriodic)
	{
		// The left part repeats with the period: what matched of it is remembered across shifts.
		SIZE_T Memory = 0;
		while (Position + NeedleLength <= HaystackLength)
		{
			SIZE_T Index = std::max(Split, Memory);
			while (Index < NeedleLength && Equal(Needle[Index], Haystack[Index + Position]))
			{
				++Index;
			}
			if (Index < NeedleLength)
			{
				Position += Index - Split + 1;
				Memory = 0;
				continue;
			}
			Index = Split - 1;
			while (Memory < Index + 1 && Equal(Needle[Index], Haystack[Index + Position]))
			{
				--Index;
			}
			if (Index + 1 < Memory + 1)
			{
				return Position;
			}
			Position += Period;
			Memory = NeedleLength - Period;
		}
		return NotFound;
	}
	Period = std::max(Split, NeedleLength - Split) + 1;
	while (Position + NeedleLength <= HaystackLength)
	{
		SIZE_T Index = Split;
		while (Index < NeedleLength && Equal(Needle[Index], Haystack[Index + Position]))
		{
			++Index;
		}
		if (Index < NeedleLength)
		{
			Position += Index - Split + 1;
			continue;
		}
		Index = Split - 1;
		while (Index != SIZE_MAX && Equal(Needle[Index], Haystack[Index + Position]))
		{
			--Index;
		}
		if (Index == SIZE_MAX)
		{
			return Position;
		}
		Position += Period;
	}
	return NotFound;
}

/** The first position in [Position, End) whose unit folds to First (lower case when folding), or End. */
template <bool bFold, bool bReverse>
SIZE_T ScanFor(const TUnits<bReverse>& Haystack, SIZE_T Position, SIZE_T End, TCHAR First)
{
#if defined(__SSE2__)
	if constexpr (!bReverse)
	{
		// Loads stay below End, which is at most the text's length.
		const __m128i Lower = _mm_set1_epi16(short(First));
		const __m128i Upper = _mm_set1_epi16(short(bFold ? FChar::ToUpper(First) : First));
		while (Position + 8 <= End)
		{
			const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Haystack.Data + Position));
			const int Mask =
				_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(Units, Lower), _mm_cmpeq_epi16(Units, Upper)));
			if (Mask != 0)
			{
				return Position + SIZE_T(std::countr_zero(uint32(Mask))) / 2;
			}
			Position += 8;
		}
	}
#endif
	while (Position < End && Fold<bFold>(Haystack[Position]) != First)
	{
		++Position;
	}
	return Position;
}

/**
 * The first start at or after Start of Needle in Haystack, or NotFound:
 * candidates from the first-unit scan, checked in place, until the checks
 * have cost more than the scan; the two-way search then takes over.
 */
template <bool bFold, bool bReverse>
SIZE_T Search(const TUnits<bReverse>& Haystack, const TUnits<bReverse>& Needle, SIZE_T Start)
{
	const SIZE_T NeedleLength = Needle.Size;
	if (NeedleLength == 0)
	{
		return Start;
	}
	if (NeedleLength > Haystack.Size || Start > Haystack.Size - NeedleLength)
	{
		return NotFound;
	}
	const SIZE_T CandidateEnd = Haystack.Size - NeedleLength + 1;
	const TCHAR First = Fold<bFold>(Needle[0]);
	constexpr SIZE_T CheckAllowance = 64;
	SIZE_T Checked = 0;
	for (SIZE_T Position = Start;;)
	{
		Position = ScanFor<bFold>(Haystack, Position, CandidateEnd, First);
		if (Position == CandidateEnd)
		{
			return NotFound;
		}
		SIZE_T Index = 1;
		while (Index < NeedleLength && Fold<bFold>(Haystack[Position + Index]) == Fold<bFold>(Needle[Index]))
		{
			++Index;
		}
		if (Index == NeedleLength)
		{
			return Position;
		}
		Checked += Index;
		++Position;
		if (Checked > Position - Start + CheckAllowance)
		{
			return TwoWaySearch<bFold>(Haystack, Haystack.Size, Needle, NeedleLength, Position);
		}
	}
}

template <bool bReverse>
SIZE_T SearchFolding(const TUnits<bReverse>& Haystack, const TUnits<bReverse>& Needle, bool bIgnoreCase, SIZE_T Start)
{
	return bIgnoreCase ? Search<true>(Haystack, Needle, Start) : Search<false>(Haystack, Needle, Start);
}
} // namespace

namespace UE::Core::Private
{
int32 FindFirstSubstring(std::u16string_view Haystack, std::u16string_view Needle, bool bIgnoreCase, int32 From)
{
	const SIZE_T Found = SearchFolding(TUnits<false>{Haystack.data(), Haystack.size()},
									   TUnits<false>{Needle.data(), Needle.size()}, bIgnoreCase, SIZE_T(From));
	return Found == NotFound ? INDEX_NONE : int32(Found);
}

int32 FindLastSubstring(std::u16string_view Haystack, std::u16string_view Needle, bool bIgnoreCase, int32 End)
{
	// The first match of the reversed needle in the reversed text before End is the last match.
	const SIZE_T Found = SearchFolding(TUnits<true>{Haystack.data(), SIZE_T(End)},
									   TUnits<true>{Needle.data(), Needle.size()}, bIgnoreCase, 0);
	return Found == NotFound ? INDEX_NONE : End - int32(Found) - int32(Needle.size());
}
} // namespace UE::Core::Private
