#include "ObjectSystem.h"

#include "UObject/Package.h"

#include <cstdlib>
#include <new>

DEFINE_LOG_CATEGORY(LogUObject);

int32 FUObjectArray::AllocateIndex(UObject* Object)
{
	int32 Index;
	if (!FreeList.empty())
	{
		Index = FreeList.back();
		FreeList.pop_back();
	}
	else
	{
		Index = NumSlots.load(std::memory_order_relaxed);
		const int32 Chunk = Index / ChunkSize;
		checkf(Chunk < MaxChunks, "Too many objects for the object array.");
		if (Chunks[Chunk].load(std::memory_order_acquire) == nullptr)
		{
			Chunks[Chunk].store(new FUObjectItem[ChunkSize], std::memory_order_release);
		}
		NumSlots.store(Index + 1, std::memory_order_release);
	}
	FUObjectItem* const Item = IndexToItem(Index);
	Item->Flags.store(0, std::memory_order_relaxed);
	Item->Object.store(Object, std::memory_order_relaxed);
	Item->SerialNumber.store(NextSerial.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
	Item->LivePosition = int32(LiveIndices.size());
	Item->PrevNamesake = INDEX_NONE;
	Item->NextNamesake = INDEX_NONE;
	Item->bInNamesakeList = false;
	LiveIndices.push_back(Index);
	++NumLive;
	return Index;
}

void FUObjectArray::FreeIndex(int32 Index)
{
	FUObjectItem* const Item = IndexToItem(Index);
	if (Item == nullptr)
	{
		return;
	}
	// The serial goes first so that a concurrent weak read never pairs the
	// old serial with a freed object.
	Item->SerialNumber.store(0, std::memory_order_release);
	Item->Object.store(nullptr, std::memory_order_release);
	Item->Flags.store(0, std::memory_order_release);
	if (Item->LivePosition != INDEX_NONE)
	{
		const int32 Moved = LiveIndices.back();
		LiveIndices[Item->LivePosition] = Moved;
		IndexToItem(Moved)->LivePosition = Item->LivePosition;
		LiveIndices.pop_back();
		Item->LivePosition = INDEX_NONE;
	}
	FreeList.push_back(Index);
	--NumLive;
}

FObjectNameRegistry& FObjectNameRegistry::Get()
{
	static FObjectNameRegistry Instance;
	return Instance;
}

void FObjectNameRegistry::Add(UObject* Object)
{
	ByOuterAndName.Add(FObjectNameKey{Object->GetOuter(), Object->GetFName()}, Object);
	FUObjectArray& Array = FUObjectArray::Get();
	FUObjectItem* const Item = Array.ObjectToItem(Object);
	if (Item == nullptr || Item->bInNamesakeList)
	{
		return;
	}
	int32& First = FirstByName.FindOrAdd(Object->GetFName(), INDEX_NONE);
	Item->PrevNamesake = INDEX_NONE;
	Item->NextNamesake = First;
	if (First != INDEX_NONE)
	{
		Array.IndexToItem(First)->PrevNamesake = Object->GetUniqueID();
	}
	First = Object->GetUniqueID();
	Item->bInNamesakeList = true;
}

void FObjectNameRegistry::Remove(UObject* Object)
{
	const FObjectNameKey Key{Object->GetOuter(), Object->GetFName()};
	if (UObject* const* const Found = ByOuterAndName.Find(Key); Found != nullptr && *Found == Object)
	{
		ByOuterAndName.Remove(Key);
	}
	FUObjectArray& Array = FUObjectArray::Get();
	FUObjectItem* const Item = Array.ObjectToItem(Object);
	if (Item == nullptr || !Item->bInNamesakeList)
	{
		return;
	}
	if (Item->NextNamesake != INDEX_NONE)
	{
		Array.IndexToItem(Item->NextNamesake)->PrevNamesake = Item->PrevNamesake;
	}
	if (Item->PrevNamesake != INDEX_NONE)
	{
		Array.IndexToItem(Item->PrevNamesake)->NextNamesake = Item->NextNamesake;
	}
	else if (Item->NextNamesake != INDEX_NONE)
	{
		FirstByName.Add(Object->GetFName(), Item->NextNamesake);
	}
	else
	{
		FirstByName.Remove(Object->GetFName());
	}
	Item->PrevNamesake = INDEX_NONE;
	Item->NextNamesake = INDEX_NONE;
	Item->bInNamesakeList = false;
}

UObject* FObjectNameRegistry::Find(const UObject* Outer, FName Name) const
{
	UObject* const* const Found = ByOuterAndName.Find(FObjectNameKey{Outer, Name});
	return Found != nullptr ? *Found : nullptr;
}

void FObjectNameRegistry::FindAll(FName Name, TArray<UObject*>& Out) const
{
	const int32* const First = FirstByName.Find(Name);
	const FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = First != nullptr ? *First : INDEX_NONE; Index != INDEX_NONE;)
	{
		const FUObjectItem* const Item = Array.IndexToItem(Index);
		Out.Add(Item->Object.load(std::memory_order_acquire));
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
	FUObjectArray::Get().ObjectToItem(Type)->SetFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::Native);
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

void* AllocateObjectMemory(int32 Size, int32 Alignment)
{
	const std::align_val_t Align{
		size_t(Alignment < int32(alignof(std::max_align_t)) ? alignof(std::max_align_t) : Alignment)};
	void* const Memory = ::operator new(size_t(Size), Align);
	std::memset(Memory, 0, size_t(Size));
	return Memory;
}

void FreeObjectMemory(void* Memory, int32 Alignment)
{
	const std::align_val_t Align{
		size_t(Alignment < int32(alignof(std::max_align_t)) ? alignof(std::max_align_t) : Alignment)};
	::operator delete(Memory, Align);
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
