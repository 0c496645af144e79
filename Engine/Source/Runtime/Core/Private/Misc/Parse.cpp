/*
 * Picks settings out of command-line style text: values that follow a key, bare switches, and one
 * token after another. The Value overloads and Bool share one reader that finds the key and cuts
 * out its raw text; they then convert it, and leave their output alone when the key is absent.
 * Double quotes hide keys and switches from the search and keep whitespace inside a value. Token
 * alone moves the caller's pointer, so repeated calls walk the text.
 */
#include "Misc/Parse.h"

namespace
{
bool IsIdentifierUnit(TCHAR Unit)
{
	return FChar::IsAlnum(Unit) || Unit == u'_';
}

// First occurrence of Match in Stream, ignoring case, outside quotes and not
// continuing an identifier; null when there is none.
const TCHAR* FindMatch(const TCHAR* Stream, const TCHAR* Match)
{
	if (Stream == nullptr || Match == nullptr || *Match == 0)
	{
		return nullptr;
	}
	const SIZE_T MatchLength = SIZE_T(FCString::Strlen(Match));
	bool bInQuotes = false;
	for (const TCHAR* Cursor = Stream; *Cursor != 0; ++Cursor)
	{
		// A quote that is never closed hides the rest of the stream.
		if (*Cursor == u'"')
		{
			bInQuotes = !bInQuotes;
			continue;
		}
		if (bInQuotes)
		{
			continue;
		}
		// Looking for "Port=" in "ReportPort=7" fails, as a 't' comes before it, while "-Port=7"
		// matches. The start test comes first so that Cursor[-1] is never read before the stream.
		const bool bAtBoundary = Cursor == Stream || !IsIdentifierUnit(Cursor[-1]) || !IsIdentifierUnit(*Match);
		if (bAtBoundary && FCString::Strnicmp(Cursor, Match, MatchLength) == 0)
		{
			return Cursor;
		}
	}
	return nullptr;
}

// The raw value text after Match, or false when Match is absent.
bool ReadValue(const TCHAR* Stream, const TCHAR* Match, FString& OutValue, bool bShouldStopOnSeparator)
{
	const TCHAR* Found = FindMatch(Stream, Match);
	if (Found == nullptr)
	{
		return false;
	}
	// Nothing is skipped after the key, so Match must carry its own '='.
	const TCHAR* Start = Found + FCString::Strlen(Match);
	FString Result;
	if (*Start == u'"')
	{
		++Start;
		const TCHAR* End = Start;
		while (*End != 0 && *End != u'"')
		{
			++End;
		}
		Result.Append(Start, int32(End - Start));
	}
	else
	{
		const TCHAR* End = Start;
		// With the flag set, "X=" in "(X=1,Y=2)" yields "1"; without it, "1,Y=2)". Quoted values
		// ignore these separators.
		while (*End != 0 && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == u',' || *End == u')')))
		{
			++End;
		}
		Result.Append(Start, int32(End - Start));
	}
	OutValue = std::move(Result);
	return true;
}
} // namespace

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	return ReadValue(Stream, Match, Value, bShouldStopOnSeparator);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& Name)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Name = FName(Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	// True means the key was found, not that its text was a number.
	Value = FCString::Atoi(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	// Parsed at 64 bits so that values above INT32_MAX, such as 4000000000, come through whole.
	Value = uint32(FCString::Strtoui64(*Text, nullptr, 10));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	static const TCHAR* const TrueWords[] = {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")};
	static const TCHAR* const FalseWords[] = {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")};
	for (const TCHAR* Word : TrueWords)
	{
		if (Text.Compare(Word, ESearchCase::IgnoreCase) == 0)
		{
			OnOff = true;
			return true;
		}
	}
	for (const TCHAR* Word : FalseWords)
	{
		if (Text.Compare(Word, ESearchCase::IgnoreCase) == 0)
		{
			OnOff = false;
			return true;
		}
	}
	// An unknown or empty word gives the same answer as a missing key, with OnOff untouched.
	return false;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (Stream == nullptr || Param == nullptr || *Param == 0)
	{
		return false;
	}
	const SIZE_T ParamLength = SIZE_T(FCString::Strlen(Param));
	bool bInQuotes = false;
	for (const TCHAR* Cursor = Stream; *Cursor != 0; ++Cursor)
	{
		if (*Cursor == u'"')
		{
			bInQuotes = !bInQuotes;
			continue;
		}
		const bool bStartsWord = Cursor == Stream || FChar::IsWhitespace(Cursor[-1]);
		if (bInQuotes || !bStartsWord || (*Cursor != u'-' && *Cursor != u'/'))
		{
			continue;
		}
		const TCHAR* Name = Cursor + 1;
		if (FCString::Strnicmp(Name, Param, ParamLength) == 0)
		{
			const TCHAR After = Name[ParamLength];
			// The name must end here: Param "log" matches neither "-logfile" nor "-log=1".
			if (After == 0 || FChar::IsWhitespace(After))
			{
				return true;
			}
		}
	}
	return false;
}

bool FParse::Token(const TCHAR*& Stream, FString& Arg)
{
	Arg.Reset();
	if (Stream == nullptr)
	{
		return false;
	}
	while (FChar::IsWhitespace(*Stream))
	{
		++Stream;
	}
	if (*Stream == 0)
	{
		return false;
	}
	// Quoted and plain runs join into one token without the quotes: -name="a b"c gives -name=a bc.
	while (*Stream != 0 && !FChar::IsWhitespace(*Stream))
	{
		if (*Stream == u'"')
		{
			++Stream;
			while (*Stream != 0 && *Stream != u'"')
			{
				Arg.AppendChar(*Stream++);
			}
			// An unclosed quote stops at the terminator, which must not be stepped over.
			if (*Stream == u'"')
			{
				++Stream;
			}
		}
		else
		{
			Arg.AppendChar(*Stream++);
		}
	}
	// A token of "" also returns true with Arg empty, so callers must detect the end by the result
	// and not by Arg.
	return true;
}
