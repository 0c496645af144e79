#include "UObject/NameTypes.h"

#include "UObject/NameTypesTestHooks.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
using FView = std::u16string_view;

/** Names built from text on this thread (see FNameTestHooks). */
thread_local uint64 GTextLookupsOnThisThread = 0;

constexpr uint64 LaneHighBits = 0x8000800080008000ull;

/** Lower-cases the ASCII letters among four UTF-16 units, as FChar::ToLower does each one. */
uint64 FoldFourUnits(uint64 Units)
{
	// Per 16-bit lane: the low 15 bits plus a bias that reaches the lane's
	// top bit exactly when they are at least 'A' (or past 'Z'); no lane can
	// carry into the next. A lane with its own top bit set is not ASCII.
	const uint64 Low = Units & ~LaneHighBits;
	const uint64 AtLeastA = Low + 0x7FBF7FBF7FBF7FBFull;
	const uint64 PastZ = Low + 0x7FA57FA57FA57FA5ull;
	const uint64 Upper = AtLeastA & ~PastZ & ~Units & LaneHighBits;
	return Units + (Upper >> 10);
}

/** The last Count (1 to 3) units at Text, as the low lanes of a word. */
uint64 LoadTailUnits(const TCHAR* Text, int32 Count)
{
	uint64 Word = uint64(uint16(Text[0]));
	if (Count > 1)
	{
		Word |= uint64(uint16(Text[1])) << 16;
	}
	if (Count > 2)
	{
		Word |= uint64(uint16(Text[2])) << 32;
	}
	return Word;
}

/** Units Offset to Offset + 3 of Text (past Length: zero), as one word. */
uint64 LoadFourUnits(const TCHAR* Text, int32 Offset, int32 Length)
{
	if (Offset + 4 <= Length)
	{
		uint64 Word;
		std::memcpy(&Word, Text + Offset, sizeof(Word));
		return Word;
	}
	return LoadTailUnits(Text + Offset, Length - Offset);
}

/**
 * A 64-bit hash of Text with ASCII case folded: eight units a step, in two
 * independent multiply chains, so a name of a few words costs a few steps.
 */
uint64 HashIgnoringCase(const TCHAR* Text, int32 Length)
{
	constexpr uint64 MultiplierA = 0x9E3779B97F4A7C15ull;
	constexpr uint64 MultiplierB = 0xC2B2AE3D27D4EB4Full;
	uint64 HashA = uint64(Length) * MultiplierA;
	uint64 HashB = ~uint64(Length);
	int32 Offset = 0;
	for (; Offset + 8 <= Length; Offset += 8)
	{
		HashA = (HashA ^ FoldFourUnits(LoadFourUnits(Text, Offset, Length))) * MultiplierA;
		HashB = (HashB ^ FoldFourUnits(LoadFourUnits(Text, Offset + 4, Length))) * MultiplierB;
		HashA ^= HashA >> 29;
		HashB ^= HashB >> 31;
	}
	if (Offset < Length)
	{
		HashA = (HashA ^ FoldFourUnits(LoadFourUnits(Text, Offset, Length))) * MultiplierA;
		if (Offset + 4 < Length)
		{
			HashB = (HashB ^ FoldFourUnits(LoadFourUnits(Text, Offset + 4, Length))) * MultiplierB;
		}
	}
	uint64 Hash = (HashA ^ (HashB >> 17) ^ (HashB << 47)) * 0xBF58476D1CE4E5B9ull;
	return Hash ^ (Hash >> 32);
}

/** Most lookups spell a name as it was first added, so units are compared as they are before they are folded. */
bool EqualIgnoringCase(const TCHAR* A, const TCHAR* B, int32 Length)
{
	for (int32 Offset = 0; Offset < Length; Offset += 4)
	{
		const uint64 WordA = LoadFourUnits(A, Offset, Length);
		const uint64 WordB = LoadFourUnits(B, Offset, Length);
		if (WordA != WordB && FoldFourUnits(WordA) != FoldFourUnits(WordB))
		{
			return false;
		}
	}
	return true;
}

/**
 * The length of a zero-terminated text, eight units at a time. The loads
 * are aligned to 16 bytes, so they never cross into a page the text does
 * not reach, though they may read a few bytes on either side of it: the
 * address checker is told to leave them alone.
 */
#if defined(__SSE2__)
/** Bit 2k (and 2k + 1) set when unit k of the aligned block of eight at Block is zero. */
[[gnu::no_sanitize_address]] uint32 ZeroUnitsOfBlock(const TCHAR* Block)
{
	const __m128i Units = _mm_load_si128(reinterpret_cast<const __m128i*>(Block));
	return uint32(_mm_movemask_epi8(_mm_cmpeq_epi16(Units, _mm_setzero_si128())));
}

int32 TextLength(const TCHAR* Text)
{
	const UPTRINT Address = reinterpret_cast<UPTRINT>(Text);
	if (Address % sizeof(TCHAR) != 0)
	{
		return FCString::Strlen(Text);
	}
	const TCHAR* Block = reinterpret_cast<const TCHAR*>(Address & ~UPTRINT(15));
	// Units of the first block before the text are masked out.
	uint32 Mask = ZeroUnitsOfBlock(Block) & (~0u << (Address & 15));
	while (Mask == 0)
	{
		Block += 8;
		Mask = ZeroUnitsOfBlock(Block);
	}
	return int32(Block - Text) + int32(std::countr_zero(Mask) / 2);
}
#else
int32 TextLength(const TCHAR* Text)
{
	return FCString::Strlen(Text);
}
#endif

/** One base string: written once, before anything can reach it, and never changed. */
struct FNameEntry
{
	uint64 Hash;
	uint32 Index;
	int32 Length;
	/** Length units and a terminating zero. */
	TCHAR Chars[1];

	FView View() const { return FView(Chars, SIZE_T(Length)); }
};

/**
 * The process-wide table. Reading never locks: entries are found by index
 * through chunks that never move, and by text through an open-addressed
 * table of tagged entry pointers whose slots are filled once; a larger table
 * replaces a full one and the old one stays readable. Adding a name takes
 * the one lock, checks again and appends, so entry numbers follow the order
 * in which base strings first appeared. Nothing is ever freed.
 */
class FNameTable
{
public:
	static FNameTable& Get()
	{
		// Leaked on purpose: names may be used by static destructors of other
		// translation units after this one's statics are gone.
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	/** Index of Text, added when missing and bAdd is set; INDEX_NONE when absent. */
	int32 FindOrAdd(const TCHAR* Text, int32 Length, bool bAdd)
	{
		const uint64 Hash = HashIgnoringCase(Text, Length);
		const int32 Found = Find(*Probes.load(std::memory_order_acquire), Text, Length, Hash);
		if (Found != INDEX_NONE || !bAdd)
		{
			return Found;
		}
		return Add(Text, Length, Hash);
	}

	/** The entry of Index, or null for an index no name has. */
	const FNameEntry* EntryAt(uint32 Index) const
	{
		if (Index >= NumEntries.load(std::memory_order_acquire))
		{
			return nullptr;
		}
		return Chunks[Index >> ChunkBits].load(std::memory_order_acquire)[Index & ChunkMask];
	}

	FView ViewOf(uint32 Index) const
	{
		const FNameEntry* const Entry = EntryAt(Index);
		return Entry != nullptr ? Entry->View() : FView(u"None");
	}

private:
	static constexpr uint32 ChunkBits = 16;
	static constexpr uint32 ChunkMask = (1u << ChunkBits) - 1;
	static constexpr uint32 MaxChunks = 4096;
	static constexpr uint64 PointerMask = (uint64(1) << 48) - 1;
	static constexpr int32 FirstCapacity = 4096;
	static constexpr SIZE_T BlockBytes = 64 * 1024;

	/** Slots hold an entry's address with the top 16 bits of its hash above it; zero is empty. */
	struct FProbeTable
	{
		explicit FProbeTable(uint32 Capacity) : Slots(new std::atomic<uint64>[Capacity]), Mask(Capacity - 1)
		{
			for (uint32 Index = 0; Index < Capacity; ++Index)
			{
				Slots[Index].store(0, std::memory_order_relaxed);
			}
		}

		std::unique_ptr<std::atomic<uint64>[]> Slots;
		uint32 Mask;
	};

	static uint64 TagOf(uint64 Hash) { return Hash & ~PointerMask; }

	FNameTable()
	{
		ProbeTables.push_back(std::make_unique<FProbeTable>(FirstCapacity));
		Probes.store(ProbeTables.back().get(), std::memory_order_release);
		Add(u"None", 4, HashIgnoringCase(u"None", 4));
	}

	static int32 Find(const FProbeTable& Table, const TCHAR* Text, int32 Length, uint64 Hash)
	{
		const uint64 Tag = TagOf(Hash);
		for (uint32 Position = uint32(Hash) & Table.Mask;; Position = (Position + 1) & Table.Mask)
		{
			const uint64 Slot = Table.Slots[Position].load(std::memory_order_acquire);
			if (Slot == 0)
			{
				return INDEX_NONE;
			}
			if (TagOf(Slot) == Tag)
			{
				const FNameEntry* const Entry = reinterpret_cast<const FNameEntry*>(Slot & PointerMask);
				if (Entry->Hash == Hash && Entry->Length == Length && EqualIgnoringCase(Entry->Chars, Text, Length))
				{
					return int32(Entry->Index);
				}
			}
		}
	}

	int32 Add(const TCHAR* Text, int32 Length, uint64 Hash)
	{
		std::lock_guard Lock(AddMutex);
		// Another thread may have added it, or grown the table, since the lock-free look.
		FProbeTable* Table = Probes.load(std::memory_order_relaxed);
		const int32 Existing = Find(*Table, Text, Length, Hash);
		if (Existing != INDEX_NONE)
		{
			return Existing;
		}
		const uint32 Index = NumEntries.load(std::memory_order_relaxed);
		checkf((Index >> ChunkBits) < MaxChunks, "The name table is full.");
		FNameEntry* const Entry = AllocateEntry(Length);
		Entry->Hash = Hash;
		Entry->Index = Index;
		Entry->Length = Length;
		std::memcpy(Entry->Chars, Text, SIZE_T(Length) * sizeof(TCHAR));
		Entry->Chars[Length] = 0;
		std::atomic<FNameEntry**>& Chunk = Chunks[Index >> ChunkBits];
		if (Chunk.load(std::memory_order_relaxed) == nullptr)
		{
			ChunkStorage.push_back(std::make_unique<FNameEntry*[]>(SIZE_T(ChunkMask) + 1));
			Chunk.store(ChunkStorage.back().get(), std::memory_order_release);
		}
		Chunk.load(std::memory_order_relaxed)[Index & ChunkMask] = Entry;
		NumEntries.store(Index + 1, std::memory_order_release);
		if (SIZE_T(Index + 1) * 2 > SIZE_T(Table->Mask) + 1)
		{
			Table = Grow(*Table);
		}
		Insert(*Table, Entry);
		return int32(Index);
	}

	static void Insert(FProbeTable& Table, const FNameEntry* Entry)
	{
		const uint64 Address = reinterpret_cast<uint64>(Entry);
		checkf((Address & ~PointerMask) == 0, "A name entry lies above the 48-bit address range.");
		uint32 Position = uint32(Entry->Hash) & Table.Mask;
		while (Table.Slots[Position].load(std::memory_order_relaxed) != 0)
		{
			Position = (Position + 1) & Table.Mask;
		}
		Table.Slots[Position].store(TagOf(Entry->Hash) | Address, std::memory_order_release);
	}

	/** A table twice the size with every entry so far; readers of the old one still finish there. */
	FProbeTable* Grow(const FProbeTable& Old)
	{
		auto Larger = std::make_unique<FProbeTable>((Old.Mask + 1) * 2);
		for (uint32 Position = 0; Position <= Old.Mask; ++Position)
		{
			if (const uint64 Slot = Old.Slots[Position].load(std::memory_order_relaxed))
			{
				Insert(*Larger, reinterpret_cast<const FNameEntry*>(Slot & PointerMask));
			}
		}
		ProbeTables.push_back(std::move(Larger));
		Probes.store(ProbeTables.back().get(), std::memory_order_release);
		return ProbeTables.back().get();
	}

	FNameEntry* AllocateEntry(int32 Length)
	{
		const SIZE_T Bytes = (offsetof(FNameEntry, Chars) + SIZE_T(Length + 1) * sizeof(TCHAR) + 7) & ~SIZE_T(7);
		if (Bytes > BlockBytes / 4)
		{
			Blocks.push_back(std::make_unique<uint64[]>(Bytes / 8));
			return reinterpret_cast<FNameEntry*>(Blocks.back().get());
		}
		if (BlockUsed + Bytes > BlockBytes || Blocks.empty())
		{
			Blocks.push_back(std::make_unique<uint64[]>(BlockBytes / 8));
			CurrentBlock = reinterpret_cast<uint8*>(Blocks.back().get());
			BlockUsed = 0;
		}
		FNameEntry* const Entry = reinterpret_cast<FNameEntry*>(CurrentBlock + BlockUsed);
		BlockUsed += Bytes;
		return Entry;
	}

	std::atomic<FProbeTable*> Probes{nullptr};
	std::atomic<uint32> NumEntries{0};
	std::atomic<FNameEntry**> Chunks[MaxChunks] = {};

	// Written only under AddMutex.
	std::mutex AddMutex;
	std::vector<std::unique_ptr<FProbeTable>> ProbeTables;
	std::vector<std::unique_ptr<FNameEntry*[]>> ChunkStorage;
	std::vector<std::unique_ptr<uint64[]>> Blocks;
	uint8* CurrentBlock = nullptr;
	SIZE_T BlockUsed = 0;
};

// Length of the base when Name ends in a "_N" number suffix, with the internal
// number in OutNumber; otherwise Length and no number.
int32 SplitNumber(const TCHAR* Name, int32 Length, int32& OutNumber)
{
	OutNumber = NAME_NO_NUMBER_INTERNAL;
	int32 Digits = 0;
	while (Digits < Length && FChar::IsDigit(Name[Length - 1 - Digits]))
	{
		++Digits;
	}
	const int32 BaseLength = Length - Digits - 1;
	// Ten digits is the most a value below MAX_int32 can have.
	if (Digits == 0 || Digits > 10 || BaseLength < 1 || Name[BaseLength] != u'_')
	{
		return Length;
	}
	if (Digits > 1 && Name[BaseLength + 1] == u'0')
	{
		return Length;
	}
	int64 Value = 0;
	for (int32 Index = BaseLength + 1; Index < Length; ++Index)
	{
		Value = Value * 10 + FChar::ConvertCharDigitToInt(Name[Index]);
	}
	// The internal number is Value + 1, which has to fit in an int32.
	if (Value >= int64(INT32_MAX))
	{
		return Length;
	}
	OutNumber = NAME_EXTERNAL_TO_INTERNAL(int32(Value));
	return BaseLength;
}
} // namespace

FName::FName(const TCHAR* Name, EFindName FindType)
{
	if (Name != nullptr)
	{
		Init(Name, TextLength(Name), FindType);
	}
}

FName::FName(const FString& Name, EFindName FindType)
{
	// A name ends at the first NUL, as it would through a C string.
	Init(*Name, TextLength(*Name), FindType);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	if (Name == nullptr)
	{
		return;
	}
	// Widened unit by unit, on the stack unless the name is long.
	const int32 Length = int32(std::strlen(Name));
	// Cleared so that GCC, which cannot follow the loop below, sees no unset unit passed on.
	TCHAR Local[128]{};
	std::unique_ptr<TCHAR[]> Heap;
	TCHAR* const Wide = Length < int32(std::size(Local)) ? Local : (Heap = std::make_unique<TCHAR[]>(Length)).get();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		Wide[Index] = TCHAR(static_cast<unsigned char>(Name[Index]));
	}
	Init(Wide, Length, FindType);
}

FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	const int32 Length = Name != nullptr ? TextLength(Name) : 0;
	if (Length == 0)
	{
		Number = InNumber;
		return;
	}
	++GTextLookupsOnThisThread;
	const int32 EntryIndex = FNameTable::Get().FindOrAdd(Name, Length, FindType == FNAME_Add);
	if (EntryIndex != INDEX_NONE)
	{
		ComparisonIndex = FNameEntryId::FromUnstableInt(uint32(EntryIndex));
		Number = InNumber;
	}
}

void FName::Init(const TCHAR* Name, int32 Length, EFindName FindType)
{
	if (Length <= 0)
	{
		return;
	}
	++GTextLookupsOnThisThread;
	int32 InternalNumber = NAME_NO_NUMBER_INTERNAL;
	const int32 BaseLength = SplitNumber(Name, Length, InternalNumber);
	const int32 EntryIndex = FNameTable::Get().FindOrAdd(Name, BaseLength, FindType == FNAME_Add);
	if (EntryIndex != INDEX_NONE)
	{
		ComparisonIndex = FNameEntryId::FromUnstableInt(uint32(EntryIndex));
		Number = InternalNumber;
	}
}

FString FName::GetPlainNameString() const
{
	const FView View = FNameTable::Get().ViewOf(ComparisonIndex.ToUnstableInt());
	return FString(int32(View.size()), View.data());
}

FString FName::ToString() const
{
	FString Result;
	AppendString(Result);
	return Result;
}

void FName::AppendString(FString& Out) const
{
	const FView View = FNameTable::Get().ViewOf(ComparisonIndex.ToUnstableInt());
	Out.AppendChars(View.data(), int32(View.size()));
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		// Digits written by hand: formatting would build a temporary string.
		TCHAR Digits[12];
		int32 Count = 0;
		uint32 Value = uint32(NAME_INTERNAL_TO_EXTERNAL(Number));
		do
		{
			Digits[Count++] = TCHAR(u'0' + Value % 10);
			Value /= 10;
		} while (Value != 0);
		Out.AppendChar(u'_');
		while (Count > 0)
		{
			Out.AppendChar(Digits[--Count]);
		}
	}
}

bool FName::operator==(const TCHAR* Other) const
{
	return ToString().Compare(Other, ESearchCase::IgnoreCase) == 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const FView Mine = FNameTable::Get().ViewOf(ComparisonIndex.ToUnstableInt());
		const FView Theirs = FNameTable::Get().ViewOf(Other.ComparisonIndex.ToUnstableInt());
		const SIZE_T Common = std::min(Mine.size(), Theirs.size());
		for (SIZE_T Index = 0; Index < Common; ++Index)
		{
			const TCHAR A = FChar::ToLower(Mine[Index]);
			const TCHAR B = FChar::ToLower(Theirs[Index]);
			if (A != B)
			{
				return int32(A) - int32(B);
			}
		}
		if (Mine.size() != Theirs.size())
		{
			return Mine.size() < Theirs.size() ? -1 : 1;
		}
	}
	return Number < Other.Number ? -1 : Number > Other.Number ? 1 : 0;
}

uint64 FNameTestHooks::GetTextLookupsOnThisThread()
{
	return GTextLookupsOnThisThread;
}
