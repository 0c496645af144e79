// The hash index behind TSet and TMap: an open-addressed table of (hash, slot
// number) entries with linear probing, kept at most half full so a miss
// usually ends in the cache line where it starts. An entry's position comes
// from a multiplicative mix of all the hash's bits (the hash itself is
// unchanged), so keys that differ only in high bits, such as aligned
// addresses or multiples of a power of two, spread out. Removal shifts the
// following entries back instead of leaving tombstones, so probe runs never
// grow with churn. The index knows nothing of the elements: a lookup asks the
// caller whether the slot of an entry whose hash matches holds the key.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <bit>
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
		return Entries.empty() ? INDEX_NONE : Find(Hash, MatchesSlot, Vacancy);
	}

	/**
	 * Like Find, in a table that is not empty; when nothing matches,
	 * OutVacancy is where InsertAt can put an entry with Hash.
	 */
	template <typename MatchesSlotType>
	[[nodiscard]] int32 Find(uint32 Hash, const MatchesSlotType& MatchesSlot, SIZE_T& OutVacancy) const
	{
		for (SIZE_T Position = HomeOf(Hash);; Position = (Position + 1) & Mask)
		{
			const FEntry& Entry = Entries[Position];
			if (Entry.Slot == INDEX_NONE)
			{
				OutVacancy = Position;
				return INDEX_NONE;
			}
			if (Entry.Hash == Hash && MatchesSlot(Entry.Slot))
			{
				return Entry.Slot;
			}
		}
	}

	/** Where InsertAt can put an entry with Hash, in a table with room for it. */
	[[nodiscard]] SIZE_T VacancyFor(uint32 Hash) const
	{
		SIZE_T Position = HomeOf(Hash);
		while (Entries[Position].Slot != INDEX_NONE)
		{
			Position = (Position + 1) & Mask;
		}
		return Position;
	}

	/** Fills a vacancy found since the table last changed. */
	void InsertAt(SIZE_T Vacancy, uint32 Hash, int32 Slot) { Entries[Vacancy] = FEntry{Hash, Slot}; }

	/** Calls Visitor(Slot) for every entry with Hash, in probe order. */
	template <typename VisitorType>
	void ForEachWithHash(uint32 Hash, const VisitorType& Visitor) const
	{
		if (Entries.empty())
		{
			return;
		}
		for (SIZE_T Position = HomeOf(Hash); Entries[Position].Slot != INDEX_NONE; Position = (Position + 1) & Mask)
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
		SIZE_T Hole = HomeOf(Hash);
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
			const SIZE_T Home = HomeOf(Entries[Next].Hash);
			if (((Next - Home) & Mask) >= ((Next - Hole) & Mask))
			{
				Entries[Hole] = Entries[Next];
				Hole = Next;
			}
		}
		Entries[Hole].Slot = INDEX_NONE;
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
		std::vector<FEntry> Old = std::move(Entries);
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
	void Clear() { std::fill(Entries.begin(), Entries.end(), FEntry()); }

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

	/** The first position to probe: the top bits of the hash times 2^64 / phi. */
	SIZE_T HomeOf(uint32 Hash) const { return SIZE_T((uint64(Hash) * 0x9E3779B97F4A7C15ull) >> Shift); }

	void Assign(SIZE_T Capacity)
	{
		Entries.assign(Capacity, FEntry());
		Mask = Capacity > 0 ? Capacity - 1 : 0;
		Shift = Capacity > 1 ? 64 - std::countr_zero(Capacity) : 63;
	}

	/** Zero or a power of two of them, never more than half in use. */
	std::vector<FEntry> Entries;
	SIZE_T Mask = 0;
	/** 64 minus log2 of the capacity. */
	int32 Shift = 63;
};
} // namespace UE::Core::Private
