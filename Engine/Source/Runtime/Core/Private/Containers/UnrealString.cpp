/*
 * Implements the searching, comparing, cutting, trimming, replacing and number formatting of
 * FString, which keeps its text as UTF-16 units in Data. Most methods turn their arguments into
 * non-owning views and hand them to a few helpers: FindInView for searches, MatchesAt for prefixes
 * and suffixes, CompareViews for ordering. The Inline methods change Data itself, and their const
 * counterparts copy the string and call them. Positions are int32 with INDEX_NONE for no match,
 * while the helpers count in SIZE_T, so conversions sit at the borders. Text conversions for
 * numbers and booleans close the file.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringSearch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
using FView = std::u16string_view;

// Folding both sides means the caller may pass pattern and text in either order and need not lower
// anything first.
bool UnitsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
	return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

// Gives a negative, zero or positive result whose size has no meaning beyond its sign: "a" against
// "c" gives -2, "ab" against "abc" gives -1. The units are widened to int32 before the
// subtraction, so it cannot wrap.
int32 CompareViews(FView A, FView B, ESearchCase::Type SearchCase)
{
	const SIZE_T Common = std::min(A.size(), B.size());
	for (SIZE_T Index = 0; Index < Common; ++Index)
	{
		const TCHAR UnitA = SearchCase == ESearchCase::IgnoreCase ? FChar::ToLower(A[Index]) : A[Index];
		const TCHAR UnitB = SearchCase == ESearchCase::IgnoreCase ? FChar::ToLower(B[Index]) : B[Index];
		if (UnitA != UnitB)
		{
			return int32(UnitA) - int32(UnitB);
		}
	}
	// With the common part equal, the shorter string sorts first.
	return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
}

// Compares in place without allocating. An empty Needle matches at any position up to the end,
// which is why StartsWith and EndsWith rule it out themselves.
bool MatchesAt(FView Haystack, SIZE_T Position, FView Needle, ESearchCase::Type SearchCase)
{
	if (Position + Needle.size() > Haystack.size())
	{
		return false;
	}
	for (SIZE_T Index = 0; Index < Needle.size(); ++Index)
	{
		if (!UnitsEqual(Haystack[Position + Index], Needle[Index], SearchCase))
		{
			return false;
		}
	}
	return true;
}

// Translates StartPosition, whose meaning depends on the direction. Forward it is the first place
// a match may start; backward it is the limit a match must end at or before. Searching "abcabc"
// for "abc" from the end with 5 gives 0, because the match at 3 would end at 6.
int32 FindInView(FView Haystack, FView Needle, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
				 int32 StartPosition)
{
	const int32 HaystackLength = int32(Haystack.size());
	const bool bIgnoreCase = SearchCase == ESearchCase::IgnoreCase;
	if (SearchDir == ESearchDir::FromStart)
	{
		// INDEX_NONE means the whole text; other out-of-range values are pulled into 0 to the
		// length, so a start past the end searches an empty rest.
		const int32 First = StartPosition == INDEX_NONE ? 0 : std::clamp(StartPosition, 0, HaystackLength);
		return UE::Core::Private::FindFirstSubstring(Haystack, Needle, bIgnoreCase, First);
	}
	const int32 EndLimit =
		StartPosition == INDEX_NONE || StartPosition > HaystackLength ? HaystackLength : std::max(StartPosition, 0);
	return UE::Core::Private::FindLastSubstring(Haystack, Needle, bIgnoreCase, EndLimit);
}

// Maps null to an empty view, since building a view from a null pointer would read through it. The
// view borrows the characters and must not outlive them.
FView ViewOf(const TCHAR* String)
{
	return String != nullptr ? FView(String) : FView();
}

std::u16string Widen(const char* Narrow, SIZE_T Length)
{
	std::u16string Result;
	Result.reserve(Length);
	for (SIZE_T Index = 0; Index < Length; ++Index)
	{
		// The cast through unsigned char stops sign extension where char is signed: byte 0xE9
		// becomes unit 0x00E9, not 0xFFE9.
		Result.push_back(TCHAR(static_cast<unsigned char>(Narrow[Index])));
	}
	return Result;
}
} // namespace

FString::FString(const ANSICHAR* Source)
{
	if (Source != nullptr)
	{
		Data = Widen(Source, std::strlen(Source));
	}
}

void FString::AppendInt(int32 Value)
{
	Appendf(TEXT("%d"), Value);
}

// Inserts a slash only between two parts that do not already bring one: "Dir" and "File" give
// "Dir/File". An empty string gets none, so a relative path does not turn into a rooted one.
FString& FString::PathAppend(const TCHAR* Other, int32 OtherLength)
{
	const bool bEndsInSeparator = !Data.empty() && (Data.back() == u'/' || Data.back() == u'\\');
	const bool bOtherStartsWithSeparator = Other != nullptr && OtherLength > 0 && Other[0] == u'/';
	if (!Data.empty() && !bEndsInSeparator && !bOtherStartsWithSeparator)
	{
		Data.push_back(u'/');
	}
	return Append(Other, OtherLength);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return CompareViews(Data, Other.Data, SearchCase);
}

int32 FString::Compare(const TCHAR* Other, ESearchCase::Type SearchCase) const
{
	return CompareViews(Data, ViewOf(Other), SearchCase);
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
					int32 StartPosition) const
{
	// Null finds nothing, whereas an empty but non-null SubStr is passed on to the search.
	if (SubStr == nullptr)
	{
		return INDEX_NONE;
	}
	return FindInView(Data, FView(SubStr), SearchCase, SearchDir, StartPosition);
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
					int32 StartPosition) const
{
	return FindInView(Data, SubStr.Data, SearchCase, SearchDir, StartPosition);
}

// Index is written on failure too, as INDEX_NONE, so a caller's earlier value does not survive a
// miss.
bool FString::FindChar(TCHAR Character, int32& Index) const
{
	const SIZE_T Found = Data.find(Character);
	Index = Found == std::u16string::npos ? INDEX_NONE : int32(Found);
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Character, int32& Index) const
{
	const SIZE_T Found = Data.rfind(Character);
	Index = Found == std::u16string::npos ? INDEX_NONE : int32(Found);
	return Index != INDEX_NONE;
}

// A null or empty prefix counts as no match, so RemoveFromStart returns false for an empty one as
// well.
bool FString::StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase) const
{
	const FView PrefixView = ViewOf(Prefix);
	return !PrefixView.empty() && MatchesAt(Data, 0, PrefixView, SearchCase);
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return !Prefix.IsEmpty() && MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase) const
{
	const FView SuffixView = ViewOf(Suffix);
	// The size test must come before the subtraction: the sizes are unsigned, and a suffix longer
	// than the text would wrap to a huge position.
	return !SuffixView.empty() && SuffixView.size() <= Data.size() &&
		   MatchesAt(Data, Data.size() - SuffixView.size(), SuffixView, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return !Suffix.IsEmpty() && Suffix.Data.size() <= Data.size() &&
		   MatchesAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

bool FString::RemoveFromStart(const TCHAR* Prefix, ESearchCase::Type SearchCase)
{
	return RemoveFromStart(FString(Prefix), SearchCase);
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	if (!StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	Data.erase(0, Prefix.Data.size());
	return true;
}

bool FString::RemoveFromEnd(const TCHAR* Suffix, ESearchCase::Type SearchCase)
{
	return RemoveFromEnd(FString(Suffix), SearchCase);
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (!EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	Data.erase(Data.size() - Suffix.Data.size());
	return true;
}

// The whole text must match, with '*' standing for any run and '?' for one unit. For "*ab" on
// "aab", the star first takes nothing and 'a' matches, then 'b' fails against the second 'a'; the
// star grows to one unit and "ab" matches the rest. A null or empty pattern matches only an empty
// string.
bool FString::MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase) const
{
	// Greedy matching with one backtrack point (the last '*'), which is
	// enough because a later star can absorb anything an earlier one could.
	const FView Pattern = ViewOf(Wildcard);
	SIZE_T TextIndex = 0;
	SIZE_T PatternIndex = 0;
	SIZE_T StarPattern = FView::npos;
	SIZE_T StarText = 0;
	while (TextIndex < Data.size())
	{
		// The star is tested before the literal comparison, so a '*' in the pattern is a wildcard
		// even when the text holds a '*' at that place.
		if (PatternIndex < Pattern.size() && Pattern[PatternIndex] == u'*')
		{
			StarPattern = PatternIndex++;
			StarText = TextIndex;
		}
		else if (PatternIndex < Pattern.size() &&
				 (Pattern[PatternIndex] == u'?' || UnitsEqual(Pattern[PatternIndex], Data[TextIndex], SearchCase)))
		{
			++PatternIndex;
			++TextIndex;
		}
		else if (StarPattern != FView::npos)
		{
			// Retries just after the star, with the star covering one more unit of text than last
			// time.
			PatternIndex = StarPattern + 1;
			TextIndex = ++StarText;
		}
		else
		{
			return false;
		}
	}
	// The text is used up; trailing stars may stand for nothing, but anything else left in the
	// pattern means no match.
	while (PatternIndex < Pattern.size() && Pattern[PatternIndex] == u'*')
	{
		++PatternIndex;
	}
	return PatternIndex == Pattern.size();
}

// Clips the requested range to the string. Start -2 with Count 5 covers -2 to 3 and gives the
// first three units, so units before the start use up Count. A negative Count gives an empty
// string.
FString FString::Mid(int32 Start, int32 Count) const
{
	int64 First = Start;
	// The sum is made in 64 bits because Start plus a very large Count would overflow int32.
	int64 End = int64(Start) + int64(Count);
	First = std::clamp<int64>(First, 0, Len());
	End = std::clamp<int64>(End, First, Len());
	return FString(FView(Data).substr(SIZE_T(First), SIZE_T(End - First)));
}

// "a=b=c" split at "=" gives "a" and "b=c" from the start, "a=b" and "c" from the end. Without a
// match the outputs are left untouched; either may be null when not wanted.
bool FString::Split(const FString& Delimiter, FString* LeftPart, FString* RightPart, ESearchCase::Type SearchCase,
					ESearchDir::Type SearchDir) const
{
	const int32 Position = Find(Delimiter, SearchCase, SearchDir);
	if (Position == INDEX_NONE)
	{
		return false;
	}
	// Build both parts before writing: either output may alias this string.
	FString LeftResult = Left(Position);
	FString RightResult = Mid(Position + Delimiter.Len());
	if (LeftPart != nullptr)
	{
		*LeftPart = std::move(LeftResult);
	}
	if (RightPart != nullptr)
	{
		*RightPart = std::move(RightResult);
	}
	return true;
}

// The delimiter is matched with case. "a,,b," split at "," gives "a", "", "b", "" when empty
// pieces are kept, and "a", "b" when they are culled.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Empty();
	const FView Whole(Data);
	const FView Delim = ViewOf(Delimiter);
	// As the engine: nothing to split, or nothing to split by, gives no pieces.
	if (Whole.empty() || Delim.empty())
	{
		return 0;
	}
	SIZE_T Start = 0;
	while (true)
	{
		const SIZE_T At = Whole.find(Delim, Start);
		const SIZE_T End = At == FView::npos ? Whole.size() : At;
		if (!bCullEmpty || End > Start)
		{
			OutArray.Add(FString(Whole.substr(Start, End - Start)));
		}
		// The test follows the Add so that the piece after the last delimiter is kept too.
		if (At == FView::npos)
		{
			break;
		}
		Start = At + Delim.size();
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray) const
{
	OutArray.Empty();
	SIZE_T Index = 0;
	while (Index < Data.size())
	{
		while (Index < Data.size() && FChar::IsWhitespace(Data[Index]))
		{
			++Index;
		}
		const SIZE_T Start = Index;
		while (Index < Data.size() && !FChar::IsWhitespace(Data[Index]))
		{
			++Index;
		}
		// Trailing whitespace leaves Index equal to Start at the end of the text, which must not
		// add an empty piece.
		if (Index > Start)
		{
			OutArray.Add(FString(FView(Data).substr(Start, Index - Start)));
		}
	}
	return OutArray.Num();
}

// Takes "\r\n", "\r" and "\n" as line ends. Without culling, a final line end is followed by an
// empty line, and an empty string gives one empty line, unlike ParseIntoArray, which gives none.
int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Empty();
	SIZE_T Start = 0;
	SIZE_T Index = 0;
	while (true)
	{
		while (Index < Data.size() && Data[Index] != u'\r' && Data[Index] != u'\n')
		{
			++Index;
		}
		if (!bCullEmpty || Index > Start)
		{
			OutArray.Add(FString(FView(Data).substr(Start, Index - Start)));
		}
		if (Index >= Data.size())
		{
			break;
		}
		// A "\r\n" pair is stepped over as one; otherwise it would yield an extra empty line.
		Index += (Data[Index] == u'\r' && Index + 1 < Data.size() && Data[Index + 1] == u'\n') ? 2 : 1;
		Start = Index;
	}
	return OutArray.Num();
}

FString FString::ToUpper() const&
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

// Called on a temporary, this reuses the string's own storage instead of copying it first; the
// other rvalue overloads do the same.
FString FString::ToUpper() &&
{
	ToUpperInline();
	return std::move(*this);
}

FString FString::ToLower() const&
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

FString FString::ToLower() &&
{
	ToLowerInline();
	return std::move(*this);
}

void FString::ToUpperInline()
{
	for (TCHAR& Unit : Data)
	{
		Unit = FChar::ToUpper(Unit);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& Unit : Data)
	{
		Unit = FChar::ToLower(Unit);
	}
}

FString FString::TrimStart() const&
{
	FString Result(*this);
	Result.TrimStartInline();
	return Result;
}

FString FString::TrimEnd() const&
{
	FString Result(*this);
	Result.TrimEndInline();
	return Result;
}

FString FString::TrimStartAndEnd() const&
{
	FString Result(*this);
	Result.TrimStartAndEndInline();
	return Result;
}

FString FString::TrimStart() &&
{
	TrimStartInline();
	return std::move(*this);
}

FString FString::TrimEnd() &&
{
	TrimEndInline();
	return std::move(*this);
}

FString FString::TrimStartAndEnd() &&
{
	TrimStartAndEndInline();
	return std::move(*this);
}

void FString::TrimStartInline()
{
	SIZE_T First = 0;
	while (First < Data.size() && FChar::IsWhitespace(Data[First]))
	{
		++First;
	}
	Data.erase(0, First);
}

void FString::TrimEndInline()
{
	SIZE_T End = Data.size();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	Data.erase(End);
}

void FString::TrimStartAndEndInline()
{
	// Trimming the end first leaves fewer units for the erase at the front to shift.
	TrimEndInline();
	TrimStartInline();
}

// Takes at most one quote from each side, and the two need not pair up: "abc with only a leading
// quote loses it as well.
FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	int32 First = 0;
	int32 End = Len();
	if (End > 0 && Data[0] == u'"')
	{
		++First;
	}
	// Comparing with First keeps a string that is a single quote from having that unit removed
	// twice; it becomes empty.
	if (End > First && Data[SIZE_T(End - 1)] == u'"')
	{
		--End;
	}
	if (bQuotesRemoved != nullptr)
	{
		*bQuotesRemoved = First != 0 || End != Len();
	}
	return Mid(First, End - First);
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

namespace
{
// Replaces every From in Data with To, which is no longer: the text after
// each match moves down over the room the replacement leaves, so nothing is
// allocated. Matches are searched for in the text not yet moved, as a copy
// into a new string would search it.
int32 ReplaceShrinkingInPlace(std::u16string& Data, std::u16string_view From, std::u16string_view To, bool bIgnoreCase)
{
	// Written is where the next output unit goes and Read where the unmoved text begins. Written
	// never passes Read, so the text still to be searched stays intact. Replacing "XX" by "Y" in
	// "aXXbXX" takes them to 2 and 3, then 4 and 6, leaving "aYbY".
	int32 Replacements = 0;
	SIZE_T Written = 0;
	SIZE_T Read = 0;
	for (int32 Found = UE::Core::Private::FindFirstSubstring(Data, From, bIgnoreCase, 0); Found != INDEX_NONE;
		 Found = UE::Core::Private::FindFirstSubstring(Data, From, bIgnoreCase, int32(Read)))
	{
		const SIZE_T Kept = SIZE_T(Found) - Read;
		// The ranges may overlap, which move allows and copy does not.
		std::char_traits<char16_t>::move(Data.data() + Written, Data.data() + Read, Kept);
		Written += Kept;
		std::char_traits<char16_t>::copy(Data.data() + Written, To.data(), To.size());
		Written += To.size();
		Read = SIZE_T(Found) + From.size();
		++Replacements;
	}
	if (Replacements > 0)
	{
		// Data keeps its old size during the loop; the tail after the last match is closed up here
		// and the surplus cut off.
		std::char_traits<char16_t>::move(Data.data() + Written, Data.data() + Read, Data.size() - Read);
		Data.resize(Written + Data.size() - Read);
	}
	return Replacements;
}
} // namespace

// Returns the number of replacements. Inserted text is not searched again, so replacing "a" by
// "aa" in "aa" gives "aaaa" and 2. A null To deletes the matches.
int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const FView FromView = ViewOf(From);
	const FView ToView = ViewOf(To);
	// An empty From would leave Copied where the match was found and make no progress.
	if (FromView.empty() || Data.empty())
	{
		return 0;
	}
	const bool bIgnoreCase = SearchCase == ESearchCase::IgnoreCase;
	if (ToView.size() <= FromView.size())
	{
		return ReplaceShrinkingInPlace(Data, FromView, ToView, bIgnoreCase);
	}
	// A longer replacement could overwrite text not yet read, so the result is built separately
	// and takes the place of Data only if something matched.
	std::u16string Result;
	int32 Replacements = 0;
	SIZE_T Copied = 0;
	for (int32 Found = UE::Core::Private::FindFirstSubstring(Data, FromView, bIgnoreCase, 0); Found != INDEX_NONE;
		 Found = UE::Core::Private::FindFirstSubstring(Data, FromView, bIgnoreCase, int32(Copied)))
	{
		Result.append(Data, Copied, SIZE_T(Found) - Copied);
		Result.append(ToView);
		Copied = SIZE_T(Found) + FromView.size();
		++Replacements;
	}
	if (Replacements > 0)
	{
		Result.append(Data, Copied, std::u16string::npos);
		Data = std::move(Result);
	}
	return Replacements;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
	for (TCHAR& Unit : Data)
	{
		if (UnitsEqual(Unit, From, SearchCase))
		{
			Unit = To;
		}
	}
}

FString FString::Reverse() const
{
	FString Result(*this);
	Result.ReverseString();
	return Result;
}

void FString::ReverseString()
{
	std::reverse(Data.begin(), Data.end());
}

// ChCount is the wanted total length, not the number of spaces to add; a string already that long
// is returned uncut.
FString FString::LeftPad(int32 ChCount) const
{
	const int32 Padding = ChCount - Len();
	return Padding > 0 ? ChrN(Padding, u' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Padding = ChCount - Len();
	return Padding > 0 ? *this + ChrN(Padding, u' ') : *this;
}

FString FString::FromInt(int32 Value)
{
	return Printf(TEXT("%d"), Value);
}

// Prints six decimals and drops trailing zeros down to MinFractionalDigits. 1.5 with a minimum of
// 1 goes from "1.500000" to "1.5"; 3.0 with a minimum of 0 becomes "3".
FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	FString Result = Printf(TEXT("%f"), Value);
	int32 Dot = INDEX_NONE;
	// Infinities and NaN print without a point and are returned as they are.
	if (!Result.FindChar(u'.', Dot))
	{
		return Result;
	}
	const int32 MinEnd = MinFractionalDigits > 0 ? Dot + 1 + MinFractionalDigits : Dot;
	int32 End = Result.Len();
	while (End > MinEnd && Result.Data[SIZE_T(End - 1)] == u'0')
	{
		--End;
	}
	// With no fractional digits required, a bare point goes too.
	if (End == Dot + 1 && MinFractionalDigits <= 0)
	{
		End = Dot;
	}
	Result.Data.erase(SIZE_T(End));
	// Only a minimum above the six printed decimals gets here: 1.5 with 8 is padded to
	// "1.50000000".
	while (Result.Len() < MinEnd)
	{
		Result.Data.push_back(u'0');
	}
	return Result;
}

FString FString::ChrN(int32 Count, TCHAR Character)
{
	return Count > 0 ? FString(std::u16string(SIZE_T(Count), Character)) : FString();
}

uint32 GetTypeHash(const FString& String)
{
	// FNV-1a over the lower-cased units keeps the hash consistent with the
	// case-insensitive operator==.
	uint32 Hash = 2166136261u;
	for (const TCHAR Unit : String.Data)
	{
		// Each unit is mixed in as two bytes, low byte first.
		const uint32 Lower = uint32(FChar::ToLower(Unit));
		Hash = (Hash ^ (Lower & 0xFFu)) * 16777619u;
		Hash = (Hash ^ (Lower >> 8)) * 16777619u;
	}
	return Hash;
}

FString LexToString(int32 Value)
{
	return FString::Printf(TEXT("%d"), Value);
}
FString LexToString(uint32 Value)
{
	return FString::Printf(TEXT("%u"), Value);
}
FString LexToString(int64 Value)
{
	return FString::Printf(TEXT("%lld"), Value);
}
FString LexToString(uint64 Value)
{
	return FString::Printf(TEXT("%llu"), Value);
}
// Goes through SanitizeFloat's six decimals, so smaller fractions such as 0.0000001 are lost.
FString LexToString(float Value)
{
	return FString::SanitizeFloat(Value);
}
FString LexToString(double Value)
{
	return FString::SanitizeFloat(Value);
}

// Accepts the words below in any case, then any integer, where nonzero is true: "Yes" and "2" give
// true, "0" gives false. Out is left alone when nothing fits.
bool LexTryParseString(bool& Out, const TCHAR* Text)
{
	if (Text == nullptr)
	{
		return false;
	}
	static const TCHAR* const TrueWords[] = {TEXT("true"), TEXT("yes"), TEXT("on")};
	static const TCHAR* const FalseWords[] = {TEXT("false"), TEXT("no"), TEXT("off")};
	for (const TCHAR* Word : TrueWords)
	{
		if (FCString::Stricmp(Text, Word) == 0)
		{
			Out = true;
			return true;
		}
	}
	for (const TCHAR* Word : FalseWords)
	{
		if (FCString::Stricmp(Text, Word) == 0)
		{
			Out = false;
			return true;
		}
	}
	int64 Number = 0;
	if (!LexTryParseString(Number, Text))
	{
		return false;
	}
	Out = Number != 0;
	return true;
}
