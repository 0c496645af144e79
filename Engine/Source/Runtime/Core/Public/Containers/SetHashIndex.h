// The hash index behind TSet and TMap: an open-addressed table of (hash, slot
// number) entries with linear probing, kept at most half full so a miss
// usually ends in the cache line where it starts. An entry's position comes
// from a multiplicative mix of all the hash's bits (the hash itself is
// unchanged), so keys that differ only in high bits, such as aligned
// addresses or multiples of a power of two, spread out. Beside the entries a
// byte per position holds a tag of the hash there (zero when empty), eight
// times denser than the entries: a probe tests sixteen tags at once and reads
// an entry only where its tag matches, so a miss in a large table reads a
// line of tags, not of entries. Both tables come from FMemory::MallocLarge,
// as lookups read them at random. Removal shifts the
// following entries back instead of leaving tombstones, so probe runs never
// grow with churn. The index knows nothing of the elements: a lookup asks the
// caller whether the slot of an entry whose hash matches holds the key.
#pragma once

#include "Containers/LargeTableAllocator.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <bit>
#include <emmintrin.h>
#include <vector>

namespace UE::Core::Private
{
class FSetHashIndex
{
public:
	/** Whether adding one more entry to NumEntries calls for a larger table. */
	[[nodiscard]] bool NeedsToGrowFor(int32 NumEntries) const { return SIZE_T(NumEntries) * 2 > Entries.size(); }

	/** Whether the table already has room for NumEntries. */
	[[nodiscard]] bool HasRoomFor(int32 NumEntries) const { return CapacityFor(NumEntries) <= Entries.size(); }

	/** The slot of the first entry with Hash whose slot MatchesSlot(Slot) accepts, or INDEX_NONE. */
	template <typename MatchesSlotType>
	[[nodiscard]] int32 Find(uint32 Hash, const MatchesSlotType& MatchesSlot) const
	{
		SIZE_T Vacancy = 0;
		return Entries.empty() ? INDEX_NONE : Probe<false>(Hash, MatchesSlot, Vacancy);
	}

	/**
	 * Like Find, in a table that is not empty; when nothing matches,
	 * OutVacancy is where InsertAt can put an entry with Hash.
	 */
	template <typename MatchesSlotType>
	[[nodiscard]] int32 Find(uint32 Hash, const MatchesSlotType& MatchesSlot, SIZE_T& OutVacancy) const
	{
		return Probe<true>(Hash, MatchesSlot, OutVacancy);
	}

	/** Where InsertAt can put an entry with Hash, in a table with room for it. */
	[[nodiscard]] SIZE_T VacancyFor(uint32 Hash) const
	{
		SIZE_T Position = HomeOf(MixOf(Hash));
		while (Entries[Position].Slot != INDEX_NONE)
		{
			Position = (Position + 1) & Mask;
		}
		return Position;
	}

	/** Fills a vacancy found since the table last changed. */
	void InsertAt(SIZE_T Vacancy, uint32 Hash, int32 Slot)
	{
		Entries[Vacancy] = FEntry{Hash, Slot};
		SetTag(Vacancy, TagOf(MixOf(Hash)));
	}

	/** Calls Visitor(Slot) for every entry with Hash, in probe order. */
	template <typename VisitorType>
	void ForEachWithHash(uint32 Hash, const VisitorType& Visitor) const
	{
		if (Entries.empty())
		{
			return;
		}
		for (SIZE_T Position = HomeOf(MixOf(Hash)); Entries[Position].Slot != INDEX_NONE;
			 Position = (Position + 1) & Mask)
		{
			if (Entries[Position].Hash == Hash)
			{
				Visitor(Entries[Position].Slot);
			}
		}
	}

	/** Removes the entry of Slot, which was inserted with Hash (probably: see below). */
	void Remove(uint32 Hash, int32 Slot)
	{
		SIZE_T Hole = HomeOf(MixOf(Hash));
		while (Entries[Hole].Slot != Slot)
		{
			if (Entries[Hole].Slot == INDEX_NONE)
			{
				// The key was changed in place after it was added, so its entry
				// is not where its hash leads; look everywhere.
				Hole = std::find_if(Entries.begin(), Entries.end(),
									[Slot](const FEntry& Entry) { return Entry.Slot == Slot; }) -
					   Entries.begin();
				break;
			}
			Hole = (Hole + 1) & Mask;
		}
		// Pull back each later entry of the run that may live in the hole
		// (its home is not between the hole and itself), so no lookup that
		// passes the hole stops early.
		for (SIZE_T Next = (Hole + 1) & Mask; Entries[Next].Slot != INDEX_NONE; Next = (Next + 1) & Mask)
		{
			const SIZE_T Home = HomeOf(MixOf(Entries[Next].Hash));
			if (((Next - Home) & Mask) >= ((Next - Hole) & Mask))
			{
				Entries[Hole] = Entries[Next];
				SetTag(Hole, Tags[Next]);
				Hole = Next;
			}
		}
		Entries[Hole].Slot = INDEX_NONE;
		SetTag(Hole, EmptyTag);
	}

	/** Gives every entry the slot NewSlotOf(OldSlot); positions do not change. */
	template <typename NewSlotOfType>
	void RenumberSlots(const NewSlotOfType& NewSlotOf)
	{
		for (FEntry& Entry : Entries)
		{
			if (Entry.Slot != INDEX_NONE)
			{
				Entry.Slot = NewSlotOf(Entry.Slot);
			}
		}
	}

	/** Moves the entries into a table sized for NumEntries (at least the current count). */
	void Resize(int32 NumEntries)
	{
		const std::vector<FEntry, TLargeTableAllocator<FEntry>> Old = std::move(Entries);
		Assign(CapacityFor(NumEntries));
		for (const FEntry& Entry : Old)
		{
			if (Entry.Slot != INDEX_NONE)
			{
				InsertAt(VacancyFor(Entry.Hash), Entry.Hash, Entry.Slot);
			}
		}
	}

	/** Forgets every entry, keeping the table. */
	void Clear()
	{
		std::fill(Entries.begin(), Entries.end(), FEntry());
		std::fill(Tags.begin(), Tags.end(), EmptyTag);
	}

	/** Forgets every entry and sizes an empty table for NumEntries (none for zero). */
	void Reset(int32 NumEntries) { Assign(CapacityFor(NumEntries)); }

private:
	struct FEntry
	{
		uint32 Hash = 0;
		int32 Slot = INDEX_NONE;
	};

	static SIZE_T CapacityFor(int32 NumEntries)
	{
		if (NumEntries <= 0)
		{
			return 0;
		}
		return std::max<SIZE_T>(8, std::bit_ceil(SIZE_T(NumEntries) * 2));
	}

	/**
	 * Find, for a lookup or (bInserting) for an insertion, in a table that is
	 * not empty. Most keys sit where their probe starts, so that position is
	 * tested on its own first, from its tag alone. An insertion also stops
	 * there when it is empty: a removal has often just emptied it, and a group
	 * read of tags so soon after that write would wait for the write. A
	 * lookup goes on to the groups instead, whose branches are far easier to
	 * predict than whether one position is empty.
	 */
	template <bool bInserting, typename MatchesSlotType>
	int32 Probe(uint32 Hash, const MatchesSlotType& MatchesSlot, SIZE_T& OutVacancy) const
	{
		const uint64 Mixed = MixOf(Hash);
		const SIZE_T Home = HomeOf(Mixed);
		const uint8 Tag = TagOf(Mixed);
		const uint8 HomeTag = Tags[Home];
		if (HomeTag == Tag)
		{
			const FEntry& Entry = Entries[Home];
			if (Entry.Hash == Hash && MatchesSlot(Entry.Slot))
			{
				return Entry.Slot;
			}
		}
		else if (bInserting && HomeTag == EmptyTag)
		{
			OutVacancy = Home;
			return INDEX_NONE;
		}
		const __m128i Wanted = _mm_set1_epi8(char(Tag));
		for (SIZE_T Position = Home;; Position = (Position + GroupWidth) & Mask)
		{
			const __m128i Group = LoadGroup(Position);
			const uint32 Empties = EmptiesIn(Group);
			// Entries past the first empty position belong to other probe runs.
			const uint32 BeforeEmpty = (Empties & (0u - Empties)) - 1;
			for (uint32 Matches = uint32(_mm_movemask_epi8(_mm_cmpeq_epi8(Group, Wanted))) & BeforeEmpty; Matches != 0;
				 Matches &= Matches - 1)
			{
				const FEntry& Entry = Entries[(Position + std::countr_zero(Matches)) & Mask];
				if (Entry.Hash == Hash && MatchesSlot(Entry.Slot))
				{
					return Entry.Slot;
				}
			}
			if (Empties != 0)
			{
				OutVacancy = (Position + std::countr_zero(Empties)) & Mask;
				return INDEX_NONE;
			}
		}
	}

	static constexpr uint8 EmptyTag = 0;
	/** Tags tested at once; the tag table repeats its start past its end so that any position starts a group. */
	static constexpr SIZE_T GroupWidth = 16;

	/** The hash times 2^64 / phi: its top bits place the entry, the seven below them tag it. */
	static uint64 MixOf(uint32 Hash) { return uint64(Hash) * 0x9E3779B97F4A7C15ull; }

	/** The first position to probe. */
	SIZE_T HomeOf(uint64 Mixed) const { return SIZE_T(Mixed >> Shift); }

	/** Never EmptyTag: the top bit is always set. */
	uint8 TagOf(uint64 Mixed) const { return uint8(0x80 | ((Mixed >> (Shift - 7)) & 0x7F)); }

	/** The tags of positions Position to Position + GroupWidth - 1 (wrapping). */
	__m128i LoadGroup(SIZE_T Position) const
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Tags.data() + Position));
	}

	/** A bit per empty position of Group: only their tags have the top bit clear. */
	static uint32 EmptiesIn(__m128i Group) { return ~uint32(_mm_movemask_epi8(Group)) & 0xFFFF; }

	void SetTag(SIZE_T Position, uint8 Tag)
	{
		Tags[Position] = Tag;
		if (Position < GroupWidth - 1)
		{
			for (SIZE_T Copy = Position + Entries.size(); Copy < Tags.size(); Copy += Entries.size())
			{
				Tags[Copy] = Tag;
			}
		}
	}

	void Assign(SIZE_T Capacity)
	{
		Entries.assign(Capacity, FEntry());
		Tags.assign(Capacity > 0 ? Capacity + GroupWidth - 1 : 0, EmptyTag);
		Mask = Capacity > 0 ? Capacity - 1 : 0;
		Shift = Capacity > 1 ? 64 - std::countr_zero(Capacity) : 63;
	}

	/** Zero or a power of two of them, never more than half in use. */
	std::vector<FEntry, TLargeTableAllocator<FEntry>> Entries;
	/** Tags[I] is the tag of the entry in position I % capacity, or EmptyTag. */
	std::vector<uint8, TLargeTableAllocator<uint8>> Tags;
	SIZE_T Mask = 0;
	/** 64 minus log2 of the capacity. */
	int32 Shift = 63;
};
} // namespace UE::Core::Private
