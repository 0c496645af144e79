#include "Serialization/TaggedPropertySerialization.h"

#include "../UObject/ObjectSystem.h"
#include "../UObject/ScratchValue.h"
#include "FixedBlockValues.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
// Appends the full type of a property, inner types included, so that a tag
// whose stored layout differs from the current property is recognised and
// skipped. Appended in place, into strings a session keeps between passes.
void AppendTagType(const FProperty* Property, FString& Out)
{
	Out += Property->GetTypeName();
	if (const FArrayProperty* const Array = CastField<FArrayProperty>(Property))
	{
		Out += TEXT("<");
		AppendTagType(Array->Inner, Out);
		Out += TEXT(">");
	}
	else if (const FSetProperty* const Set = CastField<FSetProperty>(Property))
	{
		Out += TEXT("<");
		AppendTagType(Set->ElementProp, Out);
		Out += TEXT(">");
	}
	else if (const FMapProperty* const Map = CastField<FMapProperty>(Property))
	{
		Out += TEXT("<");
		AppendTagType(Map->KeyProp, Out);
		Out += TEXT(",");
		AppendTagType(Map->ValueProp, Out);
		Out += TEXT(">");
	}
	else if (const FStructProperty* const Struct = CastField<FStructProperty>(Property))
	{
		Out += TEXT("(");
		if (Struct->Struct != nullptr)
		{
			Struct->Struct->GetFName().AppendString(Out);
		}
		Out += TEXT(")");
	}
}

bool IsSavedProperty(const FProperty* Property)
{
	return !Property->HasAnyPropertyFlags(CPF_Transient);
}

bool IsDelegate(const FProperty* Property)
{
	return Property->IsA<FDelegateProperty>() || Property->IsA<FMulticastDelegateProperty>();
}

// How a value is written and read, decided once per property: the common
// kinds are handled here without a virtual call per value; the rest go
// through the property's own SerializeItem.
enum class EValueKind : uint8
{
	// A number: its raw bytes.
	Bytes,
	// A bool or bit: one byte, 0 or 1.
	Bool,
	// A struct value: a block of its own.
	Struct,
	// A delegate: an empty invocation list.
	Delegate,
	// An array of numbers: its count and its elements' bytes, whose size is
	// known before it is written.
	NumberArray,
	// Any other array, a set or a map: its count and its elements, each
	// written as its property's SerializeItem writes it, with what an element
	// needs decided once per container rather than once per element.
	Array,
	Set,
	Map,
	Other,
};

EValueKind KindOf(const FProperty* Property)
{
	if (IsDelegate(Property))
	{
		return EValueKind::Delegate;
	}
	if (Property->IsA<FNumericProperty>())
	{
		return EValueKind::Bytes;
	}
	if (Property->IsA<FBoolProperty>())
	{
		return EValueKind::Bool;
	}
	if (const FArrayProperty* const Array = CastField<FArrayProperty>(Property))
	{
		return CastField<FNumericProperty>(Array->Inner) != nullptr ? EValueKind::NumberArray : EValueKind::Array;
	}
	if (Property->IsA<FSetProperty>())
	{
		return EValueKind::Set;
	}
	if (Property->IsA<FMapProperty>())
	{
		return EValueKind::Map;
	}
	const FStructProperty* const Struct = CastField<FStructProperty>(Property);
	return Struct != nullptr && Struct->Struct != nullptr ? EValueKind::Struct : EValueKind::Other;
}

// The longest encoded varint.
constexpr int32 MaxVarintSize = 5;
// Room for an encoded varint, rounded up to a word so that copying it never
// reads past the buffer, whichever small copy is used.
constexpr int32 VarintRoom = 8;

// Unsigned LEB128: seven bits a byte, low bits first; at most five bytes,
// for which Bytes must have room. Returns the number of bytes used.
int32 EncodeVarint(uint32 Value, uint8* Bytes)
{
	int32 Num = 0;
	do
	{
		Bytes[Num++] = uint8((Value & 0x7F) | (Value >= 0x80 ? 0x80 : 0));
		Value >>= 7;
	} while (Value != 0);
	return Num;
}

template <typename TArchive>
void WriteVarint(TArchive& Ar, uint32 Value)
{
	uint8 Bytes[VarintRoom];
	Ar.Serialize(Bytes, EncodeVarint(Value, Bytes));
}

// Generic over the archive so that the pass's own reader, which is final,
// reads each byte without a virtual call.
template <typename TArchive>
bool ReadVarint(TArchive& Ar, uint32& Out)
{
	Out = 0;
	for (int32 Shift = 0; Shift < 7 * MaxVarintSize; Shift += 7)
	{
		uint8 Byte = 0;
		Ar.Serialize(&Byte, 1);
		if (Ar.IsError())
		{
			return false;
		}
		Out |= uint32(Byte & 0x7F) << Shift;
		if ((Byte & 0x80) == 0)
		{
			return true;
		}
	}
	Ar.SetError();
	return false;
}

// Reads a table or list count that needs at least one byte per entry.
bool ReadCount(FArchive& Ar, uint32& Out)
{
	if (!ReadVarint(Ar, Out))
	{
		return false;
	}
	const int64 Remaining = Ar.GetRemainingBytes();
	if (Remaining != INDEX_NONE && int64(Out) > Remaining)
	{
		Ar.SetError();
		return false;
	}
	return true;
}

// Copies Num bytes. Most copies of a pass are a number, a key or a size of a
// few bytes: those are copied inline rather than by a call.
void CopyBytes(void* Out, const void* In, int64 Num)
{
	switch (Num)
	{
		case 1:
			std::memcpy(Out, In, 1);
			break;
		case 2:
			std::memcpy(Out, In, 2);
			break;
		case 3:
			std::memcpy(Out, In, 3);
			break;
		case 4:
			std::memcpy(Out, In, 4);
			break;
		case 8:
			std::memcpy(Out, In, 8);
			break;
		default:
			std::memcpy(Out, In, size_t(Num));
			break;
	}
}

class FSession;

// Appends to a byte array it does not own; names go through the session's
// base table. Every value of a pass is written straight into that array.
class FTaggedWriter final : public FArchive
{
public:
	FTaggedWriter(FSession& InSession, TArray<uint8>& InBytes) : Session(InSession), Bytes(InBytes)
	{
		SetIsSaving(true);
	}

	void Serialize(void* Data, int64 Num) override
	{
		if (Num > 0)
		{
			const int32 At = Bytes.AddUninitialized(int32(Num));
			CopyBytes(Bytes.GetData() + At, Data, Num);
		}
	}
	int64 Tell() override { return Bytes.Num(); }
	int64 TotalSize() override { return Bytes.Num(); }
	FArchive& operator<<(FName& Value) override;

	// Appends Head, then Num bytes of Value, in one step.
	void WriteHeaded(const uint8* Head, int32 HeadSize, const void* Value, int32 Num)
	{
		const int32 At = Bytes.AddUninitialized(HeadSize + Num);
		uint8* const Out = Bytes.GetData() + At;
		CopyBytes(Out, Head, HeadSize);
		CopyBytes(Out + HeadSize, Value, Num);
	}

	// Starts a value whose size goes in front of it: one byte is kept for the
	// size, which fits most values; returns where the value starts.
	int32 BeginSized()
	{
		Bytes.AddUninitialized(1);
		return Bytes.Num();
	}
	// Writes the size of the value begun at Start, moving the value up only
	// when its size needs more than the byte kept for it.
	void EndSized(int32 Start)
	{
		uint8 Size[VarintRoom];
		const int32 Width = EncodeVarint(uint32(Bytes.Num() - Start), Size);
		if (Width > 1)
		{
			Bytes.InsertUninitialized(Start, Width - 1);
		}
		CopyBytes(Bytes.GetData() + Start - 1, Size, Width);
	}
	// Appends Head, the varint Size, then Num bytes of Value, in one step.
	void WriteSizedHeaded(const uint8* Head, int32 HeadSize, uint32 Size, const void* Value, int32 Num)
	{
		uint8 SizeBytes[VarintRoom];
		const int32 SizeWidth = EncodeVarint(Size, SizeBytes);
		const int32 At = Bytes.AddUninitialized(HeadSize + SizeWidth + Num);
		uint8* const Out = Bytes.GetData() + At;
		CopyBytes(Out, Head, HeadSize);
		CopyBytes(Out + HeadSize, SizeBytes, SizeWidth);
		CopyBytes(Out + HeadSize + SizeWidth, Value, Num);
	}
	// Bytes past those it appends that a caller of Extend may overwrite, so
	// that small blocks are written in whole words.
	static constexpr int32 WriteRoom = int32(sizeof(uint64));
	// Appends Num bytes for the caller to write, behind which WriteRoom more
	// bytes of the buffer may be overwritten; returns where they start.
	uint8* Extend(int32 Num)
	{
		const int32 At = Bytes.Num();
		if (Bytes.GetSlack() < Num + WriteRoom)
		{
			Bytes.AddUninitialized(Num + WriteRoom);
			Bytes.SetNumUninitialized(At + Num, false);
		}
		else
		{
			Bytes.AddUninitialized(Num);
		}
		return Bytes.GetData() + At;
	}
	// Ends the bytes appended by Extend at End, when fewer were written than asked for.
	void EndAt(const uint8* End) { Bytes.SetNumUninitialized(int32(End - Bytes.GetData()), false); }
	// A uint32 written later, at At, once it is known.
	int32 ReserveUInt32() { return Bytes.AddUninitialized(int32(sizeof(uint32))); }
	void PatchUInt32(int32 At, uint32 Value) { std::memcpy(Bytes.GetData() + At, &Value, sizeof(Value)); }

	FSession& Session;
	TArray<uint8>& Bytes;
};

// Reads a span of bytes it does not own, never past its limit (the end of
// the value being read); names come from the session's base table.
class FTaggedReader final : public FArchive
{
public:
	FTaggedReader(FSession& InSession, const uint8* InData, int64 InSize)
		: Session(InSession), Data(InData), Limit(InSize)
	{
		SetIsLoading(true);
	}

	void Serialize(void* Out, int64 Num) override
	{
		if (Num <= 0)
		{
			return;
		}
		if (IsError() || Num > Limit - Offset)
		{
			std::memset(Out, 0, size_t(Num));
			SetError();
			return;
		}
		CopyBytes(Out, Data + Offset, Num);
		Offset += Num;
	}
	int64 Tell() override { return Offset; }
	int64 TotalSize() override { return Limit; }
	void Seek(int64 InPos) override
	{
		if (InPos < 0 || InPos > Limit)
		{
			SetError();
			return;
		}
		Offset = InPos;
	}
	FArchive& operator<<(FName& Value) override;

	int64 Remaining() const { return Limit - Offset; }
	// A varint, read in place while its longest form fits in what is left.
	bool ReadVarint(uint32& Out)
	{
		if (Offset < Limit && Data[Offset] < 0x80)
		{
			Out = Data[Offset++];
			return true;
		}
		if (IsError() || Limit - Offset < MaxVarintSize)
		{
			return ::ReadVarint(*this, Out);
		}
		Out = 0;
		for (int32 Shift = 0; Shift < 7 * MaxVarintSize; Shift += 7)
		{
			const uint8 Byte = Data[Offset++];
			Out |= uint32(Byte & 0x7F) << Shift;
			if ((Byte & 0x80) == 0)
			{
				return true;
			}
		}
		SetError();
		return false;
	}
	// The next Num bytes, left unread; null when fewer are left or reading failed.
	const uint8* Peek(int64 Num) const { return !IsError() && Num <= Limit - Offset ? Data + Offset : nullptr; }
	// Limits reading to the next Num bytes (which must be there); returns the
	// limit to give back to Release.
	int64 Narrow(int64 Num)
	{
		const int64 Previous = Limit;
		Limit = Offset + Num;
		return Previous;
	}
	// Ends a narrowed value: reading goes on after it, up to PreviousLimit.
	void Release(int64 PreviousLimit)
	{
		Offset = Limit;
		Limit = PreviousLimit;
	}
	void Skip(int64 Num) { Offset += Num; }

	FSession& Session;

private:
	const uint8* Data;
	int64 Limit;
	int64 Offset = 0;
};

// A property slot being saved: the property and its array index.
struct FTagSlot
{
	const FProperty* Property;
	int32 ArrayIndex;

	friend bool operator==(const FTagSlot& A, const FTagSlot& B)
	{
		return A.Property == B.Property && A.ArrayIndex == B.ArrayIndex;
	}
	friend uint32 GetTypeHash(const FTagSlot& Slot)
	{
		return HashCombineFast(GetTypeHash(Slot.Property), uint32(Slot.ArrayIndex));
	}
};

// Where element ArrayIndex of Property is in its container (as ContainerPtrToValuePtr finds it).
int32 ValueOffsetOf(const FProperty* Property, int32 ArrayIndex)
{
	return Property->GetOffset_ForInternal() + ArrayIndex * Property->ElementSize;
}

// A saved property slot of a struct with everything its value needs: made
// once per struct and pass, so a value costs no lookups.
struct FPlannedSlot
{
	FPlannedSlot(const FProperty* InProperty, int32 InArrayIndex, uint32 Key)
		: Property(InProperty), ValueOffset(ValueOffsetOf(InProperty, InArrayIndex)), Kind(KindOf(InProperty))
	{
		KeySize = uint8(EncodeVarint(Key, Head));
		FixedSize = Kind == EValueKind::Bytes ? Property->ElementSize : (Kind == EValueKind::Bool ? 1 : 0);
		HeadSize = KeySize;
		if (FixedSize > 0)
		{
			HeadSize += uint8(EncodeVarint(uint32(FixedSize), Head + KeySize));
		}
	}

	const FProperty* Property;
	int32 ValueOffset;
	EValueKind Kind;
	// The size of every value of a number or bool (0 for the other kinds).
	int32 FixedSize;
	// What goes in front of the value: the key (one more than the tag's table
	// index), followed for a fixed size by that size.
	uint8 Head[2 * VarintRoom];
	uint8 KeySize;
	uint8 HeadSize;
};

// The byte of a bool's value.
uint8 BoolByte(const FProperty* Property, const void* Value)
{
	return static_cast<const FBoolProperty*>(Property)->GetPropertyValue(Value) ? 1 : 0;
}

// Adds the value of a number or bool slot to Values, at BlockOffset of its
// block; false for a slot that a fixed block cannot hold.
bool AddFixedValue(FFixedBlockValues& Values, const FProperty* Property, EValueKind Kind, int32 BlockOffset,
				   int32 ValueOffset)
{
	if (Kind == EValueKind::Bool)
	{
		Values.AddBool(static_cast<const FBoolProperty*>(Property), BlockOffset, ValueOffset);
		return true;
	}
	return Kind == EValueKind::Bytes && Values.AddNumber(BlockOffset, ValueOffset, Property->ElementSize);
}

// Saving: the saved slots of a struct in writing order.
struct FStructPlan
{
	const UStruct* Struct = nullptr;
	TArray<FPlannedSlot> Slots;
	// A struct whose every slot holds a number or bool has a block of one
	// size and shape, FixedSize bytes: FixedWords is it whole (keys, sizes
	// and the end) with zeros where the values go, in whole words, so that a
	// value of the struct is written as a copy of those words with its values
	// put in. FixedSize is 0 for any other struct.
	TArray<uint64> FixedWords;
	int32 FixedSize = 0;
	FFixedBlockValues FixedValues;

	/** Empties the plan for another struct, keeping its storage. */
	void Reset(const UStruct* InStruct)
	{
		Struct = InStruct;
		Slots.Reset();
		FixedWords.Reset();
		FixedSize = 0;
		FixedValues.Reset();
	}

	/** Block: scratch for the block being laid out, emptied first. */
	void MakeFixedBlock(TArray<uint8>& Block)
	{
		Block.Reset();
		for (const FPlannedSlot& Slot : Slots)
		{
			if (!AddFixedValue(FixedValues, Slot.Property, Slot.Kind, Block.Num() + Slot.HeadSize, Slot.ValueOffset))
			{
				return;
			}
			Block.Append(Slot.Head, Slot.HeadSize);
			Block.AddZeroed(Slot.FixedSize);
		}
		Block.Add(0);
		FixedSize = Block.Num();
		FixedWords.SetNumZeroed((FixedSize + int32(sizeof(uint64)) - 1) / int32(sizeof(uint64)));
		std::memcpy(FixedWords.GetData(), Block.GetData(), size_t(FixedSize));
	}
};

// Loading: the block a struct of numbers and bools has when it was written
// with the struct's current properties, keyed by this file's tag table. A
// block that matches it in every byte but the values is read by copying the
// values, which is what reading it tag by tag would do; any other block
// (another version of the struct, tags in another order, a damaged value)
// is read the general way.
struct FFixedLayout
{
	// A word of the block at Offset: under Mask, its bytes must be Word.
	// Masks clear the values, and all of a bool's byte but its lowest bit
	// (a bool other than 0 or 1 is no block as written).
	struct FCheck
	{
		int32 Offset;
		uint64 Word;
		uint64 Mask;
	};

	const UStruct* Struct = nullptr;
	// 0 when the struct holds anything but numbers and bools, or a property
	// of it has no tag in the file.
	int32 Size = 0;
	FFixedBlockValues Values;
	// Whole words from the start; the last one overlaps the one before it
	// when the size is not a whole number of words, and a block shorter than
	// a word is one word of which only its bytes count.
	TArray<FCheck> Checks;
	// Whether taking the values out writes every byte of a value of the struct.
	bool bFillsWhole = false;

	void MakeChecks(const TArray<uint8>& Block)
	{
		Size = Block.Num();
		TArray<uint8> Mask;
		Mask.Init(0xFF, Size);
		Values.ForEachNumber([&Mask](int32 BlockOffset, int32 Width)
							{ std::memset(Mask.GetData() + BlockOffset, 0, size_t(Width)); });
		Values.ForEachBool([&Mask](int32 BlockOffset) { Mask[BlockOffset] = 0xFE; });
		const auto AddCheck = [&](int32 Offset)
		{
			FCheck& Check = Checks.Emplace_GetRef(FCheck{Offset, 0, 0});
			const size_t Bytes = size_t(Size - Offset < int32(sizeof(uint64)) ? Size - Offset : int32(sizeof(uint64)));
			std::memcpy(&Check.Word, Block.GetData() + Offset, Bytes);
			std::memcpy(&Check.Mask, Mask.GetData() + Offset, Bytes);
			Check.Word &= Check.Mask;
		};
		int32 At = 0;
		for (; At + int32(sizeof(uint64)) <= Size; At += int32(sizeof(uint64)))
		{
			AddCheck(At);
		}
		if (At < Size)
		{
			AddCheck(Size >= int32(sizeof(uint64)) ? Size - int32(sizeof(uint64)) : 0);
		}
		bFillsWhole = Values.FillsWhole(Struct->GetStructureSize());
	}

	// Whether the block at Block (Size bytes) is laid out as written.
	bool Matches(const uint8* Block) const
	{
		if (Size < int32(sizeof(uint64)))
		{
			uint64 Word = 0;
			std::memcpy(&Word, Block, size_t(Size));
			return ((Word & Checks[0].Mask) ^ Checks[0].Word) == 0;
		}
		uint64 Differences = 0;
		for (const FCheck* Check = Checks.GetData(), *End = Check + Checks.Num(); Check != End; ++Check)
		{
			uint64 Word;
			std::memcpy(&Word, Block + Check->Offset, sizeof(Word));
			Differences |= (Word & Check->Mask) ^ Check->Word;
		}
		return Differences == 0;
	}
};

// What a stored tag fills in one struct (a null property: skipped).
struct FResolvedTag
{
	const UStruct* Struct;
	const FProperty* Property;
	EValueKind Kind;
	// Where the slot's value is in the container.
	int32 ValueOffset;
};

// One property slot of a stored block: the property's name, full type and array index.
struct FTagEntry
{
	FName Name;
	FString Type;
	int32 ArrayIndex = 0;
	// Loading: what this entry means in each struct met so far.
	TArray<FResolvedTag, TInlineAllocator<1>> Resolved;
};

// One save or load: the name and tag tables (written after the body, whose
// values add to them, and read before it), the archive the pass reads or
// writes its values with, and the caches. A session serves pass after pass
// (FSessionLease): the end of a pass empties the tables and plans and keeps
// their storage, tag types and names included.
class FSession
{
public:
	static thread_local FSession* Current;

	FSession() = default;
	FSession(const FSession&) = delete;
	FSession& operator=(const FSession&) = delete;

	void Begin()
	{
		Previous = Current;
		Current = this;
	}
	void End()
	{
		Current = Previous;
		Archive = nullptr;
		Bases.Reset();
		BaseIndices.Reset();
		LastBase = FName();
		LastBaseIndex = INDEX_NONE;
		NumTagsUsed = 0;
		TagKeys.Reset();
		NumPlansUsed = 0;
		LastPlanned = nullptr;
		Layouts.clear();
		LastLayout = nullptr;
	}

	bool Owns(const FArchive& Ar) const { return &Ar == Archive; }

	// Saving. A name is written as its base's index in the base table and
	// its number: only the few distinct bases are looked up, the last one
	// without a lookup at all.
	template <typename TArchive>
	void WriteName(TArchive& Ar, FName Name)
	{
		uint8 Bytes[MaxNameSize];
		Ar.Serialize(Bytes, PutName(Bytes, Name) - Bytes);
	}
	// The longest name written.
	static constexpr int32 MaxNameSize = 2 * MaxVarintSize;
	// Writes Name at Out, which has room for MaxNameSize bytes; returns the end of what it wrote.
	uint8* PutName(uint8* Out, FName Name)
	{
		Out += EncodeVarint(BaseIndex(FName(Name, NAME_NO_NUMBER_INTERNAL)), Out);
		return Out + EncodeVarint(uint32(Name.GetNumber()), Out);
	}
	uint32 TagKey(const FProperty* Property, int32 ArrayIndex)
	{
		const FTagSlot Slot{Property, ArrayIndex};
		if (const int32* const Found = TagKeys.Find(Slot))
		{
			return uint32(*Found);
		}
		// The name's base enters the base table now, so the tables can be written bases first.
		BaseIndex(FName(Property->GetFName(), NAME_NO_NUMBER_INTERNAL));
		FTagEntry& Entry = AddTag();
		Entry.Name = Property->GetFName();
		AppendTagType(Property, Entry.Type);
		Entry.ArrayIndex = ArrayIndex;
		return uint32(TagKeys.Add(Slot, NumTagsUsed - 1));
	}
	// The plan of Struct. The result stays valid for the whole pass (plans
	// of nested structs are made while it is walked). Making it enters the
	// struct's tags in the tag table, so it is asked for when the first
	// value of the struct is written, keeping the table's order.
	const FStructPlan& PlanOf(const UStruct* Struct)
	{
		if (LastPlanned != nullptr && LastPlanned->Struct == Struct)
		{
			return *LastPlanned;
		}
		for (int32 Index = 0; Index < NumPlansUsed; ++Index)
		{
			if (Plans[SIZE_T(Index)]->Struct == Struct)
			{
				LastPlanned = Plans[SIZE_T(Index)].get();
				return *LastPlanned;
			}
		}
		if (SIZE_T(NumPlansUsed) == Plans.size())
		{
			Plans.emplace_back(std::make_unique<FStructPlan>());
		}
		FStructPlan& Plan = *Plans[SIZE_T(NumPlansUsed++)];
		Plan.Reset(Struct);
		for (const FProperty* Property : Struct->GetAllProperties())
		{
			for (int32 Index = 0; IsSavedProperty(Property) && Index < Property->ArrayDim; ++Index)
			{
				Plan.Slots.Emplace(Property, Index, TagKey(Property, Index) + 1);
			}
		}
		Plan.MakeFixedBlock(BlockScratch);
		LastPlanned = &Plan;
		return Plan;
	}
	// The base table (the names' distinct base strings), then the tag table.
	void WriteTables(FArchive& Ar)
	{
		WriteVarint(Ar, uint32(Bases.Num()));
		for (const FName& Base : Bases)
		{
			// A base has no number: its string is its plain name.
			TextScratch.Reset();
			Base.AppendString(TextScratch);
			Ar << TextScratch;
		}
		WriteVarint(Ar, uint32(NumTagsUsed));
		for (int32 Key = 0; Key < NumTagsUsed; ++Key)
		{
			FTagEntry& Entry = Tags[Key];
			WriteName(Ar, Entry.Name);
			Ar << Entry.Type;
			WriteVarint(Ar, uint32(Entry.ArrayIndex));
		}
	}

	// Loading.
	bool ReadTables(FArchive& Ar)
	{
		if (!ReadBases(Ar))
		{
			return false;
		}
		uint32 NumTags = 0;
		if (!ReadCount(Ar, NumTags))
		{
			return false;
		}
		Tags.Reserve(int32(NumTags));
		for (uint32 Index = 0; Index < NumTags; ++Index)
		{
			FTagEntry& Entry = AddTag();
			uint32 ArrayIndex = 0;
			if (!ReadName(Ar, Entry.Name))
			{
				return false;
			}
			Ar << Entry.Type;
			if (!ReadVarint(Ar, ArrayIndex) || ArrayIndex > uint32(INT32_MAX))
			{
				Ar.SetError();
				return false;
			}
			Entry.ArrayIndex = int32(ArrayIndex);
		}
		return !Ar.IsError();
	}
	bool ReadBases(FArchive& Ar)
	{
		uint32 NumBases = 0;
		if (!ReadCount(Ar, NumBases))
		{
			return false;
		}
		Bases.Reserve(int32(NumBases));
		FString Text;
		for (uint32 Index = 0; Index < NumBases; ++Index)
		{
			Ar << Text;
			if (Ar.IsError())
			{
				return false;
			}
			Bases.Add(FName(*Text, NAME_NO_NUMBER_INTERNAL));
		}
		return true;
	}
	// Each base is interned once; the names made from it need no lookup.
	// False (with the error set) for a base outside the table or a number
	// out of range.
	template <typename TArchive>
	bool ReadName(TArchive& Ar, FName& Out) const
	{
		const auto Read = [&Ar](uint32& Value)
		{
			if constexpr (std::is_same_v<TArchive, FTaggedReader>)
			{
				return Ar.ReadVarint(Value);
			}
			else
			{
				return ReadVarint(Ar, Value);
			}
		};
		uint32 Base = 0;
		uint32 Number = 0;
		if (!Read(Base) || Base >= uint32(Bases.Num()) || !Read(Number) || Number > uint32(INT32_MAX))
		{
			Ar.SetError();
			return false;
		}
		Out = FName(Bases[int32(Base)], int32(Number));
		return true;
	}
	// What a stored tag fills in Struct; its property is null when it is to be skipped.
	const FResolvedTag& Resolve(const UStruct* Struct, uint32 Key)
	{
		FTagEntry& Entry = Tags[int32(Key)];
		for (const FResolvedTag& Known : Entry.Resolved)
		{
			if (Known.Struct == Struct)
			{
				return Known;
			}
		}
		const FProperty* Property = Struct->FindPropertyByName(Entry.Name);
		if (Property != nullptr && (!IsSavedProperty(Property) || IsDelegate(Property) || Entry.ArrayIndex < 0 ||
									Entry.ArrayIndex >= Property->ArrayDim || !HasTagType(Entry, Property)))
		{
			Property = nullptr;
		}
		return Entry.Resolved.Emplace_GetRef(
			FResolvedTag{Struct, Property, Property != nullptr ? KindOf(Property) : EValueKind::Other,
						 Property != nullptr ? ValueOffsetOf(Property, Entry.ArrayIndex) : 0});
	}
	int32 NumTags() const { return NumTagsUsed; }
	// The fixed layout of Struct in this file (see FFixedLayout), made when first asked for.
	const FFixedLayout& FixedLayoutOf(const UStruct* Struct)
	{
		if (LastLayout != nullptr && LastLayout->Struct == Struct)
		{
			return *LastLayout;
		}
		for (const std::unique_ptr<FFixedLayout>& Layout : Layouts)
		{
			if (Layout->Struct == Struct)
			{
				LastLayout = Layout.get();
				return *Layout;
			}
		}
		LastLayout = Layouts.emplace_back(std::make_unique<FFixedLayout>()).get();
		MakeFixedLayout(Struct, *LastLayout);
		return *LastLayout;
	}

	// The writer or reader of this pass's values.
	FArchive* Archive = nullptr;
	// The class path of the object a pass saves, kept for the next pass.
	FString ClassPath;

private:
	void MakeFixedLayout(const UStruct* Struct, FFixedLayout& Layout)
	{
		Layout.Struct = Struct;
		TArray<uint8> Block;
		for (const FProperty* Property : Struct->GetAllProperties())
		{
			for (int32 Index = 0; IsSavedProperty(Property) && Index < Property->ArrayDim; ++Index)
			{
				const EValueKind Kind = KindOf(Property);
				const int32 Size = Kind == EValueKind::Bytes ? Property->ElementSize : (Kind == EValueKind::Bool ? 1 : 0);
				const int32 Key = Size > 0 ? FindTagKey(Struct, Property, Index) : INDEX_NONE;
				if (Key == INDEX_NONE)
				{
					return;
				}
				uint8 Head[2 * VarintRoom];
				const int32 KeySize = EncodeVarint(uint32(Key) + 1, Head);
				const int32 HeadSize = KeySize + EncodeVarint(uint32(Size), Head + KeySize);
				if (!AddFixedValue(Layout.Values, Property, Kind, Block.Num() + HeadSize, ValueOffsetOf(Property, Index)))
				{
					return;
				}
				Block.Append(Head, HeadSize);
				Block.AddZeroed(Size);
			}
		}
		Block.Add(0);
		Layout.MakeChecks(Block);
	}
	// The first tag of the table that fills slot Index of Property in Struct; INDEX_NONE when none does.
	int32 FindTagKey(const UStruct* Struct, const FProperty* Property, int32 Index)
	{
		for (int32 Key = 0; Key < NumTagsUsed; ++Key)
		{
			if (Tags[Key].Name == Property->GetFName() && Tags[Key].ArrayIndex == Index &&
				Resolve(Struct, uint32(Key)).Property == Property)
			{
				return Key;
			}
		}
		return INDEX_NONE;
	}

	// The next entry of the tag table, empty; an entry of an earlier pass is
	// taken again with the storage of its type.
	FTagEntry& AddTag()
	{
		if (NumTagsUsed == Tags.Num())
		{
			Tags.AddDefaulted();
		}
		FTagEntry& Entry = Tags[NumTagsUsed++];
		Entry.Type.Reset();
		Entry.ArrayIndex = 0;
		Entry.Resolved.Reset();
		return Entry;
	}
	bool HasTagType(const FTagEntry& Entry, const FProperty* Property)
	{
		TextScratch.Reset();
		AppendTagType(Property, TextScratch);
		return Entry.Type == TextScratch;
	}

	uint32 BaseIndex(FName Base)
	{
		if (Base == LastBase && LastBaseIndex != INDEX_NONE)
		{
			return uint32(LastBaseIndex);
		}
		const int32* const Found = BaseIndices.Find(Base);
		LastBase = Base;
		LastBaseIndex = Found != nullptr ? *Found : BaseIndices.Add(Base, Bases.Add(Base));
		return uint32(LastBaseIndex);
	}

	FSession* Previous = nullptr;
	// The names' distinct bases, each with number none.
	TArray<FName> Bases;
	TMap<FName, int32> BaseIndices;
	FName LastBase;
	int32 LastBaseIndex = INDEX_NONE;
	// The tag table is the first NumTagsUsed entries; those after them are kept from earlier passes.
	TArray<FTagEntry> Tags;
	int32 NumTagsUsed = 0;
	TMap<FTagSlot, int32> TagKeys;
	// This pass's plans are the first NumPlansUsed; those after them are kept from earlier passes.
	std::vector<std::unique_ptr<FStructPlan>> Plans;
	int32 NumPlansUsed = 0;
	FStructPlan* LastPlanned = nullptr;
	TArray<uint8> BlockScratch;
	FString TextScratch;
	std::vector<std::unique_ptr<FFixedLayout>> Layouts;
	FFixedLayout* LastLayout = nullptr;
};

thread_local FSession* FSession::Current = nullptr;

// The session a thread's passes share, and whether the thread's statics
// (this one among them) have been torn down.
thread_local bool bKeptSessionGone = false;
struct FKeptSession
{
	FSession Session;
	bool bLent = false;
	~FKeptSession() { bKeptSessionGone = true; }
};
thread_local FKeptSession KeptSession;

// A pass's session: the thread's kept one, so that a pass allocates nothing
// of its own once the tables have grown to their size. A pass inside a pass
// (a struct value written through an archive of its own), and one run while
// the thread's statics are torn down, have a session of their own.
class FSessionLease
{
public:
	FSessionLease()
	{
		if (!bKeptSessionGone && !KeptSession.bLent)
		{
			KeptSession.bLent = true;
			Session = &KeptSession.Session;
		}
		else
		{
			Owned = std::make_unique<FSession>();
			Session = Owned.get();
		}
		Session->Begin();
	}
	~FSessionLease()
	{
		Session->End();
		if (Owned == nullptr)
		{
			KeptSession.bLent = false;
		}
	}
	FSessionLease(const FSessionLease&) = delete;
	FSessionLease& operator=(const FSessionLease&) = delete;

	FSession& operator*() const { return *Session; }

private:
	std::unique_ptr<FSession> Owned;
	FSession* Session = nullptr;
};

FArchive& FTaggedWriter::operator<<(FName& Value)
{
	Session.WriteName(*this, Value);
	return *this;
}

FArchive& FTaggedReader::operator<<(FName& Value)
{
	if (!Session.ReadName(*this, Value))
	{
		Value = FName();
	}
	return *this;
}

void SaveBlock(FSession& Session, FTaggedWriter& Out, const UStruct* Struct, void* Data);
void SavePlannedBlock(FSession& Session, FTaggedWriter& Out, const FStructPlan& Plan, void* Data);
void LoadBlock(FSession& Session, FTaggedReader& In, const UStruct* Struct, void* Data);
void LoadLaidOutBlock(FSession& Session, FTaggedReader& In, const FFixedLayout& Layout, void* Data);

// A number or bool with its key and size, as its property's SerializeItem writes it.
void SaveFixed(FTaggedWriter& Out, const FPlannedSlot& Slot, const void* Value)
{
	if (Slot.Kind == EValueKind::Bool)
	{
		const uint8 Byte = BoolByte(Slot.Property, Value);
		Out.WriteHeaded(Slot.Head, Slot.HeadSize, &Byte, 1);
		return;
	}
	Out.WriteHeaded(Slot.Head, Slot.HeadSize, Value, Slot.FixedSize);
}

// A block of numbers and bools at Out, which has room for it and
// FTaggedWriter::WriteRoom bytes more: a copy of its fixed words with the
// values put in. Returns the end of the block.
uint8* PutFixedBlock(uint8* Out, const FStructPlan& Plan, const void* Data)
{
	const uint64* const Words = Plan.FixedWords.GetData();
	const int32 NumWords = Plan.FixedWords.Num();
	for (int32 Word = 0; Word < NumWords; ++Word)
	{
		std::memcpy(Out + Word * int32(sizeof(uint64)), Words + Word, sizeof(uint64));
	}
	Plan.FixedValues.PutIn(Out, static_cast<const uint8*>(Data));
	return Out + Plan.FixedSize;
}

// Reads a block laid out as Layout into Data; false, with nothing read, when
// the block here is laid out otherwise or holds a bool that is not 0 or 1.
bool LoadFixedBlock(FTaggedReader& In, const FFixedLayout& Layout, void* Data)
{
	const uint8* const Block = Layout.Size > 0 ? In.Peek(Layout.Size) : nullptr;
	if (Block == nullptr || !Layout.Matches(Block))
	{
		return false;
	}
	Layout.Values.TakeOut(Block, static_cast<uint8*>(Data));
	In.Skip(Layout.Size);
	return true;
}

// An array of numbers with its key and size, as its property's SerializeItem
// writes it (the count, then the elements' bytes), sized before it is written
// so that a long run of bytes is never moved behind a wider size.
void SaveNumberArray(FTaggedWriter& Out, const FPlannedSlot& Slot, void* Value)
{
	const FArrayProperty* const Array = static_cast<const FArrayProperty*>(Slot.Property);
	const int32 Num = Array->ArrayOps->Num(Value);
	const int64 Payload = int64(Num) * Array->Inner->ElementSize;
	if (Payload > int64(INT32_MAX) - int64(sizeof(int32)) - 2 * VarintRoom - Out.Bytes.Num())
	{
		Out.SetError();
		return;
	}
	Out.WriteSizedHeaded(Slot.Head, Slot.KeySize, uint32(sizeof(int32) + Payload), &Num, int32(sizeof(int32)));
	Out.Serialize(Array->ArrayOps->GetData(Value), Payload);
}

// How an element of a container (an array's, a set's, a map's key or value)
// is written and read, as its property's SerializeItem does it.
enum class EElementKind : uint8
{
	// A number: its raw bytes.
	Bytes,
	Name,
	// A struct value: a block.
	Struct,
	Other,
};

// What the elements of one property of a container need, found once per
// container value.
struct FElementCodec
{
	FElementCodec(FSession& InSession, const FProperty* InProperty) : Session(InSession), Property(InProperty)
	{
		const FStructProperty* const StructProperty = CastField<FStructProperty>(Property);
		Struct = StructProperty != nullptr ? StructProperty->Struct : nullptr;
		Kind = Property->IsA<FNumericProperty>() ? EElementKind::Bytes
			   : Property->IsA<FNameProperty>()	 ? EElementKind::Name
			   : Struct != nullptr				 ? EElementKind::Struct
												 : EElementKind::Other;
	}

	// The most bytes an element takes when that is known before any is
	// written (a number, a name, a struct of one fixed block); 0 otherwise.
	// It plans the element's struct, so it is asked for where the first
	// element would be written.
	int32 PlanMaxSize()
	{
		switch (Kind)
		{
			case EElementKind::Bytes:
				return Property->ElementSize;
			case EElementKind::Name:
				return FSession::MaxNameSize;
			case EElementKind::Struct:
				return PlanOfStruct().FixedSize;
			case EElementKind::Other:
				break;
		}
		return 0;
	}

	// Writes an element of a kind PlanMaxSize knows the size of at Out, which
	// has room for that size and FTaggedWriter::WriteRoom bytes more; returns
	// the end of what it wrote.
	uint8* Put(uint8* Out, const void* Value)
	{
		switch (Kind)
		{
			case EElementKind::Bytes:
				CopyBytes(Out, Value, Property->ElementSize);
				return Out + Property->ElementSize;
			case EElementKind::Name:
				return Session.PutName(Out, *static_cast<const FName*>(Value));
			default:
				return PutFixedBlock(Out, *Plan, Value);
		}
	}

	void Save(FTaggedWriter& Out, void* Value)
	{
		switch (Kind)
		{
			case EElementKind::Bytes:
				Out.Serialize(Value, Property->ElementSize);
				break;
			case EElementKind::Name:
				Session.WriteName(Out, *static_cast<const FName*>(Value));
				break;
			case EElementKind::Struct:
				SavePlannedBlock(Session, Out, PlanOfStruct(), Value);
				break;
			case EElementKind::Other:
				Property->SerializeItem(Out, Value);
				break;
		}
	}

	void Load(FTaggedReader& In, void* Value)
	{
		switch (Kind)
		{
			case EElementKind::Bytes:
				In.Serialize(Value, Property->ElementSize);
				break;
			case EElementKind::Name:
				In << *static_cast<FName*>(Value);
				break;
			case EElementKind::Struct:
				LoadLaidOutBlock(Session, In, LayoutOfStruct(), Value);
				break;
			case EElementKind::Other:
				Property->SerializeItem(In, Value);
				break;
		}
	}

	// Loads element Index into Scratch, which holds the element before it
	// unless loading writes all of it: reset to a new value's state first.
	void LoadIntoScratch(FTaggedReader& In, FScratchValue& Scratch, int32 Index)
	{
		// A block as written fills a struct of numbers alone in every byte.
		if (Kind == EElementKind::Struct && LayoutOfStruct().bFillsWhole && LoadFixedBlock(In, *Layout, Scratch.Get()))
		{
			return;
		}
		if (Index > 0 && Kind != EElementKind::Bytes && Kind != EElementKind::Name)
		{
			Scratch.Reset();
		}
		Load(In, Scratch.Get());
	}

	FSession& Session;
	const FProperty* Property;
	const UStruct* Struct;
	EElementKind Kind;

private:
	// Planned at the first element, where writing it element by element would plan it.
	const FStructPlan& PlanOfStruct()
	{
		if (Plan == nullptr)
		{
			Plan = &Session.PlanOf(Struct);
		}
		return *Plan;
	}
	const FFixedLayout& LayoutOfStruct()
	{
		if (Layout == nullptr)
		{
			Layout = &Session.FixedLayoutOf(Struct);
		}
		return *Layout;
	}

	const FStructPlan* Plan = nullptr;
	const FFixedLayout* Layout = nullptr;
};

// Whether Num elements of at most MaxSize bytes each (0: unknown) can be
// written in one stretch of Out's buffer, grown once for all of them.
bool FitsOneStretch(const FTaggedWriter& Out, int32 Num, int32 MaxSize)
{
	return MaxSize > 0 &&
		   int64(Num) * MaxSize <= int64(INT32_MAX) - FTaggedWriter::WriteRoom - int64(Out.Bytes.Num());
}

// A container's count, as its property's SerializeItem reads it: checked
// against the bytes left (every element takes at least one byte).
bool LoadElementCount(FTaggedReader& In, int32& Num)
{
	In << Num;
	if (In.IsError() || Num < 0 || int64(Num) > In.Remaining())
	{
		In.SetError();
		return false;
	}
	return true;
}

void SaveArray(FSession& Session, FTaggedWriter& Out, const FArrayProperty* Array, void* Value)
{
	int32 Num = Array->ArrayOps->Num(Value);
	Out << Num;
	FElementCodec Element(Session, Array->Inner);
	uint8* const Elements = Array->ArrayOps->GetData(Value);
	const int32 Stride = Array->Inner->ElementSize;
	const int32 MaxSize = Num > 0 ? Element.PlanMaxSize() : 0;
	if (FitsOneStretch(Out, Num, MaxSize))
	{
		uint8* At = Out.Extend(Num * MaxSize);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			At = Element.Put(At, Elements + Index * Stride);
		}
		Out.EndAt(At);
		return;
	}
	for (int32 Index = 0; Index < Num && !Out.IsError(); ++Index)
	{
		Element.Save(Out, Elements + Index * Stride);
	}
}

void LoadArray(FSession& Session, FTaggedReader& In, const FArrayProperty* Array, void* Value)
{
	int32 Num = 0;
	if (!LoadElementCount(In, Num))
	{
		return;
	}
	Array->ArrayOps->Resize(Value, Num);
	FElementCodec Element(Session, Array->Inner);
	for (int32 Index = 0; Index < Num && !In.IsError(); ++Index)
	{
		Element.Load(In, Array->ArrayOps->GetData(Value) + Index * Array->Inner->ElementSize);
	}
}

void SaveSet(FSession& Session, FTaggedWriter& Out, const FSetProperty* Set, void* Value)
{
	int32 Num = Set->SetOps->Num(Value);
	Out << Num;
	FElementCodec Element(Session, Set->ElementProp);
	const int32 MaxSize = Num > 0 ? Element.PlanMaxSize() : 0;
	if (FitsOneStretch(Out, Num, MaxSize))
	{
		struct FContext
		{
			FElementCodec& Element;
			uint8* At;
		} Context{Element, Out.Extend(Num * MaxSize)};
		Set->SetOps->ForEach(Value, &Context,
							 [](void* Raw, void* Element)
							 {
								 FContext& C = *static_cast<FContext*>(Raw);
								 C.At = C.Element.Put(C.At, Element);
							 });
		Out.EndAt(Context.At);
		return;
	}
	struct FContext
	{
		FTaggedWriter& Out;
		FElementCodec& Element;
	} Context{Out, Element};
	Set->SetOps->ForEach(Value, &Context,
						 [](void* Raw, void* Element)
						 {
							 FContext& C = *static_cast<FContext*>(Raw);
							 C.Element.Save(C.Out, Element);
						 });
}

void LoadSet(FSession& Session, FTaggedReader& In, const FSetProperty* Set, void* Value)
{
	int32 Num = 0;
	if (!LoadElementCount(In, Num))
	{
		return;
	}
	Set->SetOps->Empty(Value, Num);
	FElementCodec Codec(Session, Set->ElementProp);
	FScratchValue Element(Set->ElementProp);
	for (int32 Index = 0; Index < Num && !In.IsError(); ++Index)
	{
		Codec.LoadIntoScratch(In, Element, Index);
		if (!In.IsError())
		{
			Set->SetOps->Add(Value, Element.Get());
		}
	}
}

void SaveMap(FSession& Session, FTaggedWriter& Out, const FMapProperty* Map, void* Value)
{
	int32 Num = Map->MapOps->Num(Value);
	Out << Num;
	FElementCodec Key(Session, Map->KeyProp);
	FElementCodec PairValue(Session, Map->ValueProp);
	// The value's struct is planned after the key's and only when the key
	// writes no tags of its own, as writing the first pair would plan them.
	const int32 KeyMaxSize = Num > 0 ? Key.PlanMaxSize() : 0;
	const int32 ValueMaxSize = KeyMaxSize > 0 ? PairValue.PlanMaxSize() : 0;
	if (ValueMaxSize > 0 && FitsOneStretch(Out, Num, KeyMaxSize + ValueMaxSize))
	{
		struct FContext
		{
			FElementCodec& Key;
			FElementCodec& Value;
			uint8* At;
		} Context{Key, PairValue, Out.Extend(Num * (KeyMaxSize + ValueMaxSize))};
		Map->MapOps->ForEach(Value, &Context,
							 [](void* Raw, void* Key, void* PairValue)
							 {
								 FContext& C = *static_cast<FContext*>(Raw);
								 C.At = C.Key.Put(C.At, Key);
								 C.At = C.Value.Put(C.At, PairValue);
							 });
		Out.EndAt(Context.At);
		return;
	}
	struct FContext
	{
		FTaggedWriter& Out;
		FElementCodec& Key;
		FElementCodec& Value;
	} Context{Out, Key, PairValue};
	Map->MapOps->ForEach(Value, &Context,
						 [](void* Raw, void* Key, void* PairValue)
						 {
							 FContext& C = *static_cast<FContext*>(Raw);
							 C.Key.Save(C.Out, Key);
							 C.Value.Save(C.Out, PairValue);
						 });
}

void LoadMap(FSession& Session, FTaggedReader& In, const FMapProperty* Map, void* Value)
{
	int32 Num = 0;
	if (!LoadElementCount(In, Num))
	{
		return;
	}
	Map->MapOps->Empty(Value, Num);
	FElementCodec KeyCodec(Session, Map->KeyProp);
	FElementCodec ValueCodec(Session, Map->ValueProp);
	FScratchValue Key(Map->KeyProp);
	for (int32 Index = 0; Index < Num && !In.IsError(); ++Index)
	{
		KeyCodec.LoadIntoScratch(In, Key, Index);
		if (In.IsError())
		{
			return;
		}
		// The value is read in its place in the map, without a copy. A key
		// met again keeps its place, and its value starts again from the
		// defaults, as a new key's does.
		bool bAdded = false;
		void* const PairValue = Map->MapOps->FindOrAdd(Value, Key.Get(), &bAdded);
		if (!bAdded)
		{
			Map->ValueProp->DestroySingleValue(PairValue);
			Map->ValueProp->InitializeSingleValue(PairValue);
		}
		ValueCodec.Load(In, PairValue);
	}
}

// A value of any other kind, as its property's SerializeItem writes it.
void SaveValue(FSession& Session, FTaggedWriter& Out, const FProperty* Property, EValueKind Kind, void* Value)
{
	switch (Kind)
	{
		case EValueKind::Struct:
			SaveBlock(Session, Out, static_cast<const FStructProperty*>(Property)->Struct, Value);
			break;
		case EValueKind::Delegate:
		{
			int32 NoBindings = 0;
			Out << NoBindings;
			break;
		}
		case EValueKind::Array:
			SaveArray(Session, Out, static_cast<const FArrayProperty*>(Property), Value);
			break;
		case EValueKind::Set:
			SaveSet(Session, Out, static_cast<const FSetProperty*>(Property), Value);
			break;
		case EValueKind::Map:
			SaveMap(Session, Out, static_cast<const FMapProperty*>(Property), Value);
			break;
		default:
			Property->SerializeItem(Out, Value);
			break;
	}
}

// One value into its slot at Value, as its property's SerializeItem reads it.
void LoadValue(FSession& Session, FTaggedReader& In, const FProperty* Property, EValueKind Kind, void* Value)
{
	switch (Kind)
	{
		case EValueKind::Bytes:
			In.Serialize(Value, Property->ElementSize);
			break;
		case EValueKind::Bool:
		{
			uint8 Byte = 0;
			In.Serialize(&Byte, 1);
			if (Byte > 1)
			{
				In.SetError();
				return;
			}
			static_cast<const FBoolProperty*>(Property)->SetPropertyValue(Value, Byte != 0);
			break;
		}
		case EValueKind::Struct:
			LoadBlock(Session, In, static_cast<const FStructProperty*>(Property)->Struct, Value);
			break;
		case EValueKind::Array:
			LoadArray(Session, In, static_cast<const FArrayProperty*>(Property), Value);
			break;
		case EValueKind::Set:
			LoadSet(Session, In, static_cast<const FSetProperty*>(Property), Value);
			break;
		case EValueKind::Map:
			LoadMap(Session, In, static_cast<const FMapProperty*>(Property), Value);
			break;
		case EValueKind::Delegate:
		case EValueKind::NumberArray:
		case EValueKind::Other:
			Property->SerializeItem(In, Value);
			break;
	}
}

void SaveBlock(FSession& Session, FTaggedWriter& Out, const UStruct* Struct, void* Data)
{
	SavePlannedBlock(Session, Out, Session.PlanOf(Struct), Data);
}

// A block: for each saved property slot its tag key (one more than its table
// index), the value's size and the value; a zero key ends the block. Values
// are written in place, their sizes filled in behind them.
void SavePlannedBlock(FSession& Session, FTaggedWriter& Out, const FStructPlan& Plan, void* Data)
{
	if (Plan.FixedSize > 0)
	{
		PutFixedBlock(Out.Extend(Plan.FixedSize), Plan, Data);
		return;
	}
	for (const FPlannedSlot& Slot : Plan.Slots)
	{
		void* const Value = static_cast<uint8*>(Data) + Slot.ValueOffset;
		if (Slot.FixedSize > 0)
		{
			SaveFixed(Out, Slot, Value);
			continue;
		}
		if (Slot.Kind == EValueKind::NumberArray)
		{
			SaveNumberArray(Out, Slot, Value);
			if (Out.IsError())
			{
				return;
			}
			continue;
		}
		Out.Serialize(const_cast<uint8*>(Slot.Head), Slot.KeySize);
		const int32 Start = Out.BeginSized();
		SaveValue(Session, Out, Slot.Property, Slot.Kind, Value);
		if (Out.IsError())
		{
			return;
		}
		Out.EndSized(Start);
	}
	WriteVarint(Out, 0);
}

// A block read tag by tag.
void LoadTaggedBlock(FSession& Session, FTaggedReader& In, const UStruct* Struct, void* Data)
{
	for (;;)
	{
		uint32 Key = 0;
		uint32 Size = 0;
		if (!In.ReadVarint(Key) || Key == 0)
		{
			return;
		}
		if (Key > uint32(Session.NumTags()) || !In.ReadVarint(Size) || int64(Size) > In.Remaining())
		{
			In.SetError();
			return;
		}
		// Taken out first: resolving the nested values may grow the entry's cache.
		const FResolvedTag& Tag = Session.Resolve(Struct, Key - 1);
		const FProperty* const Property = Tag.Property;
		const EValueKind Kind = Tag.Kind;
		void* const Value = static_cast<uint8*>(Data) + Tag.ValueOffset;
		if (Property == nullptr)
		{
			In.Skip(Size);
			continue;
		}
		const int64 OuterLimit = In.Narrow(Size);
		LoadValue(Session, In, Property, Kind, Value);
		if (In.IsError())
		{
			return;
		}
		In.Release(OuterLimit);
	}
}

void LoadLaidOutBlock(FSession& Session, FTaggedReader& In, const FFixedLayout& Layout, void* Data)
{
	if (!LoadFixedBlock(In, Layout, Data))
	{
		LoadTaggedBlock(Session, In, Layout.Struct, Data);
	}
}

void LoadBlock(FSession& Session, FTaggedReader& In, const UStruct* Struct, void* Data)
{
	LoadLaidOutBlock(Session, In, Session.FixedLayoutOf(Struct), Data);
}

// A whole pass into Out: the body's size, the body, then the tables its
// values filled.
void SaveRoot(FSession& Session, FTaggedWriter& Out, const UStruct* Struct, void* Data)
{
	const int32 SizeAt = Out.ReserveUInt32();
	SaveBlock(Session, Out, Struct, Data);
	if (Out.IsError())
	{
		return;
	}
	Out.PatchUInt32(SizeAt, uint32(Out.Bytes.Num() - SizeAt - int32(sizeof(uint32))));
	Session.WriteTables(Out);
}

// Reads the body's size from In and checks it against what is left; false
// (with the error set) when it cannot be right.
bool ReadBodySize(FArchive& In, uint32& OutBodySize)
{
	In << OutBodySize;
	const int64 Remaining = In.GetRemainingBytes();
	if (In.IsError() || (Remaining != INDEX_NONE && int64(OutBodySize) > Remaining))
	{
		In.SetError();
		return false;
	}
	return true;
}

// A pass through an archive of any kind: its bytes go through a buffer of
// their own, read or written whole.
void SaveRootTo(FArchive& Ar, const UStruct* Struct, void* Data)
{
	const FSessionLease Lease;
	FSession& Session = *Lease;
	TArray<uint8> Bytes;
	FTaggedWriter Writer(Session, Bytes);
	Session.Archive = &Writer;
	SaveRoot(Session, Writer, Struct, Data);
	if (Writer.IsError())
	{
		Ar.SetError();
		return;
	}
	Ar.Serialize(Bytes.GetData(), Bytes.Num());
}

void LoadRootFrom(FArchive& Ar, const UStruct* Struct, void* Data)
{
	const FSessionLease Lease;
	FSession& Session = *Lease;
	uint32 BodySize = 0;
	if (!ReadBodySize(Ar, BodySize))
	{
		return;
	}
	TArray<uint8> Body;
	Body.SetNumUninitialized(int32(BodySize));
	Ar.Serialize(Body.GetData(), BodySize);
	if (Ar.IsError() || !Session.ReadTables(Ar))
	{
		Ar.SetError();
		return;
	}
	FTaggedReader Reader(Session, Body.GetData(), BodySize);
	Session.Archive = &Reader;
	LoadBlock(Session, Reader, Struct, Data);
	if (Reader.IsError())
	{
		Ar.SetError();
	}
}
} // namespace

void FTaggedPropertySerializer::SerializeProperties(FArchive& Ar, const UStruct* Struct, void* Data)
{
	if (Struct == nullptr || Data == nullptr)
	{
		Ar.SetError();
		return;
	}
	// A struct value inside a pass belongs to that pass's tables.
	FSession* const Session = FSession::Current;
	if (Session != nullptr && Session->Owns(Ar))
	{
		if (Ar.IsLoading())
		{
			LoadBlock(*Session, static_cast<FTaggedReader&>(Ar), Struct, Data);
		}
		else
		{
			SaveBlock(*Session, static_cast<FTaggedWriter&>(Ar), Struct, Data);
		}
		return;
	}
	if (Ar.IsLoading())
	{
		LoadRootFrom(Ar, Struct, Data);
	}
	else
	{
		SaveRootTo(Ar, Struct, Data);
	}
}

bool FTaggedPropertySerializer::SaveObject(const UObject* Object, TArray<uint8>& Out)
{
	if (Object == nullptr)
	{
		return false;
	}
	const int32 Start = Out.Num();
	const FSessionLease Lease;
	FSession& Session = *Lease;
	FTaggedWriter Writer(Session, Out);
	Session.Archive = &Writer;
	uint32 Header = Magic;
	int32 FormatVersion = Version;
	Session.ClassPath.Reset();
	Object->GetClass()->AppendPathName(Session.ClassPath);
	Writer << Header;
	Writer << FormatVersion;
	Writer << Session.ClassPath;
	SaveRoot(Session, Writer, Object->GetClass(), const_cast<UObject*>(Object));
	if (Writer.IsError())
	{
		Out.SetNum(Start, false);
		return false;
	}
	return true;
}

UObject* FTaggedPropertySerializer::LoadObject(TArrayView<const uint8> Data, const UClass* RequiredBase, UObject* Outer)
{
	const FSessionLease Lease;
	FSession& Session = *Lease;
	FTaggedReader Reader(Session, Data.GetData(), Data.Num());
	Session.Archive = &Reader;
	uint32 Header = 0;
	int32 FormatVersion = 0;
	FString ClassPath;
	Reader << Header;
	Reader << FormatVersion;
	Reader << ClassPath;
	uint32 BodySize = 0;
	if (Reader.IsError() || Header != Magic || FormatVersion != Version || !ReadBodySize(Reader, BodySize))
	{
		return nullptr;
	}
	// The tables follow the body and are read first: every key of the body refers to them.
	const int64 BodyStart = Reader.Tell();
	Reader.Skip(BodySize);
	if (!Session.ReadTables(Reader))
	{
		return nullptr;
	}
	UClass* const Class = StaticLoadClass(RequiredBase, nullptr, *ClassPath);
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UObject* const Object = NewObject<UObject>(Outer, Class);
	if (Object == nullptr)
	{
		return nullptr;
	}
	Reader.Seek(BodyStart);
	Reader.Narrow(BodySize);
	LoadBlock(Session, Reader, Class, Object);
	if (Reader.IsError())
	{
		// Nothing half-loaded survives: the next collection frees it.
		Object->MarkPendingKill();
		return nullptr;
	}
	return Object;
}
