/*
 * Holds translations in a table keyed by namespace and key, and reads and writes that table and a
 * small metadata record as binary files. Saving serializes the fields into a body and puts a
 * checked header before it. Loading checks the header, parses the whole body into temporaries and
 * only then touches the object, so a rejected file changes nothing. Several files can be loaded
 * into one table, where priorities settle which entry stays, while loading metadata replaces the
 * earlier values.
 */
#include "Internationalization/TextLocalizationResource.h"

#include "Misc/FileHelper.h"
#include "Misc/UnicodeCodec.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <vector>

namespace
{
using namespace UE::Core::Private;

// File layout shared by both resource kinds (all little-endian):
//   uint32 Magic, uint32 Version, uint32 BodySize, uint32 BodyCrc32, Body.
// The header lets a reader reject a truncated or damaged file before it
// interprets a single field of the body.
constexpr uint32 LocResMagic = 0x524C4857;	// "WHLR"
constexpr uint32 LocMetaMagic = 0x4D4C4857; // "WHLM"
constexpr uint32 CurrentVersion = 1;
// Four uint32 fields of 4 bytes each; must change together with the fields written in WrapBody.
constexpr int32 HeaderSize = 16;

// Standard reflected CRC-32, one bit at a time. Saved files carry the result, so another variant
// would make them fail UnwrapBody.
uint32 Crc32(const uint8* Data, int64 Size)
{
	uint32 Crc = 0xFFFFFFFFu;
	for (int64 Index = 0; Index < Size; ++Index)
	{
		Crc ^= Data[Index];
		for (int32 Bit = 0; Bit < 8; ++Bit)
		{
			// The subtraction gives all ones when the low bit is set and zero otherwise, so the
			// polynomial is applied without a branch.
			Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
		}
	}
	return ~Crc;
}

TArray<uint8> WrapBody(uint32 Magic, const TArray<uint8>& Body)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Copied to a local because the archive's << operator takes a non-const reference, serving
	// loading as well as saving.
	uint32 HeaderMagic = Magic;
	uint32 Version = CurrentVersion;
	uint32 BodySize = static_cast<uint32>(Body.Num());
	uint32 BodyCrc = Crc32(Body.GetData(), Body.Num());
	Writer << HeaderMagic << Version << BodySize << BodyCrc;
	Writer.Serialize(const_cast<uint8*>(Body.GetData()), Body.Num());
	return Bytes;
}

bool UnwrapBody(const TArray<uint8>& Bytes, uint32 Magic, TArray<uint8>& OutBody)
{
	if (Bytes.Num() < HeaderSize)
	{
		return false;
	}
	FMemoryReader Reader(Bytes);
	uint32 HeaderMagic = 0;
	uint32 Version = 0;
	uint32 BodySize = 0;
	uint32 BodyCrc = 0;
	Reader << HeaderMagic << Version << BodySize << BodyCrc;
	// The size is checked before the checksum, so Crc32 never reads past Bytes: a 40-byte file
	// must state a body of 24. The 64-bit comparison keeps a huge BodySize from turning negative.
	if (Reader.IsError() || HeaderMagic != Magic || Version != CurrentVersion ||
		static_cast<int64>(BodySize) != static_cast<int64>(Bytes.Num()) - HeaderSize ||
		Crc32(Bytes.GetData() + HeaderSize, BodySize) != BodyCrc)
	{
		return false;
	}
	OutBody.Empty();
	OutBody.Append(Bytes.GetData() + HeaderSize, static_cast<int32>(BodySize));
	return true;
}

struct FParsedEntry
{
	FString Namespace;
	FString Key;
	uint32 SourceStringHash = 0;
	FString LocalizedString;
};

bool ParseLocResBody(const TArray<uint8>& Body, std::vector<FParsedEntry>& OutEntries)
{
	FMemoryReader Reader(Body);
	int32 Count = 0;
	// Each entry takes at least three empty strings and a hash: 16 bytes.
	if (!UE::Serialization::Private::LoadArrayCount(Reader, Count, 16))
	{
		return false;
	}
	OutEntries.reserve(static_cast<size_t>(Count));
	for (int32 Index = 0; Index < Count && !Reader.IsError(); ++Index)
	{
		FParsedEntry Entry;
		Reader << Entry.Namespace << Entry.Key << Entry.SourceStringHash << Entry.LocalizedString;
		OutEntries.push_back(MoveTemp(Entry));
	}
	// Bytes left over after the last entry also make the body invalid.
	return !Reader.IsError() && Reader.AtEnd();
}
} // namespace

// 32-bit FNV-1a over each character's low byte, then its high byte, wrapping on overflow. The
// values are stored in resource files and compared with the hash of the live source text, so a
// change here would orphan the saved translations.
uint32 FTextLocalizationResource::HashString(const FString& InString)
{
	uint32 Hash = 0x811C9DC5u;
	for (const TCHAR Unit : ToView(InString))
	{
		Hash = (Hash ^ static_cast<uint32>(Unit & 0xFF)) * 0x01000193u;
		Hash = (Hash ^ static_cast<uint32>(Unit >> 8)) * 0x01000193u;
	}
	return Hash;
}

// A lower number is a higher priority, and on a tie the first entry stays. With 1 stored, adding 0
// overwrites it; adding 1 or 2 returns false and leaves it alone.
bool FTextLocalizationResource::AddEntry(const FString& Namespace, const FString& Key, uint32 SourceStringHash,
										 const FString& LocalizedString, int32 InPriority, const FString& LocResID)
{
	FTextId Id(std::u16string(ToView(Namespace)), std::u16string(ToView(Key)));
	const auto Existing = Entries.find(Id);
	if (Existing != Entries.end() && InPriority >= Existing->second.Priority)
	{
		return false;
	}
	FEntry& Entry = Existing != Entries.end() ? Existing->second : Entries[MoveTemp(Id)];
	Entry.LocalizedString = LocalizedString;
	Entry.SourceStringHash = SourceStringHash;
	Entry.Priority = InPriority;
	Entry.LocResID = LocResID;
	return true;
}

// Returns a pointer into the table, or null; it must not outlive the resource.
const FTextLocalizationResource::FEntry* FTextLocalizationResource::FindEntry(const FString& Namespace,
																			  const FString& Key) const
{
	const auto Found = Entries.find(FTextId(std::u16string(ToView(Namespace)), std::u16string(ToView(Key))));
	return Found != Entries.end() ? &Found->second : nullptr;
}

void FTextLocalizationResource::ForEachEntry(
	TFunctionRef<void(const FString& Namespace, const FString& Key, const FEntry& Entry)> Visitor) const
{
	for (const auto& [Id, Entry] : Entries)
	{
		Visitor(ToFString(Id.first), ToFString(Id.second), Entry);
	}
}

bool FTextLocalizationResource::LoadFromFile(const FString& FilePath, int32 Priority)
{
	TArray<uint8> Bytes;
	return FFileHelper::LoadFileToArray(Bytes, *FilePath) && LoadFromBuffer(Bytes, FilePath, Priority);
}

// Returns true for a well-formed file even if AddEntry turned down its entries because of
// priority.
bool FTextLocalizationResource::LoadFromBuffer(const TArray<uint8>& Bytes, const FString& LocResID, int32 Priority)
{
	TArray<uint8> Body;
	std::vector<FParsedEntry> Parsed;
	if (!UnwrapBody(Bytes, LocResMagic, Body) || !ParseLocResBody(Body, Parsed))
	{
		return false;
	}
	for (const FParsedEntry& Entry : Parsed)
	{
		AddEntry(Entry.Namespace, Entry.Key, Entry.SourceStringHash, Entry.LocalizedString, Priority, LocResID);
	}
	return true;
}

// Priority and LocResID are left out of the file; the caller of the load supplies them afresh.
TArray<uint8> FTextLocalizationResource::SaveToBuffer() const
{
	TArray<uint8> Body;
	FMemoryWriter Writer(Body);
	int32 Count = Num();
	Writer << Count;
	for (const auto& [Id, Entry] : Entries)
	{
		FString Namespace = ToFString(Id.first);
		FString Key = ToFString(Id.second);
		uint32 SourceStringHash = Entry.SourceStringHash;
		FString LocalizedString = Entry.LocalizedString;
		Writer << Namespace << Key << SourceStringHash << LocalizedString;
	}
	return WrapBody(LocResMagic, Body);
}

bool FTextLocalizationResource::SaveToFile(const FString& FilePath) const
{
	return FFileHelper::SaveArrayToFile(SaveToBuffer(), *FilePath);
}

bool FTextLocalizationMetaDataResource::LoadFromFile(const FString& FilePath)
{
	TArray<uint8> Bytes;
	return FFileHelper::LoadFileToArray(Bytes, *FilePath) && LoadFromBuffer(Bytes);
}

bool FTextLocalizationMetaDataResource::LoadFromBuffer(const TArray<uint8>& Bytes)
{
	TArray<uint8> Body;
	if (!UnwrapBody(Bytes, LocMetaMagic, Body))
	{
		return false;
	}
	FMemoryReader Reader(Body);
	FString LoadedNativeCulture;
	FString LoadedNativeLocRes;
	TArray<FString> LoadedCompiledCultures;
	Reader << LoadedNativeCulture << LoadedNativeLocRes << LoadedCompiledCultures;
	if (Reader.IsError() || !Reader.AtEnd())
	{
		return false;
	}
	NativeCulture = MoveTemp(LoadedNativeCulture);
	NativeLocRes = MoveTemp(LoadedNativeLocRes);
	CompiledCultures = MoveTemp(LoadedCompiledCultures);
	return true;
}

TArray<uint8> FTextLocalizationMetaDataResource::SaveToBuffer() const
{
	TArray<uint8> Body;
	FMemoryWriter Writer(Body);
	FString SavedNativeCulture = NativeCulture;
	FString SavedNativeLocRes = NativeLocRes;
	TArray<FString> SavedCompiledCultures = CompiledCultures;
	Writer << SavedNativeCulture << SavedNativeLocRes << SavedCompiledCultures;
	return WrapBody(LocMetaMagic, Body);
}

bool FTextLocalizationMetaDataResource::SaveToFile(const FString& FilePath) const
{
	return FFileHelper::SaveArrayToFile(SaveToBuffer(), *FilePath);
}
