// The hash index behind TSet and TMap: an open-addressed table of (hash, slot
// number) entries with linear probing, kept at most half full so a miss
// usually ends in the cache line where it starts. An entry's position comes
// from a multiplicative mix of all the hash's bits (the hash itself is
// unchanged), so keys that differ only in high bits, such as aligned
// addresses or multiples of a power of two, spread out. Beside the entries a
// byte per position holds a fingerprint of the hash there (zero when empty):
// a probe reads the fingerprints eight at a time, from memory eight times
// denser than the entries, and an entry only where its fingerprint matches,
// so a miss in a large table touches a table of bytes, not one of entries,
// and a probe run usually takes one branch. Removal shifts the
// following entries back instead of leaving tombstones, so probe runs never
// grow with churn. The index knows nothing of the elements: a lookup asks the
// caller whether the slot of an entry whose hash matches holds the key.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
		const uint64 Mixed = MixOf(Hash);
		const uint8 Wanted = FingerprintOf(Mixed);
		// Most keys sit where their probe starts, so that position is tested
		// on its own first: the entry there is read while its fingerprint is.
		const SIZE_T Home = HomeOf(Mixed);
		const uint8 HomeFingerprint = Fingerprints[Home];
		if (HomeFingerprint == Wanted)
		{
			const FEntry& Entry = Entries[Home];
			if (Entry.Hash == Hash && MatchesSlot(Entry.Slot))
			{
				return Entry.Slot;
			}
		}
		else if (HomeFingerprint == EmptyFingerprint)
		{
			OutVacancy = Home;
			return INDEX_NONE;
		}
		const uint64 WantedBytes = Wanted * LowBytes;
		for (SIZE_T Position = (Home + 1) & Mask;; Position = (Position + WordBytes) & Mask)
		{
			uint64 Word = 0;
			std::memcpy(&Word, Fingerprints.data() + Position, WordBytes);
			// Every fingerprint has its top bit set, so a clear top bit marks an
			// empty position, and a byte of Word ^ WantedBytes below 0x80 is
			// zero exactly where the fingerprint matches.
			const uint64 Empties = ~Word & HighBits;
			const uint64 Differs = Word ^ WantedBytes;
			const uint64 Before = Empties != 0 ? (Empties & (~Empties + 1)) - 1 : ~uint64(0);
			for (uint64 Matches = ~(((Differs & ~HighBits) + ~HighBits) | Differs) & HighBits & Before; Matches != 0;
				 Matches &= Matches - 1)
			{
				const FEntry& Entry = Entries[(Position + std::countr_zero(Matches) / 8) & Mask];
				if (Entry.Hash == Hash && MatchesSlot(Entry.Slot))
				{
					return Entry.Slot;
				}
			}
			if (Empties != 0)
			{
				OutVacancy = (Position + std::countr_zero(Empties) / 8) & Mask;
				return INDEX_NONE;
			}
		}
	}

	/** Where InsertAt can put an entry with Hash, in a table with room for it. */
	[[nodiscard]] SIZE_T VacancyFor(uint32 Hash) const
	{
		SIZE_T Position = HomeOf(MixOf(Hash));
		while (Fingerprints[Position] != EmptyFingerprint)
		{
			Position = (Position + 1) & Mask;
		}
		return Position;
	}

	/** Fills a vacancy found since the table last changed. */
	void InsertAt(SIZE_T Vacancy, uint32 Hash, int32 Slot)
	{
		Entries[Vacancy] = FEntry{Hash, Slot};
		SetFingerprint(Vacancy, FingerprintOf(MixOf(Hash)));
	}

	/** Calls Visitor(Slot) for every entry with Hash, in probe order. */
	template <typename VisitorType>
	void ForEachWithHash(uint32 Hash, const VisitorType& Visitor) const
	{
		if (Entries.empty())
		{
			return;
		}
		for (SIZE_T Position = HomeOf(MixOf(Hash)); Fingerprints[Position] != EmptyFingerprint;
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
			if (Fingerprints[Hole] == EmptyFingerprint)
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
		for (SIZE_T Next = (Hole + 1) & Mask; Fingerprints[Next] != EmptyFingerprint; Next = (Next + 1) & Mask)
		{
			const SIZE_T Home = HomeOf(MixOf(Entries[Next].Hash));
			if (((Next - Home) & Mask) >= ((Next - Hole) & Mask))
			{
				Entries[Hole] = Entries[Next];
				SetFingerprint(Hole, Fingerprints[Next]);
				Hole = Next;
			}
		}
		Entries[Hole].Slot = INDEX_NONE;
		SetFingerprint(Hole, EmptyFingerprint);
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
		const std::vector<FEntry> Old = std::move(Entries);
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
		std::fill(Fingerprints.begin(), Fingerprints.end(), EmptyFingerprint);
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

	static constexpr uint8 EmptyFingerprint = 0;
	/** Fingerprints read at once; the table keeps copies of the first WordBytes - 1 past its end for them. */
	static constexpr SIZE_T WordBytes = 8;
	static constexpr uint64 LowBytes = 0x0101010101010101ull;
	static constexpr uint64 HighBits = 0x8080808080808080ull;
	static_assert(std::endian::native == std::endian::little, "fingerprint words are read low byte first");

	/** The hash times 2^64 / phi: its top bits place the entry, the seven below them fingerprint it. */
	static uint64 MixOf(uint32 Hash) { return uint64(Hash) * 0x9E3779B97F4A7C15ull; }

	/** The first position to probe. */
	SIZE_T HomeOf(uint64 Mixed) const { return SIZE_T(Mixed >> Shift); }

	/** Never EmptyFingerprint: the top bit is always set. */
	uint8 FingerprintOf(uint64 Mixed) const { return uint8(0x80 | ((Mixed >> (Shift - 7)) & 0x7F)); }

	void SetFingerprint(SIZE_T Position, uint8 Fingerprint)
	{
		Fingerprints[Position] = Fingerprint;
		if (Position < WordBytes - 1)
		{
			Fingerprints[Position + Entries.size()] = Fingerprint;
		}
	}

	void Assign(SIZE_T Capacity)
	{
		Entries.assign(Capacity, FEntry());
		Fingerprints.assign(Capacity > 0 ? Capacity + WordBytes - 1 : 0, EmptyFingerprint);
		Mask = Capacity > 0 ? Capacity - 1 : 0;
		Shift = Capacity > 1 ? 64 - std::countr_zero(Capacity) : 63;
	}

	/** Zero or a power of two of them, never more than half in use. */
	std::vector<FEntry> Entries;
	/** One per entry, then copies of the first WordBytes - 1: FingerprintOf its hash, or EmptyFingerprint. */
	std::vector<uint8> Fingerprints;
	SIZE_T Mask = 0;
	/** 64 minus log2 of the capacity. */
	int32 Shift = 63;
};
} // namespace UE::Core::Private
