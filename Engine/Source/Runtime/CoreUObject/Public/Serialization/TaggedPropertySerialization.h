// Tagged property serialisation: the body format of save games.
//
// An object is written as: magic, version, the path of its most-derived
// class, then its properties. Properties (of an object or of a struct) are a
// sequence of tags (name, type name, value size in bytes) each followed by
// the value, ended by the tag named None. Properties are written in
// declaration order, root class first; Transient ones are skipped; delegates
// are written empty and never restored; maps and sets in iteration order;
// object references as their path.
//
// Reading is strict about the frame and lenient about content: the class is
// resolved and checked against the required base before any object is made;
// a tag whose property is unknown, or whose type differs, is skipped by its
// size; a property without a tag keeps its default; an unresolvable
// reference reads as null; any truncation, impossible count or archive error
// makes the whole load fail (null). Leaves out: versioned property
// conversion, sub-object graphs (instanced references are stored as paths).
#pragma once

#include "CoreMinimal.h"
#include "Serialization/Archive.h"

class UObject;
class UClass;
class UStruct;

class COREUOBJECT_API FTaggedPropertySerializer
{
public:
	static constexpr uint32 Magic = 0x57484F42; // "WHOB"
	static constexpr int32 Version = 1;

	// Writes Object (header and properties) to Out. False when Object is null.
	static bool SaveObject(const UObject* Object, TArray<uint8>& Out);
	// Creates an object of the stored class (which must derive from
	// RequiredBase) in Outer (the transient package when null) and loads its
	// properties. Null on any fault; nothing is left behind then.
	static UObject* LoadObject(const TArray<uint8>& Data, const UClass* RequiredBase, UObject* Outer = nullptr);

	// The property pass alone, in either direction, for the properties of
	// Struct stored at Data (an object or a struct value).
	static void SerializeProperties(FArchive& Ar, const UStruct* Struct, void* Data);
};
