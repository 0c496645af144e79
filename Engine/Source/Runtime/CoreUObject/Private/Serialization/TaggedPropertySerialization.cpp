#include "Serialization/TaggedPropertySerialization.h"

#include "../UObject/ObjectSystem.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
// The full type of a property, inner types included, so that a tag whose
// stored layout differs from the current property is recognised and skipped.
FString GetTagType(const FProperty* Property)
{
	FString Type = Property->GetTypeName();
	if (const FArrayProperty* const Array = CastField<FArrayProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Array->Inner) + TEXT(">");
	}
	else if (const FSetProperty* const Set = CastField<FSetProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Set->ElementProp) + TEXT(">");
	}
	else if (const FMapProperty* const Map = CastField<FMapProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Map->KeyProp) + TEXT(",") + GetTagType(Map->ValueProp) + TEXT(">");
	}
	else if (const FStructProperty* const Struct = CastField<FStructProperty>(Property))
	{
		Type += TEXT("(") + (Struct->Struct != nullptr ? Struct->Struct->GetName() : FString()) + TEXT(")");
	}
	return Type;
}

bool IsSavedProperty(const FProperty* Property)
{
	return !Property->HasAnyPropertyFlags(CPF_Transient);
}

bool IsDelegate(const FProperty* Property)
{
	return Property->IsA<FDelegateProperty>() || Property->IsA<FMulticastDelegateProperty>();
}

class FSession;

// Appends to a byte array it owns; names go through the session's name table.
class FTaggedWriter final : public FArchive
{
public:
	explicit FTaggedWriter(FSession& InSession) : Session(InSession) { SetIsSaving(true); }

	void Serialize(void* Data, int64 Num) override
	{
		if (Num > 0)
		{
			Bytes.Append(static_cast<const uint8*>(Data), int32(Num));
		}
	}
	int64 Tell() override { return Bytes.Num(); }
	int64 TotalSize() override { return Bytes.Num(); }
	FArchive& operator<<(FName& Value) override;

	void Reset()
	{
		Bytes.Reset();
		ClearError();
	}

	FSession& Session;
	TArray<uint8> Bytes;
};

// Reads a span of bytes it does not own; names come from the session's table.
class FTaggedReader final : public FArchive
{
public:
	FTaggedReader(FSession& InSession, const uint8* InData, int64 InSize)
		: Session(InSession), Data(InData), Size(InSize)
	{
		SetIsLoading(true);
	}

	void Serialize(void* Out, int64 Num) override
	{
		if (Num <= 0)
		{
			return;
		}
		if (IsError() || Num > Size - Offset)
		{
			std::memset(Out, 0, size_t(Num));
			SetError();
			return;
		}
		std::memcpy(Out, Data + Offset, size_t(Num));
		Offset += Num;
	}
	int64 Tell() override { return Offset; }
	int64 TotalSize() override { return Size; }
	void Seek(int64 InPos) override
	{
		if (InPos < 0 || InPos > Size)
		{
			SetError();
			return;
		}
		Offset = InPos;
	}
	FArchive& operator<<(FName& Value) override;

	// The next Num bytes as a reader of their own (null span when they are not there).
	FTaggedReader Sub(int64 Num) const { return FTaggedReader(Session, Data + Offset, Num); }
	void Skip(int64 Num) { Offset += Num; }

	FSession& Session;
	const uint8* Data;
	int64 Size;
	int64 Offset = 0;
};

// Unsigned LEB128: seven bits a byte, low bits first; at most five bytes.
void WriteVarint(FArchive& Ar, uint32 Value)
{
	uint8 Bytes[5];
	int32 Num = 0;
	do
	{
		Bytes[Num++] = uint8((Value & 0x7F) | (Value >= 0x80 ? 0x80 : 0));
		Value >>= 7;
	} while (Value != 0);
	Ar.Serialize(Bytes, Num);
}

bool ReadVarint(FArchive& Ar, uint32& Out)
{
	Out = 0;
	for (int32 Shift = 0; Shift < 35; Shift += 7)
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

// One property slot of a stored block: the property's name, full type and array index.
struct FTagEntry
{
	FName Name;
	FString Type;
	int32 ArrayIndex = 0;
	// Loading: what this entry means in each struct met so far (null: skipped).
	TArray<TPair<const UStruct*, const FProperty*>, TInlineAllocator<1>> Resolved;
};

// One save or load: the name and tag tables (written ahead of the body, so a
// reader that skips a value never misses a table entry), the scratch writers
// of each nesting depth, and the caches.
class FSession
{
public:
	static thread_local FSession* Current;

	FSession() : Previous(Current) { Current = this; }
	~FSession() { Current = Previous; }
	FSession(const FSession&) = delete;
	FSession& operator=(const FSession&) = delete;

	bool Owns(const FArchive& Ar) const
	{
		const FTaggedWriter* const Writer = dynamic_cast<const FTaggedWriter*>(&Ar);
		if (Writer != nullptr)
		{
			return &Writer->Session == this;
		}
		const FTaggedReader* const Reader = dynamic_cast<const FTaggedReader*>(&Ar);
		return Reader != nullptr && &Reader->Session == this;
	}

	// Saving.
	uint32 NameIndex(FName Name)
	{
		if (const int32* const Found = NameIndices.Find(Name))
		{
			return uint32(*Found);
		}
		Names.Add(Name);
		return uint32(NameIndices.Add(Name, Names.Num() - 1));
	}
	uint32 TagKey(const FProperty* Property, int32 ArrayIndex)
	{
		const FTagSlot Slot{Property, ArrayIndex};
		if (const int32* const Found = TagKeys.Find(Slot))
		{
			return uint32(*Found);
		}
		// The name enters the name table now, so the tables can be written names first.
		NameIndex(Property->GetFName());
		FTagEntry& Entry = Tags.AddDefaulted_GetRef();
		Entry.Name = Property->GetFName();
		Entry.Type = GetTagType(Property);
		Entry.ArrayIndex = ArrayIndex;
		return uint32(TagKeys.Add(Slot, Tags.Num() - 1));
	}
	FTaggedWriter& ScratchAt(int32 Depth)
	{
		while (int32(Scratch.size()) <= Depth)
		{
			Scratch.push_back(std::make_unique<FTaggedWriter>(*this));
		}
		FTaggedWriter& Writer = *Scratch[Depth];
		Writer.Reset();
		return Writer;
	}
	void WriteTables(FArchive& Ar)
	{
		WriteVarint(Ar, uint32(Names.Num()));
		FString Text;
		for (const FName& Name : Names)
		{
			Text.Reset();
			Name.AppendString(Text);
			Ar << Text;
		}
		WriteVarint(Ar, uint32(Tags.Num()));
		for (FTagEntry& Entry : Tags)
		{
			WriteVarint(Ar, NameIndex(Entry.Name));
			Ar << Entry.Type;
			WriteVarint(Ar, uint32(Entry.ArrayIndex));
		}
	}

	// Loading.
	bool ReadTables(FArchive& Ar)
	{
		uint32 NumNames = 0;
		if (!ReadCount(Ar, NumNames))
		{
			return false;
		}
		Names.Reserve(int32(NumNames));
		FString Text;
		for (uint32 Index = 0; Index < NumNames; ++Index)
		{
			Ar << Text;
			if (Ar.IsError())
			{
				return false;
			}
			Names.Add(FName(Text));
		}
		uint32 NumTags = 0;
		if (!ReadCount(Ar, NumTags))
		{
			return false;
		}
		Tags.Reserve(int32(NumTags));
		for (uint32 Index = 0; Index < NumTags; ++Index)
		{
			FTagEntry& Entry = Tags.AddDefaulted_GetRef();
			uint32 NameAt = 0;
			uint32 ArrayIndex = 0;
			if (!ReadVarint(Ar, NameAt) || NameAt >= uint32(Names.Num()))
			{
				Ar.SetError();
				return false;
			}
			Entry.Name = Names[int32(NameAt)];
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
	bool NameAt(uint32 Index, FName& Out) const
	{
		if (Index >= uint32(Names.Num()))
		{
			return false;
		}
		Out = Names[int32(Index)];
		return true;
	}
	// The property of Struct a stored tag fills, or null when it is to be skipped.
	const FProperty* Resolve(const UStruct* Struct, uint32 Key)
	{
		FTagEntry& Entry = Tags[int32(Key)];
		for (const TPair<const UStruct*, const FProperty*>& Known : Entry.Resolved)
		{
			if (Known.Key == Struct)
			{
				return Known.Value;
			}
		}
		const FProperty* Property = Struct->FindPropertyByName(Entry.Name);
		if (Property != nullptr && (!IsSavedProperty(Property) || IsDelegate(Property) || Entry.ArrayIndex < 0 ||
									Entry.ArrayIndex >= Property->ArrayDim || Entry.Type != GetTagType(Property)))
		{
			Property = nullptr;
		}
		Entry.Resolved.Emplace(Struct, Property);
		return Property;
	}
	int32 NumTags() const { return Tags.Num(); }
	int32 ArrayIndexOf(uint32 Key) const { return Tags[int32(Key)].ArrayIndex; }

	int32 Depth = 0;

private:
	FSession* Previous;
	TArray<FName> Names;
	TMap<FName, int32> NameIndices;
	TArray<FTagEntry> Tags;
	TMap<FTagSlot, int32> TagKeys;
	std::vector<std::unique_ptr<FTaggedWriter>> Scratch;
};

thread_local FSession* FSession::Current = nullptr;

FArchive& FTaggedWriter::operator<<(FName& Value)
{
	WriteVarint(*this, Session.NameIndex(Value));
	return *this;
}

FArchive& FTaggedReader::operator<<(FName& Value)
{
	uint32 Index = 0;
	if (!ReadVarint(*this, Index) || !Session.NameAt(Index, Value))
	{
		Value = FName();
		SetError();
	}
	return *this;
}

// A block: for each saved property slot its tag key (one more than its table
// index), the value's size and the value; a zero key ends the block.
// Delegates are written as an empty invocation list.
void SaveBlock(FSession& Session, FArchive& Out, const UStruct* Struct, void* Data)
{
	const int32 Depth = Session.Depth++;
	for (const FProperty* Property : Struct->GetAllProperties())
	{
		if (!IsSavedProperty(Property))
		{
			continue;
		}
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			FTaggedWriter& Value = Session.ScratchAt(Depth);
			if (IsDelegate(Property))
			{
				int32 NoBindings = 0;
				Value << NoBindings;
			}
			else
			{
				Property->SerializeItem(Value, Property->ContainerPtrToValuePtr(Data, Index));
			}
			if (Value.IsError())
			{
				Out.SetError();
				--Session.Depth;
				return;
			}
			WriteVarint(Out, Session.TagKey(Property, Index) + 1);
			WriteVarint(Out, uint32(Value.Bytes.Num()));
			Out.Serialize(Value.Bytes.GetData(), Value.Bytes.Num());
		}
	}
	WriteVarint(Out, 0);
	--Session.Depth;
}

void LoadBlock(FSession& Session, FTaggedReader& In, const UStruct* Struct, void* Data)
{
	for (;;)
	{
		uint32 Key = 0;
		uint32 Size = 0;
		if (!ReadVarint(In, Key) || Key == 0)
		{
			return;
		}
		if (Key > uint32(Session.NumTags()) || !ReadVarint(In, Size) || int64(Size) > In.Size - In.Offset)
		{
			In.SetError();
			return;
		}
		if (const FProperty* const Property = Session.Resolve(Struct, Key - 1))
		{
			FTaggedReader Value = In.Sub(Size);
			Property->SerializeItem(Value, Property->ContainerPtrToValuePtr(Data, Session.ArrayIndexOf(Key - 1)));
			if (Value.IsError())
			{
				In.SetError();
				return;
			}
		}
		In.Skip(Size);
	}
}

// A whole pass: the tables, the body's size, then the body, which is built
// first so that the tables are complete when they are written.
void SaveRoot(FArchive& Ar, const UStruct* Struct, void* Data)
{
	FSession Session;
	FTaggedWriter Body(Session);
	SaveBlock(Session, Body, Struct, Data);
	if (Body.IsError())
	{
		Ar.SetError();
		return;
	}
	Session.WriteTables(Ar);
	WriteVarint(Ar, uint32(Body.Bytes.Num()));
	Ar.Serialize(Body.Bytes.GetData(), Body.Bytes.Num());
}

// Reads the tables and the body's size from In and checks the size against
// what is left; false (with the error set) when either is malformed.
bool ReadFrame(FSession& Session, FArchive& In, uint32& OutBodySize)
{
	if (!Session.ReadTables(In) || !ReadVarint(In, OutBodySize))
	{
		In.SetError();
		return false;
	}
	const int64 Remaining = In.GetRemainingBytes();
	if (Remaining != INDEX_NONE && int64(OutBodySize) > Remaining)
	{
		In.SetError();
		return false;
	}
	return true;
}

void LoadRoot(FArchive& Ar, const UStruct* Struct, void* Data)
{
	FSession Session;
	uint32 BodySize = 0;
	if (!ReadFrame(Session, Ar, BodySize))
	{
		return;
	}
	TArray<uint8> Body;
	Body.SetNumUninitialized(int32(BodySize));
	Ar.Serialize(Body.GetData(), BodySize);
	if (Ar.IsError())
	{
		return;
	}
	FTaggedReader Reader(Session, Body.GetData(), BodySize);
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
			SaveBlock(*Session, Ar, Struct, Data);
		}
		return;
	}
	if (Ar.IsLoading())
	{
		LoadRoot(Ar, Struct, Data);
	}
	else
	{
		SaveRoot(Ar, Struct, Data);
	}
}

bool FTaggedPropertySerializer::SaveObject(const UObject* Object, TArray<uint8>& Out)
{
	if (Object == nullptr)
	{
		return false;
	}
	FMemoryWriter Writer(Out);
	uint32 Header = Magic;
	int32 FormatVersion = Version;
	FString ClassPath = Object->GetClass()->GetPathName();
	Writer << Header;
	Writer << FormatVersion;
	Writer << ClassPath;
	SaveRoot(Writer, Object->GetClass(), const_cast<UObject*>(Object));
	return !Writer.IsError();
}

UObject* FTaggedPropertySerializer::LoadObject(const TArray<uint8>& Data, const UClass* RequiredBase, UObject* Outer)
{
	FSession Session;
	FTaggedReader Reader(Session, Data.GetData(), Data.Num());
	uint32 Header = 0;
	int32 FormatVersion = 0;
	FString ClassPath;
	Reader << Header;
	Reader << FormatVersion;
	Reader << ClassPath;
	uint32 BodySize = 0;
	if (Reader.IsError() || Header != Magic || FormatVersion != Version || !ReadFrame(Session, Reader, BodySize))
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
	FTaggedReader Body = Reader.Sub(BodySize);
	LoadBlock(Session, Body, Class, Object);
	if (Body.IsError())
	{
		// Nothing half-loaded survives: the next collection frees it.
		Object->MarkPendingKill();
		return nullptr;
	}
	return Object;
}
