#include "Containers/StringConv.h"

#include "Misc/UnicodeCodec.h"

#include <climits>

namespace
{
// Number of units before the first NUL, reading at most Bound units; a
// negative bound reads nothing and a null source has no units.
template <typename CharType>
int32 UnitsBeforeTerminator(const CharType* Source, int32 Bound)
{
	int32 Count = 0;
	if (Source != nullptr)
	{
		while (Count < Bound && Source[Count] != 0)
		{
			++Count;
		}
	}
	return Count;
}

std::u16string_view UTF16View(const TCHAR* Source, int32 Bound)
{
	return std::u16string_view(Source, size_t(UnitsBeforeTerminator(Source, Bound)));
}

std::string EncodeUTF8(const TCHAR* Source, int32 Bound)
{
	std::string Result;
	UE::Core::Private::AppendUtf16AsUtf8(UTF16View(Source, Bound), Result);
	return Result;
}

// A zero byte ends the input, so a sequence it cuts short is ill-formed just
// as one cut by the bound.
std::u16string DecodeUTF8(const ANSICHAR* Source, int32 Bound)
{
	std::u16string Result;
	UE::Core::Private::AppendUtf8AsUtf16(reinterpret_cast<const uint8*>(Source),
										  UnitsBeforeTerminator(Source, Bound), Result);
	return Result;
}
} // namespace

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source) : Converted(EncodeUTF8(Source, INT_MAX)) {}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source, int32 SourceLength) : Converted(EncodeUTF8(Source, SourceLength)) {}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source) : Converted(DecodeUTF8(Source, INT_MAX)) {}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLength) : Converted(DecodeUTF8(Source, SourceLength)) {}

FTCHARToANSI::FTCHARToANSI(const TCHAR* Source) : FTCHARToANSI(Source, INT_MAX) {}

FTCHARToANSI::FTCHARToANSI(const TCHAR* Source, int32 SourceLength)
{
	UE::Core::Private::ForEachUtf16CodePoint(UTF16View(Source, SourceLength), [this](char32_t CodePoint) {
		Converted.push_back(CodePoint < 0x80 ? char(CodePoint) : '?');
	});
}

FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Source) : FANSIToTCHAR(Source, INT_MAX) {}

FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLength)
{
	const int32 Count = UnitsBeforeTerminator(Source, SourceLength);
	Converted.reserve(size_t(Count));
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Converted.push_back(TCHAR(static_cast<unsigned char>(Source[Index])));
	}
}
