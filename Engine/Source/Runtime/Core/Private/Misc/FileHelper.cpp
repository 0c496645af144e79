/*
 * Moves whole files between disk and memory, as raw bytes, as text or as lines. Loading reads the
 * bytes, picks a decoding from any byte order mark, and fills the caller's result only after the
 * read has succeeded. Saving encodes text to bytes, writes them to a temporary file beside the
 * target, then moves that over the target, so a failed write leaves the old contents in place.
 * Appending takes the same path, writing old and new bytes out together.
 */
#include "Misc/FileHelper.h"

#include "Misc/Paths.h"
#include "Misc/UnicodeCodec.h"
#include "Serialization/Archive.h"

#include <atomic>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using namespace UE::Core::Private;

bool IsPureAnsi(const FString& String)
{
	for (const TCHAR Character : ToView(String))
	{
		// The limit is 7-bit: 0xE9 would fit in one byte, but alone it is not valid UTF-8, which
		// is how BufferToString reads unmarked bytes.
		if (Character >= 128)
		{
			return false;
		}
	}
	return true;
}

void AppendUtf16LE(const FString& String, TArray<uint8>& Out)
{
	for (const TCHAR Character : ToView(String))
	{
		// Low byte first, so 0x20AC is stored as AC 20. A surrogate pair goes out as its two units
		// in order.
		Out.Add(static_cast<uint8>(Character & 0xFF));
		Out.Add(static_cast<uint8>(Character >> 8));
	}
}

// A name in the target's own folder, so the final rename never crosses file
// systems; the process id and a counter keep concurrent saves apart.
FString MakeTemporaryFilename(const FString& Filename)
{
	static std::atomic<int32> Counter{0};
	return Filename + TEXT(".tmp") + FString::FromInt(static_cast<int32>(getpid())) + TEXT("_") +
		   FString::FromInt(Counter.fetch_add(1) + 1);
}

bool WriteWholeFile(const TArray<uint8>& Bytes, const FString& Filename, IFileManager& FileManager)
{
	std::unique_ptr<FArchive> Writer(FileManager.CreateFileWriter(*Filename, FILEWRITE_None));
	if (!Writer)
	{
		return false;
	}
	Writer->Serialize(const_cast<uint8*>(Bytes.GetData()), Bytes.Num());
	// Success rests on Close, so the caller must not move the temporary into place before this has
	// returned true.
	return Writer->Close();
}
} // namespace

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(Filename, Flags));
	if (!Reader)
	{
		return false;
	}
	const int64 Size = Reader->TotalSize();
	// The array is sized by int32, so a larger file is refused instead of having its size cut by
	// the cast below.
	if (Size < 0 || Size > static_cast<int64>(INT32_MAX))
	{
		return false;
	}
	// Filled locally so that Result keeps its former contents if Close reports a failure.
	TArray<uint8> Bytes;
	Bytes.SetNumUninitialized(static_cast<int32>(Size));
	Reader->Serialize(Bytes.GetData(), Size);
	if (!Reader->Close())
	{
		return false;
	}
	Result = MoveTemp(Bytes);
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int64 Size)
{
	std::u16string Units;
	// The UTF-16 branches read bytes in pairs, so an odd size would run past the end. FF FE 41
	// therefore falls through to the UTF-8 case.
	const bool bEven = Size % 2 == 0;
	if (Size >= 2 && bEven && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		Units.reserve(static_cast<size_t>(Size / 2));
		for (int64 Index = 2; Index < Size; Index += 2)
		{
			Units.push_back(static_cast<char16_t>(Buffer[Index] | (Buffer[Index + 1] << 8)));
		}
	}
	else if (Size >= 2 && bEven && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		Units.reserve(static_cast<size_t>(Size / 2));
		for (int64 Index = 2; Index < Size; Index += 2)
		{
			Units.push_back(static_cast<char16_t>((Buffer[Index] << 8) | Buffer[Index + 1]));
		}
	}
	else if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		AppendUtf8AsUtf16(Buffer + 3, Size - 3, Units);
	}
	else
	{
		// No mark was found: the bytes, plain ASCII among them, are taken as UTF-8.
		AppendUtf8AsUtf16(Buffer, Size, Units);
	}
	Result = ToFString(Units);
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	TArray<FString> Lines;
	const std::u16string_view Units = ToView(Text);
	size_t LineStart = 0;
	// Runs one step past the last unit so that the end of the text closes a final line without a
	// newline. For "a\r\nb", index 1 adds "a" and skips to 3, and index 4 adds "b".
	for (size_t Index = 0; Index <= Units.size(); ++Index)
	{
		const bool bAtEnd = Index == Units.size();
		if (!bAtEnd && Units[Index] != u'\n' && Units[Index] != u'\r')
		{
			continue;
		}
		// Empty lines are dropped, so "a\n\nb" gives two entries and an entry's index is not its
		// line number in the file.
		if (Index > LineStart)
		{
			Lines.Add(ToFString(Units.substr(LineStart, Index - LineStart)));
		}
		if (!bAtEnd && Units[Index] == u'\r' && Index + 1 < Units.size() && Units[Index + 1] == u'\n')
		{
			++Index;
		}
		LineStart = Index + 1;
	}
	Result = MoveTemp(Lines);
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename, IFileManager* FileManager,
								  uint32 WriteFlags)
{
	if (!FileManager || !Filename || !*Filename)
	{
		return false;
	}
	const FString Target(Filename);
	// Tested before anything is created. With an existing file this flag also wins over
	// FILEWRITE_Append.
	if ((WriteFlags & FILEWRITE_NoReplaceExisting) != 0 && FileManager->FileExists(Filename))
	{
		return false;
	}

	const FString Directory = FPaths::GetPath(Target);
	if (!Directory.IsEmpty() && !FileManager->DirectoryExists(*Directory) &&
		!FileManager->MakeDirectory(*Directory, true))
	{
		return false;
	}

	TArray<uint8> Appended;
	const TArray<uint8>* Content = &Bytes;
	// Appending to a file that does not exist is an ordinary save.
	if ((WriteFlags & FILEWRITE_Append) != 0 && FileManager->FileExists(Filename))
	{
		if (!LoadFileToArray(Appended, Filename))
		{
			return false;
		}
		Appended.Append(Bytes.GetData(), Bytes.Num());
		Content = &Appended;
	}

	const FString Temporary = MakeTemporaryFilename(Target);
	// The move is tried only after a complete write, and either failure removes the temporary.
	if (!WriteWholeFile(*Content, Temporary, *FileManager) || !FileManager->Move(Filename, *Temporary, true))
	{
		FileManager->Delete(*Temporary);
		return false;
	}
	return true;
}

TArray<uint8> FFileHelper::EncodeString(const FString& String, EEncodingOptions EncodingOptions)
{
	TArray<uint8> Bytes;
	if (EncodingOptions == EEncodingOptions::AutoDetect)
	{
		// Resolved before the switch, because AutoDetect has no case there and would end up in the
		// default one.
		EncodingOptions = IsPureAnsi(String) ? EEncodingOptions::ForceAnsi : EEncodingOptions::ForceUnicode;
	}
	switch (EncodingOptions)
	{
		case EEncodingOptions::ForceAnsi:
			Bytes.Reserve(String.Len());
			for (const TCHAR Character : ToView(String))
			{
				// One byte for each unit: anything above 0xFF is lost as '?', and a surrogate pair
				// becomes two of them.
				Bytes.Add(Character <= 0xFF ? static_cast<uint8>(Character) : static_cast<uint8>('?'));
			}
			break;
		case EEncodingOptions::ForceUnicode:
			// Two bytes for the mark and two for each unit, so "Hi" takes 6.
			Bytes.Reserve(2 + 2 * String.Len());
			Bytes.Add(0xFF);
			Bytes.Add(0xFE);
			AppendUtf16LE(String, Bytes);
			break;
		case EEncodingOptions::ForceUTF8:
		case EEncodingOptions::ForceUTF8WithoutBOM:
		default:
		{
			if (EncodingOptions == EEncodingOptions::ForceUTF8)
			{
				Bytes.Add(0xEF);
				Bytes.Add(0xBB);
				Bytes.Add(0xBF);
			}
			const std::string Utf8 = ToUtf8(String);
			Bytes.Append(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int32>(Utf8.size()));
			break;
		}
	}
	return Bytes;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
								   IFileManager* FileManager, uint32 WriteFlags)
{
	return SaveArrayToFile(EncodeString(String, EncodingOptions), Filename, FileManager, WriteFlags);
}
