// Compiled localization resources: ".locres" (translations) and ".locmeta"
// (which culture is native) files.
//
// Models: the engine's FTextLocalizationResource and
// FTextLocalizationMetaDataResource: a table of entries keyed by (namespace,
// key) holding the localized string, the hash of the source string it was
// translated from and the priority it was loaded with, where a lower priority
// value wins. The file formats are our own (little-endian, with a magic
// number, a version and a CRC-32 of the body); SaveToFile writes what
// LoadFromFile reads. Leaves out: the engine's binary formats, string tables
// and LocResID tracking beyond the source file path.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

#include <map>
#include <string>
#include <utility>

class CORE_API FTextLocalizationResource
{
public:
	struct FEntry
	{
		FString LocalizedString;
		// HashString of the source text the translation was made from.
		uint32 SourceStringHash = 0;
		// Lower values win; see AddEntry.
		int32 Priority = 0;
		// The file the entry came from ("" when added in code).
		FString LocResID;
	};

	// The source-string hash stored in entries: FNV-1a (32-bit) over the
	// string's UTF-16 code units, low byte first.
	static uint32 HashString(const FString& InString);

	// Adds an entry for (Namespace, Key), compared case-sensitively. An
	// existing entry is replaced only when InPriority is strictly lower than
	// its priority; at an equal priority the entry added first stays. Returns
	// whether the entry was stored.
	bool AddEntry(const FString& Namespace, const FString& Key, uint32 SourceStringHash, const FString& LocalizedString,
				  int32 InPriority, const FString& LocResID = FString());

	// The entry for (Namespace, Key), or null. The pointer stays valid until
	// the resource changes.
	const FEntry* FindEntry(const FString& Namespace, const FString& Key) const;

	bool IsEmpty() const { return Entries.empty(); }
	int32 Num() const { return static_cast<int32>(Entries.size()); }
	void Empty() { Entries.clear(); }

	// Calls Visitor for every entry, ordered by namespace, then key.
	void
	ForEachEntry(TFunctionRef<void(const FString& Namespace, const FString& Key, const FEntry& Entry)> Visitor) const;

	// Adds every entry of a ".locres" file with Priority (by AddEntry's rule).
	// Returns false, adding nothing, when the file is missing, unreadable or
	// fails any check (magic, version, size, checksum, counts, trailing
	// bytes): the whole file is validated before the first entry is added.
	bool LoadFromFile(const FString& FilePath, int32 Priority);

	// Same as LoadFromFile for bytes already in memory; LocResID names them.
	bool LoadFromBuffer(const TArray<uint8>& Bytes, const FString& LocResID, int32 Priority);

	// Writes every entry (without priorities) to a ".locres" file, atomically.
	bool SaveToFile(const FString& FilePath) const;
	TArray<uint8> SaveToBuffer() const;

private:
	using FTextId = std::pair<std::u16string, std::u16string>;
	std::map<FTextId, FEntry> Entries;
};

class CORE_API FTextLocalizationMetaDataResource
{
public:
	// The culture the texts were written in ("en").
	FString NativeCulture;
	// The native culture's ".locres", relative to the localization directory
	// ("en/Game.locres").
	FString NativeLocRes;
	// Cultures compiled for this directory.
	TArray<FString> CompiledCultures;

	// Replaces the fields with the file's content. Returns false, leaving the
	// fields unchanged, when the file is missing or fails any check.
	bool LoadFromFile(const FString& FilePath);
	bool LoadFromBuffer(const TArray<uint8>& Bytes);

	bool SaveToFile(const FString& FilePath) const;
	TArray<uint8> SaveToBuffer() const;
};
