// Internal state of the object system: the global object array (slots with
// serial numbers for weak pointers), the name registry, the type registry and
// the log category. Only CoreUObject's own sources include this.
#pragma once

class FConfigSection;

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/ScriptMacros.h"
#include "UObject/UObjectSlotState.h"
#include "ObjectMemoryPool.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <typeindex>
#include <unordered_map>
#include <vector>

DECLARE_LOG_CATEGORY_EXTERN(LogUObject, Log, All);

// What a script class adds to its native parent.
struct FScriptClassData
{
	FScriptEventOverrides Overrides;
	TFunction<void(UObject*)> Defaults;
};

// One slot of the object array. Slots never move, so weak pointers may read
// them from any thread.
struct FUObjectItem : FUObjectSlotState
{
	void SetFlags(EInternalObjectFlags InFlags) { Flags.fetch_or(uint32(InFlags), std::memory_order_acq_rel); }
	void ClearFlags(EInternalObjectFlags InFlags) { Flags.fetch_and(~uint32(InFlags), std::memory_order_acq_rel); }

	// Game-thread-only flag changes for the collector: only the game thread
	// writes flags, so a plain read-modify-write without a locked instruction
	// is enough; readers on other threads still see whole values.
	void SetFlagsOnGameThread(EInternalObjectFlags InFlags)
	{
		Flags.store(Flags.load(std::memory_order_relaxed) | uint32(InFlags), std::memory_order_release);
	}
	void ClearFlagsOnGameThread(EInternalObjectFlags InFlags)
	{
		Flags.store(Flags.load(std::memory_order_relaxed) & ~uint32(InFlags), std::memory_order_release);
	}

	// The neighbours (slot indices) of the object in the list of objects of
	// the same base name, so removing it takes constant time.
	int32 PrevNamesake = INDEX_NONE;
	int32 NextNamesake = INDEX_NONE;
	bool bInNamesakeList = false;
	// Set when the object's class keeps UObject's BeginDestroy, so a
	// collection's sweep knows from the slots alone whether any doomed
	// object has a BeginDestroy of its own.
	bool bKeepsBaseBeginDestroy = false;
};

class FUObjectArray
{
public:
	static constexpr int32 ChunkSize = 64 * 1024;
	static constexpr int32 MaxChunks = 512;

	// Inline: weak pointers and broadcasts reach the array on every use.
	static FUObjectArray& Get()
	{
		static FUObjectArray Instance;
		return Instance;
	}

	// Gives Object a slot (and a fresh serial number); the caller stores the
	// index in the object. Object may still be raw memory. Inline: a slot
	// freed before is reused without a call; only a new one takes the call.
	int32 AllocateIndex(UObject* Object)
	{
		if (FreeList.empty())
		{
			return AllocateNewIndex(Object);
		}
		const int32 Index = FreeList.back();
		FreeList.pop_back();
		OccupySlot(Index, Object);
		return Index;
	}
	// Frees the slot of Index, if it is in use. Inline: a collection frees its
	// doomed objects' slots one after another.
	void FreeIndex(int32 Index)
	{
		if (IndexToItem(Index) != nullptr && IsInUse(Index))
		{
			FreeSlotInUse(Index);
		}
	}

	FUObjectItem* IndexToItem(int32 Index) const
	{
		if (Index < 0 || Index >= NumSlots.load(std::memory_order_acquire))
		{
			return nullptr;
		}
		FUObjectItem* const Chunk = Chunks[uint32(Index) / ChunkSize].load(std::memory_order_acquire);
		return Chunk != nullptr ? &Chunk[uint32(Index) % ChunkSize] : nullptr;
	}
	FUObjectItem* ObjectToItem(const UObject* Object) const { return IndexToItem(Object->InternalIndex); }
	// The object a weak pointer's index and serial number name (see
	// FUObjectItem::GetIfSerial).
	UObject* ResolveWeak(int32 Index, int32 SerialNumber, bool bEvenIfPendingKill) const
	{
		const FUObjectItem* const Item = IndexToItem(Index);
		return Item != nullptr ? Item->GetIfSerial(SerialNumber, bEvenIfPendingKill) : nullptr;
	}
	// One past the highest slot ever used.
	int32 GetObjectArrayNum() const { return NumSlots.load(std::memory_order_acquire); }
	int32 GetNumLive() const { return NumLive; }
	// The slot of Index, which must be one in use or once used. Unsigned
	// arithmetic: an index is never negative, and the signed division's
	// rounding costs instructions on every slot reached.
	FUObjectItem& ItemAt(int32 Index) const
	{
		return Chunks[uint32(Index) / ChunkSize].load(std::memory_order_relaxed)[uint32(Index) % ChunkSize];
	}
	// Calls Visit(Index, Item) for every slot in use, in ascending order. A
	// bit per slot, and one per 64 of those bits, mark the slots in use, so
	// the walk costs the live count, not the highest count ever reached.
	// Visit must not make or free slots.
	template <typename VisitorType>
	void ForEachLiveSlot(VisitorType&& Visit) const
	{
		ForEachLiveSlotExcept(nullptr, Visit);
	}
	// As ForEachLiveSlot, leaving out the slots whose bits are set in
	// Excluded (a bit per slot; may be null, or shorter than the slots).
	template <typename VisitorType>
	void ForEachLiveSlotExcept(const std::vector<uint64>* Excluded, VisitorType&& Visit) const
	{
		for (SIZE_T Summary = 0; Summary < LiveSummary.size(); ++Summary)
		{
			for (uint64 Words = LiveSummary[Summary]; Words != 0; Words &= Words - 1)
			{
				const SIZE_T Word = Summary * 64 + SIZE_T(std::countr_zero(Words));
				uint64 Bits = LiveWords[Word];
				if (Excluded != nullptr && Word < Excluded->size())
				{
					Bits &= ~(*Excluded)[Word];
				}
				for (; Bits != 0; Bits &= Bits - 1)
				{
					const int32 Index = int32(Word * 64) + std::countr_zero(Bits);
					Visit(Index, ItemAt(Index));
				}
			}
		}
	}

	// Sets InFlags, among them a flag that makes the slot's object a root
	// (RootSet, NativeDefaultObject), on the slot of Index, which must be in
	// use, and notes the slot as one a collection starts from.
	void SetRootFlags(int32 Index, EInternalObjectFlags InFlags)
	{
		ItemAt(Index).SetFlags(InFlags);
		RootCandidates[SIZE_T(Index) / 64] |= uint64(1) << (Index % 64);
	}
	// Calls Visit(Index, Item), in ascending order, for every slot in use
	// that has had root flags set through SetRootFlags since it was given out
	// (its object may since have left the root set): every slot with root
	// flags is among them. Visit must not make or free slots.
	template <typename VisitorType>
	void ForEachRootCandidate(VisitorType&& Visit) const
	{
		for (SIZE_T Word = 0; Word < RootCandidates.size(); ++Word)
		{
			for (uint64 Bits = RootCandidates[Word]; Bits != 0; Bits &= Bits - 1)
			{
				const int32 Index = int32(Word * 64) + std::countr_zero(Bits);
				Visit(Index, ItemAt(Index));
			}
		}
	}

private:
	FUObjectArray() = default;
	int32 AllocateNewIndex(UObject* Object);
	bool IsInUse(int32 Index) const { return (LiveWords[SIZE_T(Index) / 64] >> (Index % 64) & 1) != 0; }
	// FreeIndex for a slot in use.
	void FreeSlotInUse(int32 Index)
	{
		FUObjectItem& Item = ItemAt(Index);
		// The serial goes first so that a concurrent weak read never pairs the
		// old serial with a freed object.
		Item.SerialNumber.store(0, std::memory_order_release);
		Item.Object.store(nullptr, std::memory_order_release);
		Item.Flags.store(0, std::memory_order_release);
		const SIZE_T Word = SIZE_T(Index) / 64;
		const uint64 Bit = uint64(1) << (Index % 64);
		LiveWords[Word] &= ~Bit;
		RootCandidates[Word] &= ~Bit;
		if (LiveWords[Word] == 0)
		{
			LiveSummary[Word / 64] &= ~(uint64(1) << (Word % 64));
		}
		--NumLive;
		FreeList.push_back(Index);
	}
	// Fills the slot of Index, whose chunk and live bit word exist.
	void OccupySlot(int32 Index, UObject* Object)
	{
		FUObjectItem& Item = ItemAt(Index);
		Item.Flags.store(0, std::memory_order_relaxed);
		Item.Object.store(Object, std::memory_order_relaxed);
		Item.SerialNumber.store(NextSerial++, std::memory_order_release);
		Item.PrevNamesake = INDEX_NONE;
		Item.NextNamesake = INDEX_NONE;
		Item.bInNamesakeList = false;
		Item.bKeepsBaseBeginDestroy = false;
		const SIZE_T Word = SIZE_T(Index) / 64;
		LiveWords[Word] |= uint64(1) << (Index % 64);
		LiveSummary[Word / 64] |= uint64(1) << (Word % 64);
		++NumLive;
	}
	std::atomic<FUObjectItem*> Chunks[MaxChunks] = {};
	std::atomic<int32> NumSlots{0};
	// Objects are made on one thread at a time, so the count needs no locked increment.
	int32 NextSerial = 1;
	std::vector<int32> FreeList;
	// A bit per slot in use, and a bit per word of those that is not zero.
	std::vector<uint64> LiveWords;
	std::vector<uint64> LiveSummary;
	// A bit per slot, for ForEachRootCandidate: the few roots are found
	// without a look at every slot.
	std::vector<uint64> RootCandidates;
	int32 NumLive = 0;
};

// Objects by (outer, name) and by short name. The first index is an
// open-addressed table of (hash, object) entries kept at most half full,
// compared against the objects' own outer and name, so finding a free name
// and then adding the object under it probe the same few entries. Objects of
// one base name (any number) are chained through their slots from a head per
// name-table entry, so adding and removing one never hashes a second time.
class FObjectNameRegistry
{
public:
	static FObjectNameRegistry& Get()
	{
		static FObjectNameRegistry Instance;
		return Instance;
	}

	// Where an object of some outer and name would be added, as a search for
	// it left the registry (Position is INDEX_NONE when one was found, or
	// when the table must grow first).
	struct FVacancy
	{
		int32 Position = INDEX_NONE;
		uint32 Version = 0;
		// The hash of the outer and name searched for.
		uint32 Hash = 0;
	};

	// Registers Object under its outer and name; an object already there under
	// both stops being found by them.
	void Add(UObject* Object);
	// Add, for an object whose outer and name were searched for with Vacancy;
	// while the registry is unchanged since, one probe serves both. Inline:
	// every NewObject comes here.
	// Slot is the object's own, which the caller has at hand.
	void Add(UObject* Object, FUObjectItem& Slot, const FVacancy& Vacancy)
	{
		if (InsertAtVacancy(Object, Vacancy))
		{
			LinkNamesake(Object, Slot);
			return;
		}
		AddSearching(Object);
	}
	// Find, noting where the object would go when there is none.
	UObject* Find(const UObject* Outer, FName Name, FVacancy& OutVacancy) const
	{
		const uint32 Hash = HashOf(Outer, Name);
		OutVacancy.Version = Version;
		OutVacancy.Hash = Hash;
		OutVacancy.Position = INDEX_NONE;
		if (Entries.empty())
		{
			return nullptr;
		}
		for (SIZE_T Position = HomeOf(Hash);; Position = (Position + 1) & Mask)
		{
			const FEntry& Entry = Entries[Position];
			if (Entry.Object == nullptr)
			{
				OutVacancy.Position = SIZE_T(NumEntries + 1) * 2 <= Entries.size() ? int32(Position) : INDEX_NONE;
				return nullptr;
			}
			if (Entry.Hash == Hash && Entry.Object->GetOuter() == Outer && Entry.Object->GetFName() == Name)
			{
				return Entry.Object;
			}
		}
	}
	// Call before the object's outer or name changes, or before it goes.
	void Remove(UObject* Object);
	// Whether dropping Num objects is cheaper in one pass over the table
	// (DropEntriesInSlots) than one by one.
	bool PrefersDroppingInBulk(int32 Num) const { return SIZE_T(Num) * 16 >= Entries.size(); }
	// Drops the table entries of the objects whose slot bits are set in Slots
	// (a bit per slot) in one pass over the table. Each such object must then
	// go through RemoveDropped instead of Remove.
	void DropEntriesInSlots(const std::vector<uint64>& Slots);
	// Remove, for an object whose entry DropEntriesInSlots dropped.
	void RemoveDropped(UObject* Object) { UnlinkNamesake(Object); }
	// For the end of a collection that started with NumAtPeak objects in the
	// registry: a table still sized for a burst of objects long gone, four
	// times the size that peak needs or more, goes back to that size, so
	// later lookups spread over a table sized for the objects of late.
	void ShrinkAfterCollection(int32 NumAtPeak);
	int32 Num() const { return NumEntries; }
	UObject* Find(const UObject* Outer, FName Name) const
	{
		const int32 Position = FindPosition(Outer, Name, HashOf(Outer, Name));
		return Position != INDEX_NONE ? Entries[Position].Object : nullptr;
	}
	// Every object with that short name, in no particular order.
	void FindAll(FName Name, TArray<UObject*>& Out) const;
	// Starts fetching where Find(Outer, Name) will look, so other work hides the wait.
	void Prefetch(const UObject* Outer, FName Name) const { PrefetchHash(HashOf(Outer, Name)); }
	// Prefetch, for the name a run of generated names reaches a group after Name.
	void PrefetchLaterInRun(const UObject* Outer, FName Name) const
	{
		Prefetch(Outer, FName(Name, Name.GetNumber() + int32(GroupSize)));
	}
	void PrefetchHash(uint32 Hash) const
	{
		if (!Entries.empty())
		{
			// The probe run, or a removal's shifting, may go on into the next line.
			const FEntry* const Home = &Entries[HomeOf(Hash)];
			__builtin_prefetch(Home);
			__builtin_prefetch(reinterpret_cast<const uint8*>(Home) + 64);
		}
	}

	// Names that differ only in the last two bits of their number (Class_4
	// to Class_7 under one outer) share their upper bits, which choose a group
	// of GroupSize entries, one cache line; the lower two bits choose the
	// entry. Objects made in a run with generated names, and freed in a run,
	// touch a line per four of them.
	static uint32 HashOf(const UObject* Outer, FName Name)
	{
		const uint32 Number = uint32(Name.GetNumber());
		uint64 Hash = (uint64(UPTRINT(Outer)) ^ (uint64(Name.GetComparisonIndex().ToUnstableInt()) << 32) ^
					   uint64(Number / GroupSize)) *
					  0x9E3779B97F4A7C15ull;
		Hash ^= Hash >> 29;
		const uint32 Mixed = uint32((Hash * 0xBF58476D1CE4E5B9ull) >> 32);
		return (Mixed & ~(GroupSize - 1)) | ((Mixed + Number) & (GroupSize - 1));
	}

private:
	static constexpr uint32 GroupSize = 4;
	static constexpr SIZE_T MinCapacity = 1024;

	struct FEntry
	{
		uint32 Hash = 0;
		// The object's slot, so a sweep knows a doomed entry without reading the object.
		int32 Slot = INDEX_NONE;
		UObject* Object = nullptr;
	};
	static_assert(sizeof(FEntry) * GroupSize == 64);

	// Entries start on a cache line, so that each group fills one.
	template <typename T>
	struct FCacheLineAllocator
	{
		using value_type = T;
		FCacheLineAllocator() = default;
		template <typename U>
		FCacheLineAllocator(const FCacheLineAllocator<U>&)
		{
		}
		T* allocate(SIZE_T Num) { return static_cast<T*>(::operator new(Num * sizeof(T), std::align_val_t{64})); }
		void deallocate(T* Memory, SIZE_T) { ::operator delete (Memory, std::align_val_t{64}); }
		bool operator==(const FCacheLineAllocator&) const = default;
	};

	// From the stored hash alone, so moving entries never reads an object.
	SIZE_T HomeOf(uint32 Hash) const
	{
		const SIZE_T Group = SIZE_T((uint64(Hash / GroupSize) * 0x9E3779B97F4A7C15ull) >> Shift) & ~SIZE_T(GroupSize - 1);
		return Group | (Hash & (GroupSize - 1));
	}

	int32 FindPosition(const UObject* Outer, FName Name, uint32 Hash) const
	{
		if (Entries.empty())
		{
			return INDEX_NONE;
		}
		for (SIZE_T Position = HomeOf(Hash);; Position = (Position + 1) & Mask)
		{
			const FEntry& Entry = Entries[Position];
			if (Entry.Object == nullptr)
			{
				return INDEX_NONE;
			}
			if (Entry.Hash == Hash && Entry.Object->GetOuter() == Outer && Entry.Object->GetFName() == Name)
			{
				return int32(Position);
			}
		}
	}

	// Add without a usable vacancy: searches again, growing the table first when needed.
	void AddSearching(UObject* Object);
	// DropEntriesInSlots over the entries From to To (not included); returns how many it dropped.
	int32 DropEntriesBetween(SIZE_T From, SIZE_T To, const std::vector<uint64>& Slots);
	// Moves the entry at Position to the first free entry from its home on, if that is before it.
	void MoveBackTowardsHome(SIZE_T Position);
	void SetInUse(SIZE_T Position, bool bInUse)
	{
		const uint64 Bit = uint64(1) << (Position % 64);
		InUse[Position / 64] = bInUse ? InUse[Position / 64] | Bit : InUse[Position / 64] & ~Bit;
	}
	void Grow();
	// Moves every entry into a new table of Capacity entries (a power of two
	// of at least MinCapacity).
	void Rehash(SIZE_T Capacity);
	void Erase(SIZE_T Hole);
	bool InsertAtVacancy(UObject* Object, const FVacancy& Vacancy)
	{
		// Outers and names change only through the registry, so an unchanged
		// registry means the object still has the outer and name searched for,
		// and the table still has the room the search saw.
		if (Vacancy.Version != Version || Vacancy.Position == INDEX_NONE)
		{
			return false;
		}
		InsertAt(SIZE_T(Vacancy.Position), Vacancy.Hash, Object);
		return true;
	}
	void InsertAt(SIZE_T Position, uint32 Hash, UObject* Object)
	{
		Entries[Position] = FEntry{Hash, Object->GetUniqueID(), Object};
		SetInUse(Position, true);
		++NumEntries;
		++Version;
	}
	void LinkNamesake(UObject* Object)
	{
		// An object given a slot keeps its index; one that has none yet has INDEX_NONE.
		if (Object->GetUniqueID() != INDEX_NONE)
		{
			LinkNamesake(Object, FUObjectArray::Get().ItemAt(Object->GetUniqueID()));
		}
	}
	void LinkNamesake(UObject* Object, FUObjectItem& Slot)
	{
		if (Slot.bInNamesakeList)
		{
			return;
		}
		int32& First = HeadOf(Object->GetFName());
		Slot.PrevNamesake = INDEX_NONE;
		Slot.NextNamesake = First;
		if (First != INDEX_NONE)
		{
			FUObjectArray::Get().ItemAt(First).PrevNamesake = Object->GetUniqueID();
		}
		First = Object->GetUniqueID();
		Slot.bInNamesakeList = true;
	}
	// Inline: a collection unlinks its doomed objects one after another.
	void UnlinkNamesake(UObject* Object)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		FUObjectItem* const Item = Array.ObjectToItem(Object);
		if (Item == nullptr || !Item->bInNamesakeList)
		{
			return;
		}
		// Neighbours in the list are objects with slots in use.
		if (Item->NextNamesake != INDEX_NONE)
		{
			Array.ItemAt(Item->NextNamesake).PrevNamesake = Item->PrevNamesake;
		}
		if (Item->PrevNamesake != INDEX_NONE)
		{
			Array.ItemAt(Item->PrevNamesake).NextNamesake = Item->NextNamesake;
		}
		else
		{
			HeadOf(Object->GetFName()) = Item->NextNamesake;
		}
		Item->PrevNamesake = INDEX_NONE;
		Item->NextNamesake = INDEX_NONE;
		Item->bInNamesakeList = false;
	}
	int32& HeadOf(FName Name)
	{
		const SIZE_T Base = Name.GetComparisonIndex().ToUnstableInt();
		if (Base >= HeadByBaseName.size())
		{
			GrowHeads(Base);
		}
		return HeadByBaseName[Base];
	}
	// Makes room in HeadByBaseName for the base name index Base.
	void GrowHeads(SIZE_T Base);

	// Changed by every insertion, removal and growth, so a vacancy knows when it is stale.
	uint32 Version = 0;

	std::vector<FEntry, FCacheLineAllocator<FEntry>> Entries;
	// A bit per entry, set while it holds an object, so that a pass over the
	// table reads only the entries in use.
	std::vector<uint64> InUse;
	SIZE_T Mask = 0;
	int32 Shift = 63;
	int32 NumEntries = 0;
	// The first slot of each base name's chain, by name-table entry; INDEX_NONE when empty.
	std::vector<int32> HeadByBaseName;
};

namespace UE::CoreUObject::Private
{
// Everything about registered native types.
struct FTypeRegistry
{
	static FTypeRegistry& Get();

	// In registration order (static initialisation order, then run-time).
	TArray<UClass*> Classes;
	TArray<UScriptStruct*> Structs;
	TArray<UEnum*> Enums;
	// Types queued but not yet registered (ProcessNewlyLoadedUObjects empties it).
	TArray<UField*> Pending;
	std::unordered_map<std::type_index, UScriptStruct*> StructsByType;
	std::unordered_map<std::type_index, UEnum*> EnumsByType;
	// Native classes by typeid of a pointer to them.
	std::unordered_map<std::type_index, UClass*> ClassesByPointerType;
	TArray<FString> Errors;

	void ReportError(const FString& Message);
	// Gives a type its class, outer package, name registration and slot.
	void FinishTypeObject(UField* Type);
	// Runs registration and linking of one type.
	void RegisterType(UStruct* Type);
	void RegisterEnum(UEnum* Enum);
	void RegisterPending();
	// A run-time class over a native parent (see DeclareScriptClass).
	UClass* CreateScriptClass(const FString& Name, UClass* Parent, UObject* Outer);
};

// What the object system needs of a type's properties, worked out on first
// use (see UStruct::GetRuntimeInfo).
struct FStructRuntimeInfo
{
	// How one instance's reflected values are copied onto another: runs of
	// bytes for values a byte copy reproduces, the rest through their property.
	// Short runs are split when the plan is made into pieces of 8, 4, 2 or 1
	// bytes (the last piece of a run may overlap the one before it), so a copy
	// is a few fixed-size moves with no per-byte loop.
	struct FCopyPlan
	{
		struct FRun
		{
			int32 Offset;
			int32 Size;
		};
		// One element of a value copied by its type's own copy, called directly.
		struct FTypedCopy
		{
			int32 Offset;
			int32 Size;
			void (*Copy)(void* Dest, const void* Src);
		};
		// Offsets of the pieces of each size.
		TArray<int32> Words;
		TArray<int32> Halves;
		TArray<int32> Pairs;
		TArray<int32> Bytes;
		// Runs too long for pieces, copied with memcpy.
		TArray<FRun> LongRuns;
		TArray<FTypedCopy> Typed;
		// Values whose property copies them its own way (bit-field booleans).
		TArray<const FProperty*> Others;
		// Whether Words are the whole plan, so a copy asks one question, not six.
		bool bWordsOnly = true;

		// Adds the run to the pieces (or the long runs).
		void AddRun(const FRun& Run);
		// Inline for the commonest plan, whole words only: every NewObject
		// copies its default object's values. The rest goes out of line.
		void Copy(void* Dest, const void* Source) const
		{
			CopyPieces<8>(Words, static_cast<uint8*>(Dest), static_cast<const uint8*>(Source));
			if (!bWordsOnly)
			{
				CopyAllButWords(Dest, Source);
			}
		}
		// Index loops over the plan's arrays: nothing resizes them during a
		// copy, so the ranged-for iterator's resize checks would only cost.
		template <SIZE_T PieceSize>
		static void CopyPieces(const TArray<int32>& Offsets, uint8* Dest, const uint8* Source)
		{
			const int32* const Offset = Offsets.GetData();
			for (int32 Index = 0, Num = Offsets.Num(); Index < Num; ++Index)
			{
				std::memcpy(Dest + Offset[Index], Source + Offset[Index], PieceSize);
			}
		}

	private:
		void CopyAllButWords(void* Dest, const void* Source) const;
	};
	// Every property, and every one but the transient ones.
	FCopyPlan CopyAll;
	FCopyPlan CopyNonTransient;
	// Bit-field booleans whose bit may still need finding on a live object.
	TArray<FBoolProperty*> BitfieldBooleans;
	bool bHasObjectReferences = false;

	// For the collector: where the object pointers are (one entry per
	// element of a fixed array), arrays of object pointers, every other
	// property holding references, and the first AddReferencedObjects hook up
	// the chain.
	TArray<int32> ObjectOffsets;
	TArray<const FArrayProperty*> ObjectArrays;
	TArray<const FProperty*> OtherReferenceProperties;
	void (*AddReferencedObjects)(UObject* Object, FReferenceCollector& Collector) = nullptr;
	// For a class: whether its instances are types, structs or classes.
	bool bInstancesAreFields = false;
	bool bInstancesAreStructs = false;
	bool bInstancesAreClasses = false;
	// Whether its instances are packages, which need no outer.
	bool bInstancesArePackages = false;

	explicit FStructRuntimeInfo(const UStruct& Struct);
};

// The next name MakeUniqueObjectName tries for Class (BaseName_N with the
// class's running counter; the class's name when BaseName is none), taking
// the number; unchecked.
FName NextUniqueNameCandidate(const UClass* Class, FName BaseName);

// Whether Object is a reflection type (a UField): types are made with new,
// other objects in memory the object system allocates.
inline bool IsTypeObject(const UObject* Object)
{
	const UClass* const Class = Object->GetClass();
	return Class != nullptr ? Class->GetRuntimeInfo().bInstancesAreFields
							: dynamic_cast<const UField*>(Object) != nullptr;
}

// Notes that Outer, when it is a class default object, now has an inner object.
inline void NoteInnerOf(const UObject* Outer)
{
	if (Outer != nullptr && Outer->HasAnyFlags(RF_ClassDefaultObject) && Outer->GetClass() != nullptr)
	{
		Outer->GetClass()->bDefaultObjectHasInners = true;
	}
}

// The initializer of the innermost object under construction on this
// thread (FObjectInitializer::GetCurrent); every UObject constructor reads
// it, so it is reached without a call.
extern constinit thread_local FObjectInitializer* GCurrentInitializer;

// Applies a script class's defaults function to its new default object.
void ApplyScriptClassDefaults(UClass* Class, UObject* DefaultObject);

} // namespace UE::CoreUObject::Private

// Accessors for UObject internals the object system needs.
struct FObjectSystemInternals
{
	static void SetObjectIdentity(UObject* Object, UClass* Class, FName Name, UObject* Outer, EObjectFlags Flags);
	static FScriptEventOverrides*& GetInstanceOverrides(UObject* Object) { return Object->InstanceOverrides; }
	static void SetInternalIndex(UObject* Object, int32 Index);
	static uint32& ReachedInCollection(UObject* Object) { return Object->ReachedInCollection; }
	static bool IsPendingKillCopy(const UObject* Object) { return Object->bPendingKillCopy; }
	// Whether the object's class is native, so only the instance may add script overrides.
	static bool IsNativeClassCopy(const UObject* Object) { return Object->bNativeClassCopy; }
};

namespace UE::CoreUObject::Private
{
inline void SetObjectIdentity(UObject* Object, UClass* Class, FName Name, UObject* Outer, EObjectFlags Flags)
{
	FObjectSystemInternals::SetObjectIdentity(Object, Class, Name, Outer, Flags);
}
inline FScriptEventOverrides*& GetInstanceOverrides(UObject* Object)
{
	return FObjectSystemInternals::GetInstanceOverrides(Object);
}

// Memory of objects.
void* AllocateObjectMemory(int32 Size, int32 Alignment);
void FreeObjectMemory(void* Memory, int32 Alignment);

// Whether an object's table entry in the name registry is still there.
enum class ERegistryEntry : uint8
{
	Listed,
	Dropped,
};

// Runs whichever of BeginDestroy and FinishDestroy has not run on Object yet.
void RunRemainingDestroyHooks(UObject* Object);

// Destroys an object now: hooks, registry, slot, destructor, memory. Inline:
// a collection destroys its doomed objects one after another, and most have
// run their hooks already.
inline void DestroyObjectNow(UObject* Object, ERegistryEntry Entry = ERegistryEntry::Listed)
{
	if (!Object->HasAllFlags(RF_BeginDestroyed | RF_FinishDestroyed))
	{
		RunRemainingDestroyHooks(Object);
	}
	if (Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass() != nullptr &&
		Object->GetClass()->ClassDefaultObject == Object)
	{
		Object->GetClass()->ClassDefaultObject = nullptr;
	}
	FObjectNameRegistry& Registry = FObjectNameRegistry::Get();
	if (Entry == ERegistryEntry::Listed)
	{
		Registry.Remove(Object);
	}
	else
	{
		Registry.RemoveDropped(Object);
	}
	FUObjectArray::Get().FreeIndex(Object->GetUniqueID());
	if (IsTypeObject(Object))
	{
		delete Object;
		return;
	}
	const SIZE_T Size = SIZE_T(Object->GetClass()->GetPropertiesSize());
	const SIZE_T Alignment = SIZE_T(Object->GetClass()->GetMinAlignment());
	Object->~UObject();
	FObjectMemoryPool::Free(Object, Size, Alignment);
}

// Retargets Dest's references (Dest of Class or a subclass) to Source's
// sub-objects to Dest's sub-objects of the same name.
void RetargetSubobjectReferences(UObject* Dest, const UObject* Source, const UClass* Class);

// Copies every reflected property of Class from Source to Dest (both of
// Class or a subclass), retargeting references to Source's sub-objects to
// Dest's sub-objects of the same name (unless bSourceMayHaveInners says
// Source has none). bSkipTransient leaves Transient properties alone.
// Inline: every NewObject copies its default object's values.
inline void CopyPropertiesForInit(UObject* Dest, const UObject* Source, const UClass* Class, bool bSkipTransient,
								  bool bSourceMayHaveInners = true)
{
	const FStructRuntimeInfo& Info = Class->GetRuntimeInfo();
	(bSkipTransient ? Info.CopyNonTransient : Info.CopyAll).Copy(Dest, Source);
	if (Info.bHasObjectReferences && bSourceMayHaveInners)
	{
		RetargetSubobjectReferences(Dest, Source, Class);
	}
}

// Imports the Config properties of Object's class from its section.
void LoadConfigInto(UObject* Object, const UClass* ConfigClass, const TCHAR* Filename);

// Imports the values of Section into the properties of Object (an object of
// Class or a subclass) that carry every flag of RequiredFlags, as
// configuration does: "+Key=" lines are array elements, a plain key replaces
// the value, a value that cannot be read leaves the property as it was (and
// is logged naming SectionName and File). Keys that matched no property are
// added to OutUnusedKeys when it is given.
void ImportSectionInto(UObject* Object, const UClass* Class, const FConfigSection& Section,
					   EPropertyFlags RequiredFlags, const FString& SectionName, const FString& File,
					   TArray<FName>* OutUnusedKeys);

// Parsing helpers of the struct text format.
const TCHAR* SkipWhitespace(const TCHAR* Buffer);
// A token up to ',', ')', '(' or '=' (trailing white space trimmed), or a
// quoted string with \" escapes. Null on an unterminated quote.
const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool* bOutQuoted = nullptr);
void AppendQuoted(FString& Out, const FString& Value);
// The step after one item of a parenthesised, comma-separated list: skips
// white space and consumes the ',' or ')' that must follow. Returns the text
// after it, with bOutClosed set when it was ')'; null when anything else follows.
const TCHAR* ReadListSeparator(const TCHAR* Buffer, bool& bOutClosed);

// Whether a list takes a ',' right before its closing ')' (struct text does).
enum class EListTrailingSeparator : uint8
{
	Rejected,
	Accepted,
};

// Imports the items of a parenthesised, comma-separated list; Buffer is just
// after the '('. ImportItem reads one item at the text it is given and
// returns the text after it, or null when the item is malformed. Returns the
// text after the closing ')', or null when the list is malformed.
template <typename FImportItemFn>
const TCHAR* ImportListItems(const TCHAR* Buffer, EListTrailingSeparator Trailing, FImportItemFn&& ImportItem)
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer == ')')
	{
		return Buffer + 1;
	}
	for (;;)
	{
		Buffer = ImportItem(Buffer);
		if (Buffer == nullptr)
		{
			return nullptr;
		}
		bool bClosed = false;
		Buffer = ReadListSeparator(Buffer, bClosed);
		if (Buffer == nullptr || bClosed)
		{
			return Buffer;
		}
		if (Trailing == EListTrailingSeparator::Accepted)
		{
			Buffer = SkipWhitespace(Buffer);
			if (*Buffer == ')')
			{
				return Buffer + 1;
			}
		}
	}
}
} // namespace UE::CoreUObject::Private
