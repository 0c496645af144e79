/*
 * Transcodes text with two appending loops, one decoding UTF-8 into UTF-16 and one encoding the
 * other way. The FString helpers wrap them: FromUtf8 decodes into a temporary u16string and then
 * builds the FString, while ToUtf8 views the source units and encodes them straight into its
 * result. Malformed input does not stop a conversion; it leaves a replacement character and the
 * loop carries on behind it.
 */
#include "Misc/UnicodeCodec.h"

namespace UE::Core::Private
{
namespace
{
bool IsContinuation(uint8 Byte)
{
	return (Byte & 0xC0) == 0x80;
}

void AppendCodePoint(uint32 CodePoint, std::u16string& Out)
{
	if (CodePoint >= 0x10000)
	{
		// The offset above 0x10000 fits in 20 bits, ten for each surrogate. U+1F600 leaves 0xF600,
		// whose halves 0x3D and 0x200 give D83D DE00.
		CodePoint -= 0x10000;
		Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
		Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
	}
	else
	{
		Out.push_back(static_cast<char16_t>(CodePoint));
	}
}
} // namespace

void AppendUtf8AsUtf16(const uint8* Bytes, int64 Count, std::u16string& Out, std::vector<size_t>* OutReplacedAt)
{
	const auto Replace = [&Out, OutReplacedAt]()
	{
		if (OutReplacedAt != nullptr)
		{
			// Recorded before the push, so the size is the index the replacement is about to take.
			OutReplacedAt->push_back(Out.size());
		}
		Out.push_back(ReplacementCharacter);
	};
	// No input byte yields more than one unit (four bytes make at most two), so this one
	// reservation is enough.
	Out.reserve(Out.size() + static_cast<size_t>(Count));
	int64 Index = 0;
	while (Index < Count)
	{
		const uint8 Lead = Bytes[Index];
		if (Lead < 0x80)
		{
			Out.push_back(Lead);
			++Index;
			continue;
		}

		// The second byte's allowed range depends on the lead byte: this is
		// what rules out overlong forms, surrogates and values past U+10FFFF
		// at the earliest byte, so a bad sequence is replaced as one unit.
		int32 Length = 0;
		uint8 SecondMin = 0x80;
		uint8 SecondMax = 0xBF;
		uint32 CodePoint = 0;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Length = 2;
			CodePoint = Lead & 0x1F;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Length = 3;
			CodePoint = Lead & 0x0F;
			// E0 followed by less than A0 would be overlong, and ED followed by more than 9F would
			// encode a surrogate.
			SecondMin = Lead == 0xE0 ? 0xA0 : 0x80;
			SecondMax = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Length = 4;
			CodePoint = Lead & 0x07;
			SecondMin = Lead == 0xF0 ? 0x90 : 0x80;
			SecondMax = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else
		{
			Replace();
			++Index;
			continue;
		}

		int32 Consumed = 1;
		bool bValid = true;
		for (; Consumed < Length; ++Consumed)
		{
			if (Index + Consumed >= Count)
			{
				bValid = false;
				break;
			}
			const uint8 Next = Bytes[Index + Consumed];
			const bool bInRange = Consumed == 1 ? (Next >= SecondMin && Next <= SecondMax) : IsContinuation(Next);
			if (!bInRange)
			{
				bValid = false;
				break;
			}
			// Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
			CodePoint = (CodePoint << 6) | (Next & 0x3F);
		}

		if (bValid)
		{
			AppendCodePoint(CodePoint, Out);
		}
		else
		{
			Replace();
		}
		// On failure Consumed leaves out the offending byte, which is then read as a new lead: E2
		// 82 41 gives one U+FFFD and then 'A'.
		Index += Consumed;
	}
}

void AppendUtf16AsUtf8(std::u16string_view Units, std::string& Out)
{
	// Exact for ASCII only; other text may grow the buffer, up to three bytes a unit.
	Out.reserve(Out.size() + Units.size());
	ForEachUtf16CodePoint(Units, [&Out](char32_t CodePoint) {
		if (CodePoint < 0x80)
		{
			Out.push_back(static_cast<char>(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
	});
}

std::u16string_view ToView(const FString& String)
{
	// The view borrows the string's buffer, so it must not outlive or span a change to String.
	return std::u16string_view(*String, static_cast<size_t>(String.Len()));
}

FString ToFString(std::u16string_view Units)
{
	FString Result;
	Result.AppendChars(Units.data(), static_cast<int32>(Units.size()));
	return Result;
}

std::string ToUtf8(const FString& String)
{
	std::string Result;
	AppendUtf16AsUtf8(ToView(String), Result);
	return Result;
}

std::string ToUtf8(const TCHAR* String)
{
	std::string Result;
	if (String)
	{
		// Stops at the first zero, unlike the FString overload; a null pointer gives an empty
		// result.
		AppendUtf16AsUtf8(std::u16string_view(String), Result);
	}
	return Result;
}

FString FromUtf8(std::string_view Utf8)
{
	std::u16string Units;
	AppendUtf8AsUtf16(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int64>(Utf8.size()), Units);
	return ToFString(Units);
}
} // namespace UE::Core::Private
