// libFuzzer target for the script text-file loader: any bytes written to a real file must load
// without reading outside them, and decode by the rules of the loader: a UTF-16 byte-order mark
// with an even byte count gives one character per two bytes, exactly as stored; everything else
// is UTF-8 (after an optional EF BB BF), where well-formed text without zero bytes reads back to
// the same bytes and no input gives more characters than it has bytes.
#include "Containers/StringConv.h"
#include "KW_BPHelpers.h"
#include "Misc/AssertionMacros.h"
#include "Misc/FileHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const FString& ScratchFile()
{
	static const FString Path = []
	{
		char Template[] = "/tmp/wh-textfile-fuzz-XXXXXX";
		const int File = mkstemp(Template);
		check(File >= 0);
		close(File);
		return FString(UTF8_TO_TCHAR(Template));
	}();
	return Path;
}

bool IsWellFormedUtf8WithoutZeros(const uint8_t* Data, size_t Size)
{
	const FUTF8ToTCHAR Decoded(reinterpret_cast<const ANSICHAR*>(Data), static_cast<int32>(Size));
	const FTCHARToUTF8 Encoded(Decoded.Get(), Decoded.Length());
	return static_cast<size_t>(Encoded.Length()) == Size && std::char_traits<char>::compare(Encoded.Get(), reinterpret_cast<const char*>(Data), Size) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > (1u << 20))
	{
		return 0;
	}
	TArray<uint8> Bytes;
	Bytes.Append(Data, static_cast<int32>(Size));
	check(FFileHelper::SaveArrayToFile(Bytes, *ScratchFile()));

	FString Contents = TEXT("unchanged");
	check(UKW_BPHelpers::LoadTextFile(ScratchFile(), Contents));
	check(Contents.Len() <= static_cast<int32>(Size));

	const bool bEven = Size % 2 == 0;
	const bool bLittleEndian = Size >= 2 && bEven && Data[0] == 0xFF && Data[1] == 0xFE;
	const bool bBigEndian = Size >= 2 && bEven && Data[0] == 0xFE && Data[1] == 0xFF;
	if (bLittleEndian || bBigEndian)
	{
		check(Contents.Len() == static_cast<int32>((Size - 2) / 2));
		for (int32 Index = 0; Index < Contents.Len(); ++Index)
		{
			const uint8 First = Data[2 + 2 * Index];
			const uint8 Second = Data[3 + 2 * Index];
			const TCHAR Expected = bLittleEndian ? TCHAR(First | (Second << 8)) : TCHAR((First << 8) | Second);
			check(Contents[Index] == Expected);
		}
		return 0;
	}
	const size_t Skip = Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF ? 3 : 0;
	bool bHasZero = false;
	for (size_t Index = Skip; Index < Size; ++Index)
	{
		bHasZero = bHasZero || Data[Index] == 0;
	}
	if (!bHasZero && IsWellFormedUtf8WithoutZeros(Data + Skip, Size - Skip))
	{
		const FTCHARToUTF8 Again(*Contents, Contents.Len());
		check(static_cast<size_t>(Again.Length()) == Size - Skip);
		check(std::char_traits<char>::compare(Again.Get(), reinterpret_cast<const char*>(Data + Skip), Size - Skip) == 0);
	}
	return 0;
}
