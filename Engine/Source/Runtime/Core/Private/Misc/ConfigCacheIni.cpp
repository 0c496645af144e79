/*
 * Loads layered ini files into ordered sections, answers typed lookups and writes back what
 * differs from the defaults. A file's bytes are decoded to text, split into lines and applied as
 * commands to the current section. The default layer is read first and copied aside, then the
 * saved layer is combined on top. Setters mark a file dirty, and a flush compares its sections
 * with that copy to build the saved text. The cache owns its files through raw pointers, so
 * removing or reloading a file invalidates pointers handed out before.
 */
#include "Misc/ConfigCacheIni.h"

#include "Containers/StringConv.h"
#include "HAL/IConsoleManager.h"
#include "Misc/UnicodeCodec.h"
#include "Misc/ValueText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

DEFINE_LOG_CATEGORY(LogConfig);

// Null before InitializeConfigSystem and again after ShutdownConfigSystem, which is why
// ApplyCVarSettingsFromIni tests it first.
FConfigCacheIni* GConfig = nullptr;
FString GEngineIni;
FString GGameIni;
FString GInputIni;
FString GGameUserSettingsIni;

namespace
{
std::filesystem::path ToPath(const FString& Path)
{
	const FTCHARToUTF8 Utf8(*Path, Path.Len());
	// Going through char8_t makes the path constructor read the bytes as UTF-8, whatever the
	// narrow encoding is.
	return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(Utf8.Get()), SIZE_T(Utf8.Length())));
}

// Reads a whole config file. A missing file is no error (a layer may be
// absent); anything else that keeps the file from being read is a warning
// naming the file and the reason, and the file is left out. Never blocks on
// something that is not a regular file (a folder, a pipe).
bool ReadConfigFileBytes(const FString& Filename, std::string& OutBytes)
{
	const std::string Path = UE::Core::Private::ToUtf8(Filename);
	// Returns false in every case, so that a failing branch can log and leave in one statement.
	const auto Refuse = [&Filename](const char* Reason)
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not read the config file %s (%s); it is left out."), *Filename,
			   UTF8_TO_TCHAR(Reason));
		return false;
	};
	// O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_CLOEXEC keeps the
	// descriptor out of programs started later.
	const int File = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (File < 0)
	{
		// ENOTDIR means that a parent in the path is not a folder, so the file is just as absent
		// as with ENOENT and gets no warning.
		return errno == ENOENT || errno == ENOTDIR ? false : Refuse(std::strerror(errno));
	}
	struct stat Status;
	const bool bStatus = fstat(File, &Status) == 0;
	// Saved at once, because the close below may overwrite errno.
	const int StatusError = errno;
	if (!bStatus || !S_ISREG(Status.st_mode))
	{
		close(File);
		return Refuse(!bStatus						? std::strerror(StatusError)
					  : S_ISDIR(Status.st_mode) ? std::strerror(EISDIR)
												: "not a regular file");
	}
	std::string Bytes(size_t(Status.st_size), '\0');
	size_t Done = 0;
	// A read may deliver fewer bytes than asked for, so each pass continues at Done. The size
	// comes from fstat: bytes appended to the file after that are not picked up.
	while (Done < Bytes.size())
	{
		const ssize_t Got = read(File, Bytes.data() + Done, Bytes.size() - Done);
		if (Got < 0 && errno == EINTR)
		{
			continue;
		}
		// Zero bytes before the expected size means that the file shrank. Accepting it would leave
		// the zero fill of the buffer at the end of the text.
		if (Got <= 0)
		{
			const int Error = Got < 0 ? errno : 0;
			close(File);
			return Refuse(Error != 0 ? std::strerror(Error) : "it became shorter while it was read");
		}
		Done += size_t(Got);
	}
	close(File);
	OutBytes = std::move(Bytes);
	return true;
}

// Splits a text into lines as FString::ParseIntoArrayLines does ("\r\n",
// "\r" and "\n" each end one; what follows the last break is a line too,
// even when empty), one line at a time, so that a long file is never held
// twice and each line is parsed while it is still in the cache.
class FLineCursor
{
public:
	// Holds a view and no copy, so the text must outlive the cursor and the lines it hands out.
	explicit FLineCursor(std::u16string_view InText) : Text(InText) {}

	// The next line without its break; false once every line was read.
	bool Next(std::u16string_view& OutLine)
	{
		// Start passes the end only once the final line was returned. The text "a\n" has size 2:
		// the first call returns "a" and sets Start to 2, the second returns an empty line and
		// sets it to 3, the third returns false. An empty text likewise gives one empty line.
		if (Start > Text.size())
		{
			return false;
		}
		// Without a further break the search returns npos, the largest size_t, which min turns
		// into the end of the text.
		const size_t Break = std::min(Text.find_first_of(u"\r\n", Start), Text.size());
		OutLine = Text.substr(Start, Break - Start);
		const bool bCarriageReturnLineFeed =
			Break + 1 < Text.size() && Text[Break] == u'\r' && Text[Break + 1] == u'\n';
		Start = Break + (bCarriageReturnLineFeed ? 2 : 1);
		return true;
	}

	// Where the last line read ends: the position of its break, or the end of the text.
	size_t EndOfLine(std::u16string_view Line) const { return size_t(Line.data() - Text.data()) + Line.size(); }

private:
	std::u16string_view Text;
	size_t Start = 0;
};

// The number of the line (counted from 1, as CombineFromBuffer counts them)
// that each of the sorted Positions of Units is on.
std::vector<int32> LineNumbersOf(std::u16string_view Units, const std::vector<size_t>& Positions)
{
	std::vector<int32> Lines;
	FLineCursor Cursor(Units);
	std::u16string_view Line;
	size_t Next = 0;
	for (int32 LineNumber = 1; Next < Positions.size() && Cursor.Next(Line); ++LineNumber)
	{
		// A position equal to End is the line break itself and belongs to this line. For "ab\ncd"
		// with positions 1 and 4, the first line ends at 2 and takes position 1, the second ends
		// at 5 and takes position 4, giving 1 and 2. Two positions on one line give its number
		// twice.
		for (const size_t End = Cursor.EndOfLine(Line); Next < Positions.size() && Positions[Next] <= End; ++Next)
		{
			Lines.push_back(LineNumber);
		}
	}
	return Lines;
}

// Decodes a config file's bytes: UTF-16 (either byte order) after its
// byte-order mark, every whole character of it, a stray last byte left out
// with one warning; otherwise UTF-8, with or without its mark, each line
// holding malformed bytes named in a warning (they read as U+FFFD). Every
// byte is decoded, NUL included.
FString DecodeConfigBytes(const std::string& Text, const FString& SourceName)
{
	using namespace UE::Core::Private;
	const uint8* const Bytes = reinterpret_cast<const uint8*>(Text.data());
	const int64 Size = int64(Text.size());
	std::u16string Units;
	const bool bLittleEndian = Size >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE;
	const bool bBigEndian = Size >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF;
	if (bLittleEndian || bBigEndian)
	{
		Units.reserve(size_t(Size / 2));
		// Starts behind the mark; testing Index + 1 leaves out an unpaired last byte.
		for (int64 Index = 2; Index + 1 < Size; Index += 2)
		{
			// First is the low byte in either order: 41 00 in little-endian and 00 41 in
			// big-endian both become 0x0041.
			const uint8 First = Bytes[bLittleEndian ? Index : Index + 1];
			const uint8 Second = Bytes[bLittleEndian ? Index + 1 : Index];
			Units.push_back(char16_t(First | (Second << 8)));
		}
		if (Size % 2 != 0)
		{
			UE_LOG(LogConfig, Warning, TEXT("%s: the UTF-16 file ends in a stray byte, which was left out."),
				   *SourceName);
		}
		return ToFString(Units);
	}
	const int64 Start = Size >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF ? 3 : 0;
	std::vector<size_t> Replaced;
	AppendUtf8AsUtf16(Bytes + Start, Size - Start, Units, &Replaced);
	int32 LastWarned = 0;
	for (const int32 Line : LineNumbersOf(Units, Replaced))
	{
		// LineNumbersOf repeats a line for each replacement on it. The numbers ascend, so
		// comparing with the last one is enough to warn once per line.
		if (Line != LastWarned)
		{
			UE_LOG(LogConfig, Warning, TEXT("%s(%d): bytes that are not UTF-8 read as U+FFFD."), *SourceName, Line);
			LastWarned = Line;
		}
	}
	return ToFString(Units);
}

// A value that starts with a double quote and ends with its matching closing
// quote loses both, and the escapes \" \\ \n and \r inside are decoded. Anything
// else (including a quote that closes before the end) is kept as written.
FString UnquoteValue(const FString& Raw)
{
	if (Raw.Len() < 2 || Raw[0] != TEXT('"'))
	{
		return Raw;
	}
	FString Inner;
	for (int32 Index = 1; Index < Raw.Len(); ++Index)
	{
		const TCHAR Char = Raw[Index];
		const TCHAR Next = Index + 1 < Raw.Len() ? Raw[Index + 1] : TEXT('\0');
		// An unlisted escape such as \t does not match: the backslash goes to the last branch and
		// is kept, and the letter follows it.
		if (Char == TEXT('\\') && (Next == TEXT('"') || Next == TEXT('\\') || Next == TEXT('n') || Next == TEXT('r')))
		{
			Inner.AppendChar(Next == TEXT('n') ? TEXT('\n') : Next == TEXT('r') ? TEXT('\r') : Next);
			++Index;
		}
		else if (Char == TEXT('"'))
		{
			// A quote at the last index closes the value. An earlier one means that the quotes do
			// not enclose the whole, so "a" "b" is returned with all its quotes.
			return Index == Raw.Len() - 1 ? Inner : Raw;
		}
		else
		{
			Inner.AppendChar(Char);
		}
	}
	// No closing quote was found, as in "abc\" where the last quote is escaped, so even the
	// decoded escapes are dropped in favour of the raw text.
	return Raw;
}

// The inverse of UnquoteValue for writing: quotes (and escapes) only when
// reading the bare text back would change it, which includes a line break
// that would otherwise start a new line of the file.
FString QuoteValueIfNeeded(const FString& Value)
{
	// Reading trims outer white space and decodes a value that starts with a quote. A backslash or
	// a quote further inside needs no quoting by itself, because UnquoteValue leaves text without
	// a leading quote alone: a\b is written as it is.
	bool bNeedsQuotes = !Value.IsEmpty() && (FChar::IsWhitespace(Value[0]) ||
											 FChar::IsWhitespace(Value[Value.Len() - 1]) || Value[0] == TEXT('"'));
	for (int32 Index = 0; Index < Value.Len() && !bNeedsQuotes; ++Index)
	{
		bNeedsQuotes = Value[Index] == TEXT('\n') || Value[Index] == TEXT('\r');
	}
	if (!bNeedsQuotes)
	{
		return Value;
	}
	FString Quoted(TEXT("\""));
	for (int32 Index = 0; Index < Value.Len(); ++Index)
	{
		const TCHAR Char = Value[Index];
		if (Char == TEXT('\n') || Char == TEXT('\r'))
		{
			Quoted.AppendChar(TEXT('\\'));
			Quoted.AppendChar(Char == TEXT('\n') ? TEXT('n') : TEXT('r'));
			continue;
		}
		// Once the value is quoted, inner quotes and backslashes need escaping too, or
		// UnquoteValue would end early or decode them. A blank followed by a"b is written as "
		// a\"b".
		if (Char == TEXT('"') || Char == TEXT('\\'))
		{
			Quoted.AppendChar(TEXT('\\'));
		}
		Quoted.AppendChar(Char);
	}
	Quoted.AppendChar(TEXT('"'));
	return Quoted;
}

// Whether a key can be read from a file at all: not empty, no surrounding
// white space (reading trims it) and nothing that ends the key or the line
// early.
bool CanReadBackKey(const FString& Key)
{
	if (Key.IsEmpty() || FChar::IsWhitespace(Key[0]) || FChar::IsWhitespace(Key[Key.Len() - 1]))
	{
		return false;
	}
	for (int32 Index = 0; Index < Key.Len(); ++Index)
	{
		const TCHAR Char = Key[Index];
		// The first '=' splits a line on reading, and a line with a NUL in it is skipped whole by
		// CombineFromBuffer.
		if (Char == TEXT('=') || Char == TEXT('\n') || Char == TEXT('\r') || Char == TEXT('\0'))
		{
			return false;
		}
	}
	return true;
}

// Whether a plain "Key=Value" line would read as something else: a command,
// a comment or a section header. Such a key is written behind a command
// ("!Key=ClearArray" then ".Key=Value"), whose key is whatever follows it.
bool NeedsCommandLines(const FString& Key)
{
	// Needs a non-empty key, which AppendKeyLines ensures by calling CanReadBackKey first.
	switch (Key[0])
	{
		case TEXT('['):
		case TEXT('+'):
		case TEXT('-'):
		case TEXT('.'):
		case TEXT('!'):
		case TEXT(';'):
		case TEXT('#'):
			return true;
		default:
			return false;
	}
}

// Compares count, order and case, since a value that differs from its default in any of these must
// still reach the user layer.
bool SameValuesExactly(const TArray<FConfigValue>& A, const TArray<FConfigValue>& B)
{
	if (A.Num() != B.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < A.Num(); ++Index)
	{
		if (!A[Index].GetValue().Equals(B[Index].GetValue(), ESearchCase::CaseSensitive))
		{
			return false;
		}
	}
	return true;
}

// Appends lines that yield exactly Values, whatever an earlier layer held for the key. A plain
// line replaces all old values, so it serves for a single one. Otherwise the key is cleared first
// and each value follows behind '.', which keeps the duplicates that '+' would drop: the values 1
// and 1 give one "!" line and two "." lines. An empty list leaves just the clear.
void AppendKeyLines(FString& Out, const FString& SectionName, const FString& Key, const TArray<FConfigValue>& Values)
{
	if (!CanReadBackKey(Key))
	{
		UE_LOG(LogConfig, Error,
			   TEXT("[%s] \"%s\": the key cannot be written to a config file (it would read back as another key); it "
					"was left out."),
			   *SectionName, *Key.Replace(TEXT("\n"), TEXT("\\n")).Replace(TEXT("\r"), TEXT("\\r")));
		return;
	}
	if (Values.Num() == 1 && !NeedsCommandLines(Key))
	{
		Out += Key + TEXT("=") + QuoteValueIfNeeded(Values[0].GetValue()) + TEXT("\n");
		return;
	}
	Out += TEXT("!") + Key + TEXT("=ClearArray\n");
	for (const FConfigValue& Value : Values)
	{
		Out += TEXT(".") + Key + TEXT("=") + QuoteValueIfNeeded(Value.GetValue()) + TEXT("\n");
	}
}

// "Dir/Engine.ini" -> "Engine".
FString ShortNameOf(const FString& Filename)
{
	FString Name = Filename;
	int32 Slash = INDEX_NONE;
	if (Name.FindLastChar(TEXT('/'), Slash))
	{
		Name = Name.RightChop(Slash + 1);
	}
	Name.RemoveFromEnd(TEXT(".ini"));
	return Name;
}

// Reads "[Name]", optionally followed by a comment. Returns null on success,
// otherwise why the header is malformed.
const TCHAR* ParseSectionHeader(const FString& Line, FString& OutName)
{
	// The first ']' closes the header, so "[A]B]" is refused for the text behind it.
	int32 Close = INDEX_NONE;
	if (!Line.FindChar(TEXT(']'), Close))
	{
		return TEXT("unterminated section header");
	}
	const FString Rest = Line.RightChop(Close + 1).TrimStartAndEnd();
	if (!Rest.IsEmpty() && Rest[0] != TEXT(';') && Rest[0] != TEXT('#'))
	{
		return TEXT("text after the section header");
	}
	// Relies on the caller having seen '[' at index 0. In "[Game]" Close is 5, so four characters
	// are taken from index 1.
	OutName = Line.Mid(1, Close - 1).TrimStartAndEnd();
	return OutName.IsEmpty() ? TEXT("empty section name") : nullptr;
}

void WarnSkippedLine(const FString& SourceName, int32 LineNumber, const TCHAR* Reason)
{
	// The line's own text is left out: a config line may carry an access key.
	UE_LOG(LogConfig, Warning, TEXT("%s(%d): skipped a malformed line (%s)."), *SourceName, LineNumber, Reason);
}
} // namespace

namespace
{
// Past this many keys a section indexes them instead of scanning them.
constexpr int32 KeysScannedWithoutAnIndex = 8;
} // namespace

// Slots and Keys refer to each other by index and not by address, so plain copies stay consistent.
// The index map is held through an owning pointer and is built anew for the copy.
FConfigSection::FConfigSection(const FConfigSection& Other)
	: Slots(Other.Slots), Keys(Other.Keys), NumLive(Other.NumLive)
{
	RebuildKeyIndex();
}

FConfigSection& FConfigSection::operator=(const FConfigSection& Other)
{
	if (this != &Other)
	{
		Slots = Other.Slots;
		Keys = Other.Keys;
		NumLive = Other.NumLive;
		RebuildKeyIndex();
	}
	return *this;
}

// Up to eight keys are scanned without a map. Beyond that the map gives each key's position in
// Keys, including the keys whose entries were all removed, so that FindOrAddKey can reuse their
// records.
void FConfigSection::RebuildKeyIndex()
{
	KeyIndex.Reset();
	if (Keys.Num() > KeysScannedWithoutAnIndex)
	{
		KeyIndex = MakeUnique<TMap<FName, int32>>();
		KeyIndex->Reserve(Keys.Num());
		for (int32 Index = 0; Index < Keys.Num(); ++Index)
		{
			KeyIndex->Add(Keys[Index].Key, Index);
		}
	}
}

const FConfigSection::FKeyEntries* FConfigSection::FindKey(FName Key) const
{
	const FKeyEntries* Found = nullptr;
	if (KeyIndex)
	{
		const int32* const Index = KeyIndex->Find(Key);
		Found = Index != nullptr ? &Keys[*Index] : nullptr;
	}
	else
	{
		for (const FKeyEntries& Entries : Keys)
		{
			if (Entries.Key == Key)
			{
				Found = &Entries;
				break;
			}
		}
	}
	// A record with no entries stands for a removed key and counts as absent, so callers may use
	// First and Last of a returned record without further checks.
	return Found != nullptr && Found->Num > 0 ? Found : nullptr;
}

// May return a record whose Num is 0, for a new or a removed key; Add then has to fill in First
// and Last. The reference lasts until another key is added, as that may move Keys.
FConfigSection::FKeyEntries& FConfigSection::FindOrAddKey(FName Key)
{
	if (FKeyEntries* const Existing = FindKey(Key))
	{
		return *Existing;
	}
	// A removed key keeps its record (with no entries) until the next compaction.
	if (KeyIndex)
	{
		if (const int32* const Index = KeyIndex->Find(Key))
		{
			return Keys[*Index];
		}
	}
	else
	{
		for (FKeyEntries& Entries : Keys)
		{
			if (Entries.Key == Key)
			{
				return Entries;
			}
		}
	}
	const int32 Index = Keys.Add(FKeyEntries{Key});
	if (KeyIndex)
	{
		KeyIndex->Add(Key, Index);
	}
	else if (Keys.Num() > KeysScannedWithoutAnIndex)
	{
		// The ninth key is the first that calls for a map, and the rebuild already covers the
		// record just added.
		RebuildKeyIndex();
	}
	return Keys[Index];
}

const FConfigValue* FConfigSection::Find(FName Key) const
{
	const FKeyEntries* const Entries = FindKey(Key);
	return Entries != nullptr ? &Slots[Entries->First].Entry.Value : nullptr;
}

// Casting const away is legal because this overload is called on a section that is not const
// itself.
FConfigValue* FConfigSection::Find(FName Key)
{
	return const_cast<FConfigValue*>(static_cast<const FConfigSection*>(this)->Find(Key));
}

FConfigValue* FConfigSection::FindLast(FName Key)
{
	const FKeyEntries* const Entries = FindKey(Key);
	return Entries != nullptr ? &Slots[Entries->Last].Entry.Value : nullptr;
}

void FConfigSection::MultiFind(FName Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder) const
{
	OutValues.Empty();
	const FKeyEntries* const Entries = FindKey(Key);
	// An absent key starts the walk at INDEX_NONE, so the loop does not run and OutValues stays
	// empty.
	for (int32 Slot = Entries != nullptr ? Entries->First : INDEX_NONE; Slot != INDEX_NONE;
		 Slot = Slots[Slot].NextOfKey)
	{
		OutValues.Add(Slots[Slot].Entry.Value);
	}
}

int32 FConfigSection::Num(FName Key) const
{
	const FKeyEntries* const Entries = FindKey(Key);
	return Entries != nullptr ? Entries->Num : 0;
}

// Appends the entry in file order and links it to the end of its key's chain, keeping duplicates.
// After adding A, B, A in slots 0, 1 and 2, the record of A has First 0 and Last 2, and slot 0
// points on to slot 2.
void FConfigSection::Add(FName Key, const FString& Value)
{
	const int32 Slot = Slots.Add(FSlot{FEntry{Key, FConfigValue(Value)}});
	++NumLive;
	FKeyEntries& Entries = FindOrAddKey(Key);
	// True for a new key and for one whose entries were all removed; in both cases there is no
	// last slot to link from.
	if (Entries.Num == 0)
	{
		Entries.First = Slot;
	}
	else
	{
		Slots[Entries.Last].NextOfKey = Slot;
	}
	Entries.Last = Slot;
	++Entries.Num;
}

void FConfigSection::AddUnique(FName Key, const FString& Value)
{
	const FConfigValue Candidate(Value);
	const FKeyEntries* const Entries = FindKey(Key);
	for (int32 Slot = Entries != nullptr ? Entries->First : INDEX_NONE; Slot != INDEX_NONE;
		 Slot = Slots[Slot].NextOfKey)
	{
		// The whole chain is searched, not just its end. A value found there keeps its place, so
		// adding it again does not change the order.
		if (Slots[Slot].Entry.Value == Candidate)
		{
			return;
		}
	}
	Add(Key, Value);
}

// Unlinks a slot but leaves it in Slots marked as dead, so the indexes of the other slots stay
// valid. Previous must be the slot before it in the same key's chain, or INDEX_NONE for the first
// one. The callers decide when to compact.
void FConfigSection::RemoveAt(FKeyEntries& Entries, int32 Previous, int32 Slot)
{
	const int32 Next = Slots[Slot].NextOfKey;
	if (Previous == INDEX_NONE)
	{
		Entries.First = Next;
	}
	else
	{
		Slots[Previous].NextOfKey = Next;
	}
	if (Entries.Last == Slot)
	{
		// When the sole entry goes, Previous is INDEX_NONE, so First and Last both end up there.
		Entries.Last = Previous;
	}
	--Entries.Num;
	Slots[Slot].bLive = false;
	Slots[Slot].NextOfKey = INDEX_NONE;
	--NumLive;
}

void FConfigSection::Set(FName Key, const FString& Value)
{
	FKeyEntries* const Entries = FindKey(Key);
	if (Entries == nullptr)
	{
		Add(Key, Value);
		return;
	}
	// The first entry keeps its place in the file order and takes the new value; the loop then
	// unlinks whatever follows it. Setting x over a, b, c leaves x where a was.
	Slots[Entries->First].Entry.Value.SetValue(Value);
	while (Entries->Num > 1)
	{
		RemoveAt(*Entries, Entries->First, Slots[Entries->First].NextOfKey);
	}
	// Must come last: compaction rebuilds Keys, after which Entries no longer points to a valid
	// record.
	CompactIfSparse();
}

int32 FConfigSection::Remove(FName Key)
{
	FKeyEntries* const Entries = FindKey(Key);
	if (Entries == nullptr)
	{
		return 0;
	}
	// Read before the loop, which counts Num down to 0.
	const int32 Removed = Entries->Num;
	while (Entries->Num > 0)
	{
		RemoveAt(*Entries, INDEX_NONE, Entries->First);
	}
	CompactIfSparse();
	return Removed;
}

int32 FConfigSection::RemoveSingle(FName Key, const FString& Value)
{
	FKeyEntries* const Entries = FindKey(Key);
	if (Entries == nullptr)
	{
		return 0;
	}
	const FConfigValue Candidate(Value);
	for (int32 Previous = INDEX_NONE, Slot = Entries->First; Slot != INDEX_NONE;
		 Previous = Slot, Slot = Slots[Slot].NextOfKey)
	{
		if (Slots[Slot].Entry.Value == Candidate)
		{
			RemoveAt(*Entries, Previous, Slot);
			CompactIfSparse();
			// Leaves at once, because compaction may have rebuilt Slots and Keys and neither Slot
			// nor Entries can be used to continue the walk. Later equal values therefore remain.
			return 1;
		}
	}
	return 0;
}

void FConfigSection::Empty()
{
	Slots.Empty();
	Keys.Empty();
	KeyIndex.Reset();
	NumLive = 0;
}

void FConfigSection::CompactIfSparse()
{
	const int32 NumRemoved = Slots.Num() - NumLive;
	// Waits until the dead slots outnumber both 16 and the live ones: 20 dead beside 30 live stay,
	// while 31 dead beside 30 live are cleared out.
	if (NumRemoved <= 16 || NumRemoved <= NumLive)
	{
		return;
	}
	// Rebuilt in file order; each removal then costs constant time on average.
	TArray<FSlot> Live;
	Live.Reserve(NumLive);
	for (FSlot& Slot : Slots)
	{
		if (Slot.bLive)
		{
			Live.Add(FSlot{MoveTemp(Slot.Entry)});
		}
	}
	// Also drops the map, the live count and the records of removed keys; the Add calls below
	// build up what is still needed.
	Empty();
	for (FSlot& Slot : Live)
	{
		Add(Slot.Entry.Key, FString());
		// Add takes text alone, so moving the whole value in afterwards is what preserves its
		// source file.
		Slots.Last().Entry.Value = MoveTemp(Slot.Entry.Value);
	}
}

TArray<FName> FConfigSection::GetKeys() const
{
	TArray<FName> Result;
	for (int32 Slot = 0; Slot < Slots.Num(); ++Slot)
	{
		const FKeyEntries* const Entries = Slots[Slot].bLive ? FindKey(Slots[Slot].Entry.Key) : nullptr;
		// Accepting just the slot that the record names as First lists each key once, in the order
		// of first appearance: A, B, A gives A, B.
		if (Entries != nullptr && Entries->First == Slot)
		{
			Result.Add(Slots[Slot].Entry.Key);
		}
	}
	return Result;
}

bool operator==(const FConfigSection& A, const FConfigSection& B)
{
	if (A.Num() != B.Num())
	{
		return false;
	}
	// The order of entries matters too. Only ItA is tested against its end, since the equal counts
	// keep ItB in range.
	for (FConfigSection::FConstIterator ItA = A.begin(), ItB = B.begin(); ItA != A.end(); ++ItA, ++ItB)
	{
		if (!(ItA->Key == ItB->Key) || !(ItA->Value == ItB->Value))
		{
			return false;
		}
	}
	return true;
}

FConfigSection* FConfigFile::FSectionList::Find(const FString& SectionName)
{
	const int32* const Index = IndexOfName.Find(SectionName);
	return Index != nullptr ? &Entries[*Index].Value : nullptr;
}

const FConfigSection* FConfigFile::FSectionList::Find(const FString& SectionName) const
{
	const int32* const Index = IndexOfName.Find(SectionName);
	return Index != nullptr ? &Entries[*Index].Value : nullptr;
}

// Returns an index and not a pointer because Entries may move as it grows; CombineFromBuffer holds
// on to the index across many lines.
int32 FConfigFile::FSectionList::FindOrAdd(const FString& SectionName)
{
	if (const int32* const Index = IndexOfName.Find(SectionName))
	{
		return *Index;
	}
	const int32 Index = Entries.Add(FSectionEntry{SectionName, FConfigSection()});
	IndexOfName.Add(SectionName, Index);
	return Index;
}

bool FConfigFile::FSectionList::Remove(const FString& SectionName)
{
	const int32* const Found = IndexOfName.Find(SectionName);
	if (Found == nullptr)
	{
		return false;
	}
	Entries.RemoveAt(*Found);
	// Every section behind the removed one moves down by one, so the positions stored in the map
	// have to be built again.
	IndexOfName.Empty();
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		IndexOfName.Add(Entries[Index].Key, Index);
	}
	return true;
}

FConfigSection* FConfigFile::Find(const FString& SectionName)
{
	return Sections.Find(SectionName);
}

const FConfigSection* FConfigFile::Find(const FString& SectionName) const
{
	return Sections.Find(SectionName);
}

// The reference lasts until a section is added or removed, as either may move the entries.
FConfigSection& FConfigFile::FindOrAdd(const FString& SectionName)
{
	return Sections.Entries[Sections.FindOrAdd(SectionName)].Value;
}

bool FConfigFile::RemoveSection(const FString& SectionName)
{
	return Sections.Remove(SectionName);
}

TArray<FString> FConfigFile::GetSectionNames() const
{
	TArray<FString> Names;
	for (const FSectionEntry& Entry : Sections.Entries)
	{
		Names.Add(Entry.Key);
	}
	return Names;
}

// Applies the text on top of what the sections already hold, which is how layers combine.
// Malformed lines are reported and counted in the result but do not stop the rest.
int32 FConfigFile::CombineFromBuffer(const FString& Contents, const FString& SourceName)
{
	FLineCursor Cursor(std::u16string_view(*Contents, SIZE_T(Contents.Len())));
	std::u16string_view RawLine;
	int32 Skipped = 0;
	// Index of the section the following entries go to; INDEX_NONE before the
	// first header and after a broken one, so that nothing lands in the wrong section.
	int32 CurrentSection = INDEX_NONE;
	const FName Source(*SourceName);
	for (int32 LineNumber = 1; Cursor.Next(RawLine); ++LineNumber)
	{
		const FString Line = FString(RawLine).TrimStartAndEnd();
		if (Line.IsEmpty() || Line[0] == TEXT(';') || Line[0] == TEXT('#'))
		{
			continue;
		}
		int32 Nul = INDEX_NONE;
		if (Line.FindChar(TEXT('\0'), Nul))
		{
			// A NUL would cut the key or the value short where C strings are used.
			WarnSkippedLine(SourceName, LineNumber, TEXT("NUL character"));
			++Skipped;
			continue;
		}
		if (Line[0] == TEXT('['))
		{
			FString SectionName;
			const TCHAR* const Problem = ParseSectionHeader(Line, SectionName);
			CurrentSection = INDEX_NONE;
			if (Problem != nullptr)
			{
				WarnSkippedLine(SourceName, LineNumber, Problem);
				++Skipped;
				continue;
			}
			// A section named before is continued, so a later layer can change the values of an
			// earlier one.
			CurrentSection = Sections.FindOrAdd(SectionName);
			continue;
		}
		if (CurrentSection == INDEX_NONE)
		{
			WarnSkippedLine(SourceName, LineNumber, TEXT("entry outside any valid section"));
			++Skipped;
			continue;
		}
		const TCHAR Command =
			(Line[0] == TEXT('+') || Line[0] == TEXT('-') || Line[0] == TEXT('.') || Line[0] == TEXT('!')) ? Line[0]
																										   : TEXT('\0');
		const FString Body = Command != TEXT('\0') ? Line.RightChop(1) : Line;
		int32 Equals = INDEX_NONE;
		// The first '=' splits the line, so the value may contain more of them: A=b=c gives the
		// key A and the value b=c.
		const bool bHasEquals = Body.FindChar(TEXT('='), Equals);
		const FString KeyText = (bHasEquals ? Body.Left(Equals) : Body).TrimStartAndEnd();
		// '!' takes no value and is the one command that may stand without '='.
		if ((!bHasEquals && Command != TEXT('!')) || KeyText.IsEmpty())
		{
			WarnSkippedLine(SourceName, LineNumber, bHasEquals ? TEXT("no key before '='") : TEXT("no '='"));
			++Skipped;
			continue;
		}
		const FName Key(*KeyText);
		// Trimmed before the quotes are removed, so that white space inside them survives.
		const FString Value = bHasEquals ? UnquoteValue(Body.RightChop(Equals + 1).TrimStartAndEnd()) : FString();
		FConfigSection& Section = Sections.Entries[CurrentSection].Value;
		const int32 NumBefore = Section.Num();
		// '+' adds a value unless present, '.' adds it regardless, '-' removes one equal value,
		// '!' removes them all and a plain line replaces them all. The lines A=1, +A=2, +A=1, -A=1
		// leave just 2: the third adds nothing and the fourth takes out the first value.
		switch (Command)
		{
			case TEXT('+'):
				Section.AddUnique(Key, Value);
				break;
			case TEXT('.'):
				Section.Add(Key, Value);
				break;
			case TEXT('-'):
				Section.RemoveSingle(Key, Value);
				break;
			case TEXT('!'):
				Section.Remove(Key);
				break;
			default:
				Section.Set(Key, Value);
				break;
		}
		// A '+' for a value already present adds nothing. The unchanged count shows this and keeps
		// the existing entry from being credited to this file.
		const bool bWroteValue =
			Command == TEXT('\0') || ((Command == TEXT('+') || Command == TEXT('.')) && Section.Num() > NumBefore);
		if (bWroteValue)
		{
			// The new value is the last of its key: the add commands append to the chain, and Set
			// leaves a single entry.
			Section.FindLast(Key)->SetSourceFile(Source);
		}
	}
	return Skipped;
}

bool FConfigFile::Combine(const FString& Filename)
{
	FString Text;
	if (!ReadText(Filename, Text))
	{
		return false;
	}
	// The number of skipped lines is dropped here: a file that could be read counts as combined
	// even when some of its lines were malformed.
	CombineFromBuffer(Text, Filename);
	return true;
}

bool FConfigFile::ReadText(const FString& Filename, FString& OutText)
{
	std::string Bytes;
	if (!ReadConfigFileBytes(Filename, Bytes))
	{
		return false;
	}
	OutText = DecodeConfigBytes(Bytes, Filename);
	return true;
}

void FConfigFile::MarkAsDefaultLayer()
{
	// GetUserLayerText compares with this copy, so it has to be taken after the defaults are
	// combined and before the saved layer is.
	DefaultSections = Sections;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = Find(Section);
	const FConfigValue* Entry = Found != nullptr ? Found->Find(FName(Key)) : nullptr;
	// Value is left untouched here, so a caller can put a fallback in it beforehand.
	if (Entry == nullptr)
	{
		return false;
	}
	Value = Entry->GetValue();
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values) const
{
	Values.Empty();
	const FConfigSection* Found = Find(Section);
	if (Found == nullptr)
	{
		return 0;
	}
	const FName KeyName(Key);
	for (const FConfigSection::FEntry& Entry : *Found)
	{
		if (Entry.Key == KeyName)
		{
			Values.Add(Entry.Value.GetValue());
		}
	}
	return Values.Num();
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	FConfigSection& Target = FindOrAdd(Section);
	const FName KeyName(Key);
	const FString NewValue(Value);
	const FConfigValue* Existing = Target.Find(KeyName);
	// Setting the value a key already has leaves Dirty alone and spares a write. A key with
	// several values does not pass as unchanged, because Set would reduce it to one.
	if (Existing != nullptr && Target.Num(KeyName) == 1 &&
		Existing->GetValue().Equals(NewValue, ESearchCase::CaseSensitive))
	{
		return;
	}
	Target.Set(KeyName, NewValue);
	Dirty = true;
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values)
{
	FConfigSection& Target = FindOrAdd(Section);
	const FName KeyName(Key);
	TArray<FConfigValue> Current;
	Target.MultiFind(KeyName, Current);
	TArray<FConfigValue> Wanted;
	for (const FString& Value : Values)
	{
		Wanted.Add(FConfigValue(Value));
	}
	if (SameValuesExactly(Current, Wanted) && Target.Contains(KeyName) == (Values.Num() > 0))
	{
		return;
	}
	// Removing and adding again moves the key's values to the end of the section. With no Values
	// the key is simply gone.
	Target.Remove(KeyName);
	for (const FString& Value : Values)
	{
		Target.Add(KeyName, Value);
	}
	Dirty = true;
}

bool FConfigFile::RemoveKey(const TCHAR* Section, const TCHAR* Key)
{
	FConfigSection* Target = Find(Section);
	if (Target == nullptr || Target->Remove(FName(Key)) == 0)
	{
		return false;
	}
	Dirty = true;
	return true;
}

// Builds the text that turns the defaults into the present state when it is combined over them.
// Changed keys are written in full and missing ones as clear commands. With the defaults A=1 and
// B=2 and the present values A=1 and B=3, just B=3 appears under the section's header.
FString FConfigFile::GetUserLayerText() const
{
	FString Out;
	const auto AppendSection = [&Out](const FString& SectionName, const FString& Body)
	{
		if (!Body.IsEmpty())
		{
			Out += TEXT("[") + SectionName + TEXT("]\n") + Body + TEXT("\n");
		}
	};
	// Sections that the defaults also have keep their place unless one was
	// removed, so the default of each is looked for at its own index first.
	TArray<bool> HasCounterpart;
	HasCounterpart.Init(false, DefaultSections.Entries.Num());
	for (int32 Index = 0; Index < Sections.Entries.Num(); ++Index)
	{
		const FSectionEntry& Entry = Sections.Entries[Index];
		int32 BaseIndex = Index < DefaultSections.Entries.Num() && DefaultSections.Entries[Index].Key == Entry.Key
							  ? Index
							  : INDEX_NONE;
		if (BaseIndex == INDEX_NONE)
		{
			const int32* const Found = DefaultSections.IndexOfName.Find(Entry.Key);
			BaseIndex = Found != nullptr ? *Found : INDEX_NONE;
		}
		const FConfigSection* const Base = BaseIndex != INDEX_NONE ? &DefaultSections.Entries[BaseIndex].Value : nullptr;
		if (BaseIndex != INDEX_NONE)
		{
			// Default sections left unmarked are gone from the present state and are dealt with by
			// the last loop.
			HasCounterpart[BaseIndex] = true;
		}
		FString Body;
		TArray<FConfigValue> Current;
		TArray<FConfigValue> Default;
		for (const FName& Key : Entry.Value.GetKeys())
		{
			Entry.Value.MultiFind(Key, Current);
			Default.Empty();
			if (Base != nullptr)
			{
				Base->MultiFind(Key, Default);
			}
			// A key that the defaults lack is compared with an empty list, so it differs and is
			// written.
			if (!SameValuesExactly(Current, Default))
			{
				AppendKeyLines(Body, Entry.Key, Key.ToString(), Current);
			}
		}
		if (Base != nullptr)
		{
			for (const FName& Key : Base->GetKeys())
			{
				// A removed default key has to be cleared explicitly; leaving it out would bring
				// the default back at the next load.
				if (!Entry.Value.Contains(Key) && CanReadBackKey(Key.ToString()))
				{
					Body += TEXT("!") + Key.ToString() + TEXT("=ClearArray\n");
				}
			}
		}
		AppendSection(Entry.Key, Body);
	}
	for (int32 Index = 0; Index < DefaultSections.Entries.Num(); ++Index)
	{
		const FSectionEntry& Entry = DefaultSections.Entries[Index];
		// There is no command that removes a whole section, so each of its default keys is
		// cleared. After a reload the section exists again but is empty.
		if (!HasCounterpart[Index])
		{
			FString Body;
			for (const FName& Key : Entry.Value.GetKeys())
			{
				if (CanReadBackKey(Key.ToString()))
				{
					Body += TEXT("!") + Key.ToString() + TEXT("=ClearArray\n");
				}
			}
			AppendSection(Entry.Key, Body);
		}
	}
	return Out;
}

bool FConfigFile::Write(const FString& Filename) const
{
	const std::filesystem::path Path = ToPath(Filename);
	std::error_code Error;
	if (Path.has_parent_path())
	{
		// A failure here is not handled at once; it shows when the temporary file cannot be opened
		// and the write below fails.
		std::filesystem::create_directories(Path.parent_path(), Error);
	}
	// Written beside the target and renamed over it, so a failed write never
	// leaves a half-written user layer.
	std::filesystem::path TempPath = Path;
	TempPath += ".tmp";
	const FString Text = GetUserLayerText();
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	{
		std::ofstream Stream(TempPath, std::ios::binary | std::ios::trunc);
		Stream.write(Utf8.Get(), std::streamsize(Utf8.Length()));
		if (!Stream.good())
		{
			UE_LOG(LogConfig, Warning, TEXT("Could not write the config file %s."), *Filename);
			Stream.close();
			std::filesystem::remove(TempPath, Error);
			return false;
		}
	}
	// The temporary file lies in the same folder as the target, so the rename does not have to
	// cross file systems.
	std::filesystem::rename(TempPath, Path, Error);
	if (Error)
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not replace the config file %s."), *Filename);
		std::filesystem::remove(TempPath, Error);
		return false;
	}
	return true;
}

FConfigCacheIni::~FConfigCacheIni()
{
	for (const FFileEntry& Entry : Files)
	{
		delete Entry.File;
	}
}

void FConfigCacheIni::InitializeConfigSystem(const FString& ProjectDir, const FString& ProjectSavedDir)
{
	// Frees an earlier cache first; changes in it that were not flushed are lost.
	ShutdownConfigSystem();
	GConfig = new FConfigCacheIni();
	const FString DefaultConfigDir = ProjectDir / TEXT("Config");
	const FString SavedConfigDir = ProjectSavedDir / TEXT("Config");
	GEngineIni = GConfig->LoadLayeredFile(TEXT("Engine"), DefaultConfigDir, SavedConfigDir);
	GGameIni = GConfig->LoadLayeredFile(TEXT("Game"), DefaultConfigDir, SavedConfigDir);
	GInputIni = GConfig->LoadLayeredFile(TEXT("Input"), DefaultConfigDir, SavedConfigDir);
	GGameUserSettingsIni = GConfig->LoadLayeredFile(TEXT("GameUserSettings"), DefaultConfigDir, SavedConfigDir);
}

void FConfigCacheIni::ShutdownConfigSystem()
{
	// Deleting the cache writes nothing, so Flush must have run before if changes are to be kept.
	delete GConfig;
	GConfig = nullptr;
	GEngineIni.Empty();
	GGameIni.Empty();
	GInputIni.Empty();
	GGameUserSettingsIni.Empty();
}

FString FConfigCacheIni::LoadLayeredFile(const TCHAR* BaseName, const FString& DefaultConfigDir,
										 const FString& SavedConfigDir)
{
	// The path of the saved file serves both as the cache key and as the place Flush writes to.
	// For the base name Game, DefaultGame.ini is combined first and Game.ini from the saved folder
	// second; a missing file adds nothing.
	const FString Key = SavedConfigDir / (FString(BaseName) + TEXT(".ini"));
	FConfigFile* File = new FConfigFile();
	File->Name = BaseName;
	File->Combine(DefaultConfigDir / (FString(TEXT("Default")) + BaseName + TEXT(".ini")));
	File->MarkAsDefaultLayer();
	File->Combine(Key);
	File->Dirty = false;
	for (FFileEntry& Entry : Files)
	{
		if (Entry.Key == Key)
		{
			// Loading the same file again frees the old object, so pointers from an earlier Find
			// must not be used afterwards.
			delete Entry.File;
			Entry.File = File;
			return Key;
		}
	}
	Files.Add(FFileEntry{Key, File});
	return Key;
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename, bool bCreateIfNotFound)
{
	// Holds even when creation is asked for, so setters that are given an empty name do nothing.
	if (Filename.IsEmpty())
	{
		return nullptr;
	}
	for (const FFileEntry& Entry : Files)
	{
		if (Entry.Key == Filename)
		{
			return Entry.File;
		}
	}
	// The second pass accepts a short name such as Engine. It runs after all keys were compared,
	// so an exact key wins over another file's short name.
	for (const FFileEntry& Entry : Files)
	{
		if (Entry.File->Name == Filename)
		{
			return Entry.File;
		}
	}
	if (!bCreateIfNotFound)
	{
		return nullptr;
	}
	// Nothing is read from disk here. The file starts without a default layer, so whatever is set
	// in it counts as changed and is written to Filename.
	FConfigFile* File = new FConfigFile();
	File->Name = ShortNameOf(Filename);
	Files.Add(FFileEntry{Filename, File});
	return File;
}

TArray<FString> FConfigCacheIni::GetFilenames() const
{
	TArray<FString> Names;
	for (const FFileEntry& Entry : Files)
	{
		Names.Add(Entry.Key);
	}
	return Names;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File != nullptr && File->GetString(Section, Key, Value);
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	// Returns true once the key exists, whatever its text is; false means that the key was not
	// found and Value is unchanged.
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = UE::Core::Private::ParseBoolText(*Text);
	return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values,
								const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	if (File == nullptr)
	{
		// Emptied here as well, so that a missing file and a missing key look alike to the caller.
		Values.Empty();
		return 0;
	}
	return File->GetArray(Section, Key, Values);
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	Result.Empty();
	const FConfigFile* File = Find(Filename);
	const FConfigSection* Found = File != nullptr ? File->Find(Section) : nullptr;
	if (Found == nullptr)
	{
		return false;
	}
	for (const FConfigSection::FEntry& Entry : *Found)
	{
		// Values appear decoded, without the quotes and escapes that writing may add.
		Result.Add(Entry.Key.ToString() + TEXT("=") + Entry.Value.GetValue());
	}
	return true;
}

const FConfigSection* FConfigCacheIni::GetSection(const TCHAR* Section, bool bForce, const FString& Filename)
{
	FConfigFile* File = Find(Filename, bForce);
	if (File == nullptr)
	{
		return nullptr;
	}
	// Forcing creates the section, and above it the file, without marking anything dirty; an empty
	// section would give no text to write anyway.
	return bForce ? &File->FindOrAdd(Section) : File->Find(Section);
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File != nullptr && File->Contains(Section);
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	OutSectionNames.Empty();
	const FConfigFile* File = Find(Filename);
	if (File == nullptr)
	{
		return false;
	}
	OutSectionNames = File->GetSectionNames();
	return true;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	if (FConfigFile* File = Find(Filename, true))
	{
		File->SetString(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	// Numbers go through SetString as text, so the test for an unchanged value covers them too.
	SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *UE::Core::Private::FloatToText(Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values,
							   const FString& Filename)
{
	if (FConfigFile* File = Find(Filename, true))
	{
		File->SetArray(Section, Key, Values);
	}
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	return File != nullptr && File->RemoveKey(Section, Key);
}

void FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	if (File != nullptr && File->RemoveSection(Section))
	{
		// RemoveSection does not set the flag itself, unlike RemoveKey.
		File->Dirty = true;
	}
}

void FConfigCacheIni::FlushEntry(const FFileEntry& Entry)
{
	// A failed write leaves Dirty set, so a later flush tries again. A file with NoSave is not
	// written and keeps its flag.
	if (Entry.File->Dirty && !Entry.File->NoSave && Entry.File->Write(Entry.Key))
	{
		Entry.File->Dirty = false;
	}
}

void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	// Find also accepts a short name, so the loop below compares file pointers and not keys.
	const FConfigFile* Only = Filename.IsEmpty() ? nullptr : Find(Filename);
	// An unknown name has to stop here, because a null Only stands for all files in the loop.
	if (!Filename.IsEmpty() && Only == nullptr)
	{
		return;
	}
	// Runs backwards so that removing an entry does not shift those still to be visited.
	for (int32 Index = Files.Num() - 1; Index >= 0; --Index)
	{
		const FFileEntry Entry = Files[Index];
		if (Only != nullptr && Entry.File != Only)
		{
			continue;
		}
		FlushEntry(Entry);
		if (bRemoveFromCache)
		{
			delete Entry.File;
			Files.RemoveAt(Index);
		}
	}
}

void ApplyCVarSettingsFromIni(const TCHAR* InSectionName, const TCHAR* InIniFilename, uint32 SetBy, bool bAllowCheating)
{
	if (GConfig == nullptr)
	{
		return;
	}
	const FConfigFile* File = GConfig->Find(InIniFilename);
	const FConfigSection* Section = File != nullptr ? File->Find(InSectionName) : nullptr;
	if (Section == nullptr)
	{
		return;
	}
	// Masked so that other bits in SetBy cannot slip in as variable flags.
	const EConsoleVariableFlags Priority = EConsoleVariableFlags(SetBy & ECVF_SetByMask);
	// A key with several values is applied once for each, in file order.
	for (const FConfigSection::FEntry& Entry : *Section)
	{
		const FString Name = Entry.Key.ToString();
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Name))
		{
			Variable->Set(*Entry.Value.GetValue(), Priority);
		}
		else
		{
			// No variable has this name yet, so one is registered to hold the value, flagged as
			// unregistered and as created from an ini file.
			IConsoleManager::Get().RegisterConsoleVariable(*Name, Entry.Value.GetValue(), TEXT(""),
														   ECVF_Unregistered | ECVF_CreatedFromIni | Priority);
		}
		UE_LOG(LogConfig, Verbose, TEXT("Set console variable %s from [%s]."), *Name, InSectionName);
	}
}
