// The ini configuration: Engine, Game, Input and GameUserSettings, each read
// from real files in two layers, <Project>/Config/Default<Name>.ini and then
// the user's <Saved>/Config/<Name>.ini; the later layer wins. Lines are
// "[Section]" headers and "Key=Value" entries with the engine's commands:
// "+Key=V" appends V unless present, ".Key=V" appends even a duplicate,
// "-Key=V" removes V, "!Key" clears the key and a plain "Key=V" replaces
// every value of the key. A value in double quotes loses them ("\"" and "\\"
// are escapes inside); ';' and '#' start comment lines. A malformed line is
// skipped with a warning to LogConfig naming the file and line; it never
// stops the rest of the file. Changes are kept in memory and Flush writes the
// user layer back: what differs from the defaults. Section and key names
// ignore case. Game-thread only.
// Models the engine's FConfigCacheIni/FConfigFile/FConfigSection; leaves out
// the Base/platform/plug-in layers, the per-property array-of-structs rules,
// GetText and the ini-file coalescing.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

#include <utility>

// Warnings about configuration files (malformed lines, failed writes).
DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

// One value of a config key.
class CORE_API FConfigValue
{
public:
	FConfigValue() = default;
	explicit FConfigValue(const FString& InValue) : Value(InValue) {}
	explicit FConfigValue(const TCHAR* InValue) : Value(InValue) {}

	const FString& GetValue() const { return Value; }
	// The value as written in the file (this layer keeps no unexpanded form).
	const FString& GetSavedValue() const { return Value; }
	void SetValue(const FString& InValue) { Value = InValue; }

	// The file the value was read from (empty for a value set at run time),
	// so that a message about the value can name it.
	FString GetSourceFile() const { return SourceFile.IsNone() ? FString() : SourceFile.ToString(); }
	void SetSourceFile(FName InSourceFile) { SourceFile = InSourceFile; }

	// Values compare ignoring case, as FString does.
	friend bool operator==(const FConfigValue& A, const FConfigValue& B) { return A.Value == B.Value; }

private:
	FString Value;
	FName SourceFile;
};

// The entries of one section, in file order; a key may hold several values
// (an array). Every operation on one key costs the number of values of that
// key, not the size of the section, so loading a file takes time in
// proportion to its length.
class CORE_API FConfigSection
{
	struct FSlot;

public:
	struct FEntry
	{
		FName Key;
		FConfigValue Value;
	};

	FConfigSection() = default;
	FConfigSection(const FConfigSection& Other);
	FConfigSection& operator=(const FConfigSection& Other);
	FConfigSection(FConfigSection&&) = default;
	FConfigSection& operator=(FConfigSection&&) = default;

	// The first value of Key, or null. Pointers stay valid until an entry is added or removed.
	const FConfigValue* Find(FName Key) const;
	FConfigValue* Find(FName Key);
	// Every value of Key in file order (OutValues is emptied first). bMaintainOrder is accepted for the engine's
	// signature.
	void MultiFind(FName Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder = true) const;
	int32 Num(FName Key) const;
	bool Contains(FName Key) const { return Find(Key) != nullptr; }

	void Add(FName Key, const FString& Value);
	// Adds Value unless Key already holds it.
	void AddUnique(FName Key, const FString& Value);
	// Replaces every value of Key with one Value, at the place of the first.
	void Set(FName Key, const FString& Value);
	// Removes every value of Key; returns how many.
	int32 Remove(FName Key);
	// Removes the first value of Key equal to Value; returns 1 or 0.
	int32 RemoveSingle(FName Key, const FString& Value);
	void Empty();

	int32 Num() const { return NumLive; }
	// The distinct keys in order of first appearance.
	TArray<FName> GetKeys() const;

	// Walks the entries in file order.
	class FConstIterator
	{
	public:
		const FEntry& operator*() const { return Slots[Index].Entry; }
		const FEntry* operator->() const { return &Slots[Index].Entry; }
		FConstIterator& operator++()
		{
			++Index;
			SkipRemoved();
			return *this;
		}
		friend bool operator==(const FConstIterator& A, const FConstIterator& B) { return A.Index == B.Index; }
		friend bool operator!=(const FConstIterator& A, const FConstIterator& B) { return A.Index != B.Index; }

	private:
		friend class FConfigSection;
		FConstIterator(const FConfigSection& Section, int32 InIndex) : Slots(Section.Slots), Index(InIndex)
		{
			SkipRemoved();
		}
		void SkipRemoved()
		{
			while (Index < Slots.Num() && !Slots[Index].bLive)
			{
				++Index;
			}
		}
		const TArray<FSlot>& Slots;
		int32 Index;
	};
	FConstIterator begin() const { return FConstIterator(*this, 0); }
	FConstIterator end() const { return FConstIterator(*this, Slots.Num()); }

	// Same keys with the same values in the same order.
	friend bool operator==(const FConfigSection& A, const FConfigSection& B);

private:
	friend class FConfigFile;

	// An entry with its place in the list of its key's entries; removed
	// entries stay until so many are removed that the slots are compacted.
	struct FSlot
	{
		FEntry Entry;
		int32 NextOfKey = INDEX_NONE;
		bool bLive = true;
	};
	// The live entries of one key, linked in file order (none once the key is removed).
	struct FKeyEntries
	{
		FName Key;
		int32 First = INDEX_NONE;
		int32 Last = INDEX_NONE;
		int32 Num = 0;
	};

	// The entries of Key, or null when it has none.
	const FKeyEntries* FindKey(FName Key) const;
	FKeyEntries* FindKey(FName Key) { return const_cast<FKeyEntries*>(std::as_const(*this).FindKey(Key)); }
	FKeyEntries& FindOrAddKey(FName Key);
	// The last value of Key, or null.
	FConfigValue* FindLast(FName Key);
	// Removes the entry at Slot, whose predecessor among its key's entries is Previous (INDEX_NONE for the first).
	void RemoveAt(FKeyEntries& Entries, int32 Previous, int32 Slot);
	// Drops removed slots once they outnumber the live ones.
	void CompactIfSparse();
	void RebuildKeyIndex();

	TArray<FSlot> Slots;
	// Every key added since the last compaction, with its entries; most
	// sections have a few keys, found by a short scan, and only a long one
	// gets an index of them.
	TArray<FKeyEntries> Keys;
	TUniquePtr<TMap<FName, int32>> KeyIndex;
	int32 NumLive = 0;
};

// One configuration file: its sections in order of first appearance, plus the
// default layer it was built on (kept to write only the user's differences).
class CORE_API FConfigFile
{
public:
	struct FSectionEntry
	{
		FString Key;
		FConfigSection Value;
	};

	// The short name: "Engine", "Game", "Input", "GameUserSettings".
	FString Name;
	// Changed since the last load or write.
	bool Dirty = false;
	// Never written by Flush.
	bool NoSave = false;

	// Null when absent. Pointers stay valid until a section is added.
	FConfigSection* Find(const FString& SectionName);
	const FConfigSection* Find(const FString& SectionName) const;
	FConfigSection& FindOrAdd(const FString& SectionName);
	bool Contains(const FString& SectionName) const { return Find(SectionName) != nullptr; }
	bool RemoveSection(const FString& SectionName);
	int32 Num() const { return Sections.Entries.Num(); }
	TArray<FString> GetSectionNames() const;

	auto begin() const { return Sections.Entries.begin(); }
	auto end() const { return Sections.Entries.end(); }

	// Applies ini text on top of what the file holds. SourceName names the text
	// in warnings (usually its path). Returns the number of lines skipped as malformed.
	int32 CombineFromBuffer(const FString& Contents, const FString& SourceName);
	// Reads a real file (UTF-8, or UTF-16 with a byte-order mark) and combines
	// it; false, and no change, when it cannot be read.
	bool Combine(const FString& Filename);
	// Reads a file's text as Combine does: something that is not a regular file
	// is refused with a warning, and each line holding bytes that are not UTF-8
	// is named in a warning. False, OutText untouched, when it cannot be read.
	static bool ReadText(const FString& Filename, FString& OutText);
	// Makes what the file holds now the default layer that Write compares against.
	void MarkAsDefaultLayer();

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values) const;
	// Sets the key to one value; marks the file dirty when that changes anything.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key);

	// The ini text of the user layer: every key whose values differ from the
	// default layer, written so that combining it on top of the defaults gives
	// what the file holds now.
	FString GetUserLayerText() const;
	// Writes GetUserLayerText to Filename (folders created, replaced atomically); false on an I/O error.
	bool Write(const FString& Filename) const;

private:
	// Sections in order of first appearance, found by name (ignoring case) in constant time.
	struct FSectionList
	{
		TArray<FSectionEntry> Entries;
		TMap<FString, int32> IndexOfName;

		FConfigSection* Find(const FString& SectionName);
		const FConfigSection* Find(const FString& SectionName) const;
		int32 FindOrAdd(const FString& SectionName);
		bool Remove(const FString& SectionName);
	};

	FSectionList Sections;
	FSectionList DefaultSections;
};

class CORE_API FConfigCacheIni
{
public:
	FConfigCacheIni() = default;
	~FConfigCacheIni();
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	// Creates GConfig (replacing any previous one) and loads the four files
	// from ProjectDir/Config/Default<Name>.ini and ProjectSavedDir/Config/<Name>.ini
	// (missing files are empty layers), setting GEngineIni, GGameIni, GInputIni
	// and GGameUserSettingsIni to their keys: the paths of the user layers.
	static void InitializeConfigSystem(const FString& ProjectDir, const FString& ProjectSavedDir);
	// Deletes GConfig and clears the file-name globals. Nothing is written.
	static void ShutdownConfigSystem();

	// Loads one two-layer file and returns its key (the user layer's path,
	// SavedConfigDir/<BaseName>.ini), under which it is then found.
	FString LoadLayeredFile(const TCHAR* BaseName, const FString& DefaultConfigDir, const FString& SavedConfigDir);

	// The file with this key, or else the one whose short name is Filename
	// ("Engine"); null when none, unless bCreateIfNotFound adds an empty file
	// under that key. Owned by the cache.
	FConfigFile* Find(const FString& Filename, bool bCreateIfNotFound = false);
	// The keys of every loaded file.
	TArray<FString> GetFilenames() const;

	// Reads return false (or 0) and leave the output alone when the file,
	// section or key is absent. A key with several values reads as its first.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	// C atoi of the value.
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	// C atof of the value.
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	// True for "True", "Yes", "On" (any case) or a non-zero number; false otherwise.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	// Every value of the key in order (the output is emptied first); returns the count.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values, const FString& Filename);
	// Every entry of the section as "Key=Value" lines (the output is emptied first).
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	// The section itself, null when absent; bForce adds an empty one instead.
	const FConfigSection* GetSection(const TCHAR* Section, bool bForce, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);

	// Writes change the file in memory (creating the file and section when
	// needed) and mark it dirty; Flush puts them in the user layer on disk.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	// Written as "True"/"False".
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	void EmptySection(const TCHAR* Section, const FString& Filename);

	// Writes every dirty file (or only Filename, when given) to its user layer
	// on disk. bRemoveFromCache then drops the written files from the cache.
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());

private:
	struct FFileEntry
	{
		FString Key;
		FConfigFile* File;
	};

	void FlushEntry(const FFileEntry& Entry);

	TArray<FFileEntry> Files;
};

// The process-wide configuration; null before InitializeConfigSystem.
CORE_API extern FConfigCacheIni* GConfig;
// The keys of the four files in GConfig (empty before InitializeConfigSystem).
CORE_API extern FString GEngineIni;
CORE_API extern FString GGameIni;
CORE_API extern FString GInputIni;
CORE_API extern FString GGameUserSettingsIni;

// Sets a console variable for each entry of the section (e.g.
// "ConsoleVariables" of GEngineIni) with the SetBy priority; names that no
// code registered are created as string variables. Values are never logged.
// bAllowCheating is accepted for the engine's signature (cheat flags are not enforced).
CORE_API void ApplyCVarSettingsFromIni(const TCHAR* InSectionName, const TCHAR* InIniFilename, uint32 SetBy,
									   bool bAllowCheating = false);
