// FAssetIdentifier: a node of the dependency graph: a package, a primary
// asset, an object inside a package or a searchable value of one.
//
// Models the engine's FAssetIdentifier. Leaves out its text and archive forms.
#pragma once

#include "CoreMinimal.h"
#include "UObject/PrimaryAssetId.h"

struct ASSETREGISTRY_API FAssetIdentifier
{
	FAssetIdentifier() = default;
	/** A package ("/Game/Maps/Arena"), optionally one object or value of it. */
	FAssetIdentifier(FName InPackageName, FName InObjectName = NAME_None, FName InValueName = NAME_None)
		: PackageName(InPackageName), ObjectName(InObjectName), ValueName(InValueName)
	{
	}
	/** A primary asset, optionally one value of it. */
	FAssetIdentifier(const FPrimaryAssetId& PrimaryAssetId, FName InValueName = NAME_None)
		: PrimaryAssetType(PrimaryAssetId.PrimaryAssetType), ObjectName(PrimaryAssetId.PrimaryAssetName),
		  ValueName(InValueName)
	{
	}

	bool IsPackage() const { return !PackageName.IsNone() && !IsObject() && !IsValue(); }
	bool IsObject() const { return !ObjectName.IsNone() && !IsValue(); }
	bool IsValue() const { return !ValueName.IsNone(); }
	bool IsValid() const { return !PackageName.IsNone() || GetPrimaryAssetId().IsValid(); }
	/** The primary asset this names; invalid unless PrimaryAssetType is set. */
	FPrimaryAssetId GetPrimaryAssetId() const
	{
		return PrimaryAssetType.IsValid() ? FPrimaryAssetId(PrimaryAssetType, ObjectName) : FPrimaryAssetId();
	}

	friend bool operator==(const FAssetIdentifier& A, const FAssetIdentifier& B)
	{
		return A.PackageName == B.PackageName && A.PrimaryAssetType == B.PrimaryAssetType &&
			   A.ObjectName == B.ObjectName && A.ValueName == B.ValueName;
	}
	friend uint32 GetTypeHash(const FAssetIdentifier& Identifier)
	{
		uint32 Hash = GetTypeHash(Identifier.PackageName);
		Hash = HashCombine(Hash, GetTypeHash(Identifier.PrimaryAssetType));
		Hash = HashCombine(Hash, GetTypeHash(Identifier.ObjectName));
		return HashCombine(Hash, GetTypeHash(Identifier.ValueName));
	}

	FName PackageName;
	FPrimaryAssetType PrimaryAssetType;
	FName ObjectName;
	FName ValueName;
};
