#include "ObjectSystem.h"

#include "UObject/Package.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

DEFINE_LOG_CATEGORY(LogUObject);

int32 FUObjectArray::AllocateNewIndex(UObject* Object)
{
	const int32 Index = NumSlots.load(std::memory_order_relaxed);
	const int32 Chunk = Index / ChunkSize;
	checkf(Chunk < MaxChunks, "Too many objects for the object array.");
	if (Chunks[Chunk].load(std::memory_order_acquire) == nullptr)
	{
		Chunks[Chunk].store(new FUObjectItem[ChunkSize], std::memory_order_release);
	}
	NumSlots.store(Index + 1, std::memory_order_release);
	const SIZE_T Word = SIZE_T(Index) / 64;
	if (Word >= LiveWords.size())
	{
		LiveWords.resize(Word + 1, 0);
		LiveSummary.resize(Word / 64 + 1, 0);
		RootCandidates.resize(Word + 1, 0);
	}
	OccupySlot(Index, Object);
	return Index;
}

void FObjectNameRegistry::GrowHeads(SIZE_T Base)
{
	HeadByBaseName.resize(std::max(Base + 1, HeadByBaseName.size() * 2), INDEX_NONE);
}

void FObjectNameRegistry::Add(UObject* Object)
{
	FVacancy Vacancy;
	Find(Object->GetOuter(), Object->GetFName(), Vacancy);
	if (InsertAtVacancy(Object, Vacancy))
	{
		LinkNamesake(Object);
		return;
	}
	AddSearching(Object);
}

void FObjectNameRegistry::AddSearching(UObject* Object)
{
	const uint32 Hash = HashOf(Object->GetOuter(), Object->GetFName());
	if (const int32 Existing = FindPosition(Object->GetOuter(), Object->GetFName(), Hash); Existing != INDEX_NONE)
	{
		Entries[Existing].Object = Object;
		Entries[Existing].Slot = Object->GetUniqueID();
	}
	else
	{
		if (SIZE_T(NumEntries + 1) * 2 > Entries.size())
		{
			Grow();
		}
		SIZE_T Position = HomeOf(Hash);
		while (Entries[Position].Object != nullptr)
		{
			Position = (Position + 1) & Mask;
		}
		InsertAt(Position, Hash, Object);
	}
	LinkNamesake(Object);
}

void FObjectNameRegistry::Remove(UObject* Object)
{
	if (!Entries.empty())
	{
		SIZE_T Position = HomeOf(HashOf(Object->GetOuter(), Object->GetFName()));
		while (Entries[Position].Object != nullptr && Entries[Position].Object != Object)
		{
			Position = (Position + 1) & Mask;
		}
		if (Entries[Position].Object != Object)
		{
			// Its outer or name changed without a word to the registry: look everywhere.
			Position = std::find_if(Entries.begin(), Entries.end(),
									[Object](const FEntry& Entry) { return Entry.Object == Object; }) -
					   Entries.begin();
		}
		if (Position < Entries.size())
		{
			Erase(Position);
		}
	}
	UnlinkNamesake(Object);
}

void FObjectNameRegistry::Erase(SIZE_T Hole)
{
	// Each later entry of the run whose home is not between the hole and
	// itself moves back into the hole, so no lookup passing it stops early.
	for (SIZE_T Next = (Hole + 1) & Mask; Entries[Next].Object != nullptr; Next = (Next + 1) & Mask)
	{
		const FEntry& Entry = Entries[Next];
		const SIZE_T Home = HomeOf(Entry.Hash);
		if (((Next - Home) & Mask) >= ((Next - Hole) & Mask))
		{
			Entries[Hole] = Entry;
			Hole = Next;
		}
	}
	Entries[Hole] = FEntry();
	SetInUse(Hole, false);
	--NumEntries;
	++Version;
}

void FObjectNameRegistry::DropEntriesInSlots(const std::vector<uint64>& Slots)
{
	if (Entries.empty() || Slots.empty())
	{
		return;
	}
	// Starting after an entry that is empty already, no run of entries wraps
	// past the start: each kept entry moves back to the first free entry from
	// its home on, and every entry before it in the pass is already final.
	SIZE_T Start = 0;
	while (Entries[Start].Object != nullptr)
	{
		++Start;
	}
	const int32 NumDropped = DropEntriesBetween(Start + 1, Entries.size(), Slots) + DropEntriesBetween(0, Start, Slots);
	NumEntries -= NumDropped;
	++Version;
}

int32 FObjectNameRegistry::DropEntriesBetween(SIZE_T From, SIZE_T To, const std::vector<uint64>& Slots)
{
	// Only entries in use are visited, found from their bits. Whether one is
	// dropped or kept follows no pattern a branch predicts, so both are
	// handled without a branch, and only a kept entry away from its home,
	// which is rare, takes one.
	const SIZE_T NumWords = Slots.size();
	int32 NumDropped = 0;
	for (SIZE_T Word = From / 64; Word * 64 < To; ++Word)
	{
		uint64 Bits = InUse[Word];
		if (Word == From / 64)
		{
			Bits &= ~uint64(0) << (From % 64);
		}
		if (To - Word * 64 < 64)
		{
			Bits &= ~(~uint64(0) << (To % 64));
		}
		for (; Bits != 0; Bits &= Bits - 1)
		{
			const SIZE_T Position = Word * 64 + SIZE_T(std::countr_zero(Bits));
			FEntry& Entry = Entries[Position];
			const SIZE_T Slot = SIZE_T(uint32(Entry.Slot));
			const bool bInRange = Slot / 64 < NumWords;
			const bool bDropped = bInRange & (((Slots[bInRange ? Slot / 64 : 0] >> (Slot % 64)) & 1) != 0);
			NumDropped += int32(bDropped);
			// Cleared at once: a later entry may move back into this one.
			InUse[Word] &= ~(uint64(bDropped) << (Position % 64));
			Entry.Object = reinterpret_cast<UObject*>(UPTRINT(Entry.Object) & (UPTRINT(bDropped) - 1));
			if (!bDropped & (HomeOf(Entry.Hash) != Position))
			{
				MoveBackTowardsHome(Position);
			}
		}
	}
	return NumDropped;
}

void FObjectNameRegistry::MoveBackTowardsHome(SIZE_T Position)
{
	SIZE_T Target = HomeOf(Entries[Position].Hash);
	while (Target != Position && Entries[Target].Object != nullptr)
	{
		Target = (Target + 1) & Mask;
	}
	if (Target != Position)
	{
		Entries[Target] = Entries[Position];
		Entries[Position] = FEntry();
		SetInUse(Target, true);
		SetInUse(Position, false);
	}
}

void FObjectNameRegistry::Grow()
{
	Rehash(std::max(MinCapacity, Entries.size() * 2));
}

void FObjectNameRegistry::ShrinkAfterCollection(int32 NumAtPeak)
{
	// Back to the size Grow gives the peak, and only from four times that:
	// peaks that vary a little from one collection to the next never make
	// the table shrink and grow back.
	const SIZE_T Fitting = std::max(MinCapacity, std::bit_ceil(SIZE_T(NumAtPeak) * 2));
	if (Entries.size() >= Fitting * 4)
	{
		Rehash(Fitting);
	}
}

void FObjectNameRegistry::Rehash(SIZE_T Capacity)
{
	const std::vector<FEntry, FCacheLineAllocator<FEntry>> Old = std::move(Entries);
	const std::vector<uint64> OldInUse = std::move(InUse);
	Entries.assign(Capacity, FEntry());
	InUse.assign(Capacity / 64, 0);
	Mask = Capacity - 1;
	Shift = 64 - std::countr_zero(Capacity);
	++Version;
	for (SIZE_T Word = 0; Word < OldInUse.size(); ++Word)
	{
		for (uint64 Bits = OldInUse[Word]; Bits != 0; Bits &= Bits - 1)
		{
			const FEntry& Entry = Old[Word * 64 + SIZE_T(std::countr_zero(Bits))];
			SIZE_T Position = HomeOf(Entry.Hash);
			while (Entries[Position].Object != nullptr)
			{
				Position = (Position + 1) & Mask;
			}
			Entries[Position] = Entry;
			SetInUse(Position, true);
		}
	}
}

void FObjectNameRegistry::FindAll(FName Name, TArray<UObject*>& Out) const
{
	const SIZE_T Base = Name.GetComparisonIndex().ToUnstableInt();
	const FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = Base < HeadByBaseName.size() ? HeadByBaseName[Base] : INDEX_NONE; Index != INDEX_NONE;)
	{
		const FUObjectItem* const Item = Array.IndexToItem(Index);
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object->GetFName() == Name)
		{
			Out.Add(Object);
		}
		Index = Item->NextNamesake;
	}
}

namespace UE::CoreUObject::Private
{
FTypeRegistry& FTypeRegistry::Get()
{
	static FTypeRegistry Instance;
	return Instance;
}

void FTypeRegistry::ReportError(const FString& Message)
{
	Errors.Add(Message);
	UE_LOG(LogUObject, Error, TEXT("%s"), *Message);
}

void FTypeRegistry::FinishTypeObject(UField* Type)
{
	if (Type->GetUniqueID() != INDEX_NONE)
	{
		return;
	}
	UClass* MetaClass = nullptr;
	if (dynamic_cast<UFunction*>(Type) != nullptr)
	{
		MetaClass = UFunction::StaticClass();
	}
	else if (dynamic_cast<UClass*>(Type) != nullptr)
	{
		MetaClass = UClass::StaticClass();
	}
	else if (dynamic_cast<UScriptStruct*>(Type) != nullptr)
	{
		MetaClass = UScriptStruct::StaticClass();
	}
	else if (dynamic_cast<UEnum*>(Type) != nullptr)
	{
		MetaClass = UEnum::StaticClass();
	}
	UObject* Outer = Type->GetOuter();
	if (Outer == nullptr)
	{
		Outer = CreatePackage(*Type->GetPackageName());
	}
	SetObjectIdentity(Type, MetaClass, Type->GetFName(), Outer, Type->GetFlags() | RF_Public | RF_MarkAsNative);
	FObjectSystemInternals::SetInternalIndex(Type, FUObjectArray::Get().AllocateIndex(Type));
	FUObjectArray::Get().SetRootFlags(Type->GetUniqueID(), EInternalObjectFlags::RootSet | EInternalObjectFlags::Native);
	FObjectNameRegistry::Get().Add(Type);
}

void FTypeRegistry::RegisterType(UStruct* Type)
{
	Type->ConditionalRegister();
}

void FTypeRegistry::RegisterEnum(UEnum* Enum)
{
	Enum->RunRegistration();
}

void FTypeRegistry::RegisterPending()
{
	// Package by package, in the order packages first appeared; within a
	// package, in queue order. Registering may queue more (script structs
	// first used by a class), so loop until nothing is left.
	while (Pending.Num() > 0)
	{
		TArray<UField*> Batch = MoveTemp(Pending);
		Pending.Reset();
		TArray<FString> PackageOrder;
		for (UField* Type : Batch)
		{
			PackageOrder.AddUnique(Type->GetPackageName());
		}
		for (const FString& Package : PackageOrder)
		{
			for (UField* Type : Batch)
			{
				if (Type->GetPackageName() != Package)
				{
					continue;
				}
				if (UEnum* const Enum = dynamic_cast<UEnum*>(Type))
				{
					RegisterEnum(Enum);
				}
				else if (UStruct* const Struct = dynamic_cast<UStruct*>(Type))
				{
					RegisterType(Struct);
				}
			}
		}
	}
}

// Objects that need no more than the allocator's own alignment come from
// plain operator new: the aligned form takes a slower path for every size.
void* AllocateObjectMemory(int32 Size, int32 Alignment)
{
	void* const Memory = SIZE_T(Alignment) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
							 ? ::operator new(size_t(Size))
							 : ::operator new (size_t(Size), std::align_val_t{size_t(Alignment)});
	std::memset(Memory, 0, size_t(Size));
	return Memory;
}

void FreeObjectMemory(void* Memory, int32 Alignment)
{
	if (SIZE_T(Alignment) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
	{
		::operator delete(Memory);
	}
	else
	{
		::operator delete (Memory, std::align_val_t{size_t(Alignment)});
	}
}

const TCHAR* SkipWhitespace(const TCHAR* Buffer)
{
	while (Buffer != nullptr && (*Buffer == ' ' || *Buffer == '\t' || *Buffer == '\r' || *Buffer == '\n'))
	{
		++Buffer;
	}
	return Buffer;
}

const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool* bOutQuoted)
{
	Out.Empty();
	Buffer = SkipWhitespace(Buffer);
	if (bOutQuoted != nullptr)
	{
		*bOutQuoted = false;
	}
	if (*Buffer == '"')
	{
		if (bOutQuoted != nullptr)
		{
			*bOutQuoted = true;
		}
		++Buffer;
		while (*Buffer != '"')
		{
			if (*Buffer == 0)
			{
				return nullptr;
			}
			if (*Buffer == '\\' && Buffer[1] != 0)
			{
				++Buffer;
				switch (*Buffer)
				{
					case 'n':
						Out.AppendChar('\n');
						break;
					case 't':
						Out.AppendChar('\t');
						break;
					default:
						Out.AppendChar(*Buffer);
						break;
				}
				++Buffer;
				continue;
			}
			Out.AppendChar(*Buffer++);
		}
		return Buffer + 1;
	}
	while (*Buffer != 0 && *Buffer != ',' && *Buffer != ')' && *Buffer != '(' && *Buffer != '=')
	{
		Out.AppendChar(*Buffer++);
	}
	Out.TrimEndInline();
	return Buffer;
}

void AppendQuoted(FString& Out, const FString& Value)
{
	Out.AppendChar('"');
	for (int32 Index = 0; Index < Value.Len(); ++Index)
	{
		const TCHAR Character = Value[Index];
		if (Character == '"' || Character == '\\')
		{
			Out.AppendChar('\\');
			Out.AppendChar(Character);
		}
		else if (Character == '\n')
		{
			Out += TEXT("\\n");
		}
		else
		{
			Out.AppendChar(Character);
		}
	}
	Out.AppendChar('"');
}

const TCHAR* ReadListSeparator(const TCHAR* Buffer, bool& bOutClosed)
{
	bOutClosed = false;
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer == ',')
	{
		return Buffer + 1;
	}
	if (*Buffer == ')')
	{
		bOutClosed = true;
		return Buffer + 1;
	}
	return nullptr;
}

[[noreturn]] void UnusableTypeOperation()
{
	checkf(false, "A reflected value of a type that cannot be constructed or copied was used.");
	std::abort();
}
} // namespace UE::CoreUObject::Private
