// FSoftObjectPath: a reference to an object by its path, loaded on demand.
//
// Models the engine's soft object path: the asset path as an FName
// ("/Game/Maps/Sub.Sub") plus an optional sub-object path. Resolving looks in
// memory only; TryLoad goes through StaticLoadObject (and its loader hook).
// Leaves out: redirectors, PIE path fix-ups and the soft-reference
// collection for cooking.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SOFTOBJECTPATH
#endif

#include "CoreMinimal.h"

class UObject;

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	// Accepts "/Game/A/B.B", "/Game/A/B.B:Sub.Path" and the export text form "Class'/Game/A/B.B'".
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(FName InAssetPathName, FString InSubPathString)
		: AssetPathName(InAssetPathName), SubPathString(MoveTemp(InSubPathString))
	{
	}
	// The path of a live object (empty for null).
	FSoftObjectPath(const UObject* Object);

	void SetPath(const FString& Path);
	void Reset()
	{
		AssetPathName = NAME_None;
		SubPathString.Empty();
	}

	// "/Game/Maps/Sub.Sub" or "/Game/Maps/Sub.Sub:Sub.Path"; empty when null.
	FString ToString() const;
	// NAME_None when the path is empty.
	FName GetAssetPathName() const { return AssetPathName; }
	FString GetAssetPathString() const { return AssetPathName.IsNone() ? FString() : AssetPathName.ToString(); }
	const FString& GetSubPathString() const { return SubPathString; }
	// "/Game/Maps/Sub".
	FString GetLongPackageName() const;
	// "Sub".
	FString GetAssetName() const;

	bool IsNull() const { return AssetPathName.IsNone(); }
	bool IsValid() const { return !IsNull(); }
	bool IsAsset() const { return !IsNull() && SubPathString.IsEmpty(); }

	// The object if it is in memory, else null.
	UObject* ResolveObject() const;
	// The object, loading it through StaticLoadObject when needed; null on failure.
	UObject* TryLoad() const;

	friend bool operator==(const FSoftObjectPath& A, const FSoftObjectPath& B)
	{
		return A.AssetPathName == B.AssetPathName && A.SubPathString == B.SubPathString;
	}
	friend uint32 GetTypeHash(const FSoftObjectPath& Path)
	{
		return HashCombine(GetTypeHash(Path.AssetPathName), GetTypeHash(Path.SubPathString));
	}

private:
	FName AssetPathName;
	FString SubPathString;
};

// A soft path known to name a class.
struct FSoftClassPath : public FSoftObjectPath
{
	using FSoftObjectPath::FSoftObjectPath;
	FSoftClassPath() = default;
};

#ifdef WH_COREUOBJECT_ENTRY_SOFTOBJECTPATH
#include "CoreUObject.h"
#endif
