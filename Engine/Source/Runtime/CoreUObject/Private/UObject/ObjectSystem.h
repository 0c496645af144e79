// Internal state of the object system: the global object array (slots with
// serial numbers for weak pointers), the name registry, the type registry and
// the log category. Only CoreUObject's own sources include this.
#pragma once

class FConfigSection;

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/ScriptMacros.h"

#include <atomic>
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
struct FUObjectItem
{
	std::atomic<UObject*> Object{nullptr};
	std::atomic<int32> SerialNumber{0};
	std::atomic<uint32> Flags{0};

	bool HasAnyFlags(EInternalObjectFlags InFlags) const
	{
		return (Flags.load(std::memory_order_acquire) & uint32(InFlags)) != 0;
	}
	// The object while the slot still holds the one SerialNumber was taken
	// from (and, unless bEvenIfPendingKill, it is neither pending kill nor
	// unreachable); null otherwise.
	UObject* GetIfSerial(int32 InSerialNumber, bool bEvenIfPendingKill) const
	{
		if (InSerialNumber == 0 || SerialNumber.load(std::memory_order_acquire) != InSerialNumber)
		{
			return nullptr;
		}
		if (!bEvenIfPendingKill && HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable))
		{
			return nullptr;
		}
		return Object.load(std::memory_order_acquire);
	}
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

	// Where the object sits in the dense list of live slots, and its
	// neighbours (slot indices) in the list of objects of the same name, so
	// both removals take constant time.
	int32 LivePosition = INDEX_NONE;
	int32 PrevNamesake = INDEX_NONE;
	int32 NextNamesake = INDEX_NONE;
	bool bInNamesakeList = false;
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
	// index in the object. Object may still be raw memory.
	int32 AllocateIndex(UObject* Object);
	void FreeIndex(int32 Index);

	FUObjectItem* IndexToItem(int32 Index) const
	{
		if (Index < 0 || Index >= NumSlots.load(std::memory_order_acquire))
		{
			return nullptr;
		}
		FUObjectItem* const Chunk = Chunks[Index / ChunkSize].load(std::memory_order_acquire);
		return Chunk != nullptr ? &Chunk[Index % ChunkSize] : nullptr;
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
	// The slots in use, in no particular order: walking them costs the live
	// count, not the highest count ever reached.
	const std::vector<int32>& GetLiveIndices() const { return LiveIndices; }

private:
	FUObjectArray() = default;
	std::atomic<FUObjectItem*> Chunks[MaxChunks] = {};
	std::atomic<int32> NumSlots{0};
	std::atomic<int32> NextSerial{1};
	std::vector<int32> FreeList;
	std::vector<int32> LiveIndices;
	int32 NumLive = 0;
};

struct FObjectNameKey
{
	const UObject* Outer;
	FName Name;
	bool operator==(const FObjectNameKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	friend uint32 GetTypeHash(const FObjectNameKey& Key)
	{
		return HashCombineFast(GetTypeHash(Key.Outer), GetTypeHash(Key.Name));
	}
};

// Objects by (outer, name) and by short name.
class FObjectNameRegistry
{
public:
	static FObjectNameRegistry& Get();

	void Add(UObject* Object);
	void Remove(UObject* Object);
	UObject* Find(const UObject* Outer, FName Name) const;
	// Every object with that short name, in no particular order.
	void FindAll(FName Name, TArray<UObject*>& Out) const;

private:
	// Both indices live in the hash containers' slot pages, so adding an
	// object allocates nothing once they have grown.
	TMap<FObjectNameKey, UObject*> ByOuterAndName;
	// The first slot of each name's list of namesakes; the list runs through
	// the object items, so removing one of many namesakes does not scan them.
	TMap<FName, int32> FirstByName;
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

// Destroys an object now: hooks, registry, slot, destructor, memory.
void DestroyObjectNow(UObject* Object);

// Copies every reflected property of Class from Source to Dest (both of
// Class or a subclass), retargeting references to Source's sub-objects to
// Dest's sub-objects of the same name. bSkipTransient leaves Transient
// properties alone.
void CopyPropertiesForInit(UObject* Dest, const UObject* Source, const UClass* Class, bool bSkipTransient);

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
