// UPackage: the outermost object of a path ("/Script/KW_Utils", "/Game/Maps/Sub").
//
// Models the engine's package as a named container with a dirty counter and
// package flags. Leaves out: files on disk, linkers, cooking.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_PACKAGE
#endif

#include "UObject/Object.h"

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000u,
	PKG_CompiledIn = 0x00000010u,
	PKG_ContainsMapData = 0x00004000u,
	PKG_ContainsMap = 0x00020000u,
	PKG_PlayInEditor = 0x00100000u,
	PKG_ContainsScript = 0x00200000u,
};
WH_DECLARE_FLAG_OPERATORS(EPackageFlags)

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_UCLASS(UPackage, UObject)

	// MarkPackageDirty on any object inside counts here.
	void SetDirtyFlag(bool bIsDirty);
	bool IsDirty() const { return bDirty; }
	// How many times an object inside was marked dirty.
	int32 GetDirtyCount() const { return DirtyCount; }

	EPackageFlags GetPackageFlags() const { return PackageFlags; }
	void SetPackageFlags(EPackageFlags Flags) { PackageFlags |= Flags; }
	void ClearPackageFlags(EPackageFlags Flags) { PackageFlags &= ~Flags; }
	bool HasAnyPackageFlags(EPackageFlags Flags) const { return (PackageFlags & Flags) != PKG_None; }

private:
	bool bDirty = false;
	int32 DirtyCount = 0;
	EPackageFlags PackageFlags = PKG_None;
};

#ifdef WH_COREUOBJECT_ENTRY_PACKAGE
#include "CoreUObject.h"
#endif
