// Tagged property serialisation: the body format of save games.
//
// An object is written as: magic, version, the path of its most-derived
// class, then its properties. A property pass (of an object, or of a struct
// value on its own) is: the body's size (a uint32), the body, then a base
// table (the distinct base strings of the names written) and a tag table
// (each tag a property name, its full type name and array index). The body
// is a block of tags, each a varint key into the tag table followed by the
// value's size (a varint) and the value, ended by a zero key; a struct value
// inside it is a block of its own with the same tables. A name, in a value
// or a tag, is the index of its base string and its number. Properties
// are written in declaration order, root class first; Transient ones are
// skipped; a delegate is written as an empty invocation list and never
// restored (bindings point at objects of an earlier run); maps and sets in
// iteration order; object references as their path. The tables come last
// because writing the values fills them; values are written in place.
//
// Reading is strict about the frame and lenient about content: the class is
// resolved and checked against the required base before any object is made;
// a tag whose property is unknown, or whose type differs, is skipped by its
// size; a property without a tag keeps its default; an unresolvable
// reference reads as null; any truncation, impossible count, unknown table
// index or archive error makes the whole load fail (null). Leaves out:
// versioned property conversion, sub-object graphs (instanced references are
// stored as paths) and reading earlier versions of the format (refused).
#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "Serialization/Archive.h"

class UObject;
class UClass;
class UStruct;

class COREUOBJECT_API FTaggedPropertySerializer
{
public:
	static constexpr uint32 Magic = 0x57484F42; // "WHOB"
	static constexpr int32 Version = 3;

	// Appends Object (header and properties) to Out. False (Out as it was)
	// when Object is null or cannot be written.
	static bool SaveObject(const UObject* Object, TArray<uint8>& Out);
	// Creates an object of the stored class (which must derive from
	// RequiredBase) in Outer (the transient package when null) and loads its
	// properties. Null on any fault; nothing is left behind then.
	static UObject* LoadObject(TArrayView<const uint8> Data, const UClass* RequiredBase, UObject* Outer = nullptr);

	// The property pass alone, in either direction, for the properties of
	// Struct stored at Data (an object or a struct value).
	static void SerializeProperties(FArchive& Ar, const UStruct* Struct, void* Data);
};
