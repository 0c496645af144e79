// Whole-file reads and writes.
//
// Models: the engine's FFileHelper: loading a file as bytes, as text (with
// byte-order-mark detection) or as lines, and saving bytes or text. Every save
// writes a temporary file in the target's folder and renames it over the
// target, so a crash never leaves a torn file. Leaves out: hash verification
// (the option exists and is ignored), compressed files and the engine's
// console-variable-controlled text encodings.
//
// Text decoding: FF FE starts UTF-16 little-endian and FE FF UTF-16
// big-endian, each only when the byte count is even (the mark is dropped);
// EF BB BF is dropped and the rest read as UTF-8; every other file, an odd
// UTF-16-looking one included, is read as UTF-8. In UTF-8 each ill-formed
// byte sequence (stray continuation bytes, truncated or overlong sequences,
// encoded surrogates, values above U+10FFFF) becomes one U+FFFD. UTF-16 units
// are kept as stored, unpaired surrogates included. Zero characters are kept.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"

class CORE_API FFileHelper
{
public:
	enum class EHashOptions
	{
		None = 0,
		EnableVerify = 1 << 0,
		ErrorMissingHash = 1 << 1
	};

	enum class EEncodingOptions
	{
		// ANSI when every character is below 128, else UTF-16LE with a mark.
		AutoDetect,
		// One byte per character (characters above 255 become '?').
		ForceAnsi,
		// UTF-16LE with the FF FE mark.
		ForceUnicode,
		// UTF-8 with the EF BB BF mark.
		ForceUTF8,
		// UTF-8 without a mark.
		ForceUTF8WithoutBOM
	};

	// Reads the whole file into Result (replacing its content). Returns false
	// and leaves Result unchanged when the file cannot be opened or read.
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = FILEREAD_None);

	// Reads and decodes a text file (see the decoding rules above) into
	// Result. An empty file gives true and "". Returns false and leaves Result
	// unchanged when the file cannot be opened or read.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None,
								 uint32 ReadFlags = FILEREAD_None);

	// Decodes bytes already in memory by the same rules.
	static void BufferToString(FString& Result, const uint8* Buffer, int64 Size);

	// Reads a text file and splits it into lines at "\n", "\r\n" or "\r";
	// empty lines are dropped. Returns false (Result unchanged) when the file
	// cannot be read.
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

	// Writes Bytes to Filename atomically (temporary file, then rename).
	// Missing directories are created. Returns false, leaving any previous
	// file untouched, when the write fails.
	static bool SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename,
								IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);

	// Encodes String and writes it like SaveArrayToFile. The default is UTF-8
	// without a byte-order mark.
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
								 EEncodingOptions EncodingOptions = EEncodingOptions::ForceUTF8WithoutBOM,
								 IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);

	// The bytes SaveStringToFile would write.
	static TArray<uint8> EncodeString(const FString& String, EEncodingOptions EncodingOptions);
};
