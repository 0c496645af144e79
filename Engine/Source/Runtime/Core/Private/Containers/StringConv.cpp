#include "Containers/StringConv.h"

#include <climits>

namespace
{
constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32 Unit)
{
	return Unit >= 0xD800 && Unit <= 0xDBFF;
}
bool IsLowSurrogate(uint32 Unit)
{
	return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// The bound as a count of units: unbounded means up to the terminator.
int32 BoundOf(int32 SourceLength)
{
	return SourceLength < 0 ? 0 : SourceLength;
}

void AppendUTF8(std::string& Out, char32_t CodePoint)
{
	if (CodePoint < 0x80)
	{
		Out.push_back(char(CodePoint));
	}
	else if (CodePoint < 0x800)
	{
		Out.push_back(char(0xC0 | (CodePoint >> 6)));
		Out.push_back(char(0x80 | (CodePoint & 0x3F)));
	}
	else if (CodePoint < 0x10000)
	{
		Out.push_back(char(0xE0 | (CodePoint >> 12)));
		Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(char(0x80 | (CodePoint & 0x3F)));
	}
	else
	{
		Out.push_back(char(0xF0 | (CodePoint >> 18)));
		Out.push_back(char(0x80 | ((CodePoint >> 12) & 0x3F)));
		Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(char(0x80 | (CodePoint & 0x3F)));
	}
}

void AppendUTF16(std::u16string& Out, char32_t CodePoint)
{
	if (CodePoint < 0x10000)
	{
		Out.push_back(char16_t(CodePoint));
		return;
	}
	const char32_t Offset = CodePoint - 0x10000;
	Out.push_back(char16_t(0xD800 + (Offset >> 10)));
	Out.push_back(char16_t(0xDC00 + (Offset & 0x3FF)));
}

// Walks UTF-16 code points up to the first NUL or the bound; a lone surrogate
// is reported as U+FFFD.
template <typename SinkType>
void ForEachCodePoint(const TCHAR* Source, int32 Bound, SinkType&& Sink)
{
	if (Source == nullptr)
	{
		return;
	}
	for (int32 Index = 0; Index < Bound && Source[Index] != 0; ++Index)
	{
		const uint32 Unit = Source[Index];
		if (IsHighSurrogate(Unit) && Index + 1 < Bound && IsLowSurrogate(Source[Index + 1]))
		{
			const uint32 Low = Source[++Index];
			Sink(char32_t(0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00)));
		}
		else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit))
		{
			Sink(ReplacementCharacter);
		}
		else
		{
			Sink(char32_t(Unit));
		}
	}
}

std::string EncodeUTF8(const TCHAR* Source, int32 Bound)
{
	std::string Result;
	ForEachCodePoint(Source, Bound, [&Result](char32_t CodePoint) { AppendUTF8(Result, CodePoint); });
	return Result;
}

std::u16string DecodeUTF8(const ANSICHAR* Source, int32 Bound)
{
	std::u16string Result;
	if (Source == nullptr)
	{
		return Result;
	}
	const auto ByteAt = [Source](int32 Index) { return uint32(static_cast<unsigned char>(Source[Index])); };
	int32 Index = 0;
	while (Index < Bound && ByteAt(Index) != 0)
	{
		const uint32 Lead = ByteAt(Index);
		if (Lead < 0x80)
		{
			Result.push_back(char16_t(Lead));
			++Index;
			continue;
		}
		// Continuation count and the allowed range of the first continuation
		// byte; the narrowed ranges exclude overlong forms, surrogates and
		// values above U+10FFFF.
		int32 Continuations = 0;
		uint32 SecondMin = 0x80;
		uint32 SecondMax = 0xBF;
		char32_t CodePoint = 0;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Continuations = 1;
			CodePoint = Lead & 0x1F;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Continuations = 2;
			CodePoint = Lead & 0x0F;
			SecondMin = Lead == 0xE0 ? 0xA0 : 0x80;
			SecondMax = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Continuations = 3;
			CodePoint = Lead & 0x07;
			SecondMin = Lead == 0xF0 ? 0x90 : 0x80;
			SecondMax = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else
		{
			Result.push_back(char16_t(ReplacementCharacter));
			++Index;
			continue;
		}
		++Index;
		bool bComplete = true;
		for (int32 Step = 0; Step < Continuations; ++Step)
		{
			const uint32 Min = Step == 0 ? SecondMin : 0x80;
			const uint32 Max = Step == 0 ? SecondMax : 0xBF;
			// Checking the bound first keeps the read inside the caller's buffer;
			// a zero byte is outside every continuation range.
			if (Index >= Bound || ByteAt(Index) < Min || ByteAt(Index) > Max)
			{
				bComplete = false;
				break;
			}
			CodePoint = (CodePoint << 6) | (ByteAt(Index) & 0x3F);
			++Index;
		}
		AppendUTF16(Result, bComplete ? CodePoint : ReplacementCharacter);
	}
	return Result;
}
} // namespace

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source) : Converted(EncodeUTF8(Source, INT_MAX)) {}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source, int32 SourceLength)
	: Converted(EncodeUTF8(Source, BoundOf(SourceLength)))
{
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source) : Converted(DecodeUTF8(Source, INT_MAX)) {}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLength)
	: Converted(DecodeUTF8(Source, BoundOf(SourceLength)))
{
}

FTCHARToANSI::FTCHARToANSI(const TCHAR* Source) : FTCHARToANSI(Source, INT_MAX) {}

FTCHARToANSI::FTCHARToANSI(const TCHAR* Source, int32 SourceLength)
{
	ForEachCodePoint(Source, BoundOf(SourceLength),
					 [this](char32_t CodePoint) { Converted.push_back(CodePoint < 0x80 ? char(CodePoint) : '?'); });
}

FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Source) : FANSIToTCHAR(Source, INT_MAX) {}

FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLength)
{
	if (Source == nullptr)
	{
		return;
	}
	for (int32 Index = 0; Index < SourceLength && Source[Index] != '\0'; ++Index)
	{
		Converted.push_back(TCHAR(static_cast<unsigned char>(Source[Index])));
	}
}
