// FPrimaryAssetType / FPrimaryAssetId: the asset manager's (type, name) ids.
//
// Models the engine's ids: compared and hashed by their names; ToString is
// "Type:Name". Leaves out: the asset manager's type registry.
#pragma once

#include "CoreMinimal.h"

struct FPrimaryAssetType
{
	FPrimaryAssetType() = default;
	FPrimaryAssetType(FName InName) : Name(InName) {}
	FPrimaryAssetType(const TCHAR* InName) : Name(InName) {}

	FName GetName() const { return Name; }
	FString ToString() const { return Name.ToString(); }
	bool IsValid() const { return !Name.IsNone(); }
	operator FName() const { return Name; }

	friend bool operator==(const FPrimaryAssetType& A, const FPrimaryAssetType& B) { return A.Name == B.Name; }
	friend uint32 GetTypeHash(const FPrimaryAssetType& T) { return GetTypeHash(T.Name); }

private:
	FName Name;
};

struct FPrimaryAssetId
{
	FPrimaryAssetId() = default;
	FPrimaryAssetId(FPrimaryAssetType InType, FName InName) : PrimaryAssetType(InType), PrimaryAssetName(InName) {}
	// Parses "Type:Name"; anything else gives an invalid id.
	explicit FPrimaryAssetId(const FString& TypeAndName)
	{
		FString TypeText;
		FString NameText;
		if (TypeAndName.Split(TEXT(":"), &TypeText, &NameText))
		{
			PrimaryAssetType = FName(TypeText);
			PrimaryAssetName = FName(NameText);
		}
	}

	FPrimaryAssetType PrimaryAssetType;
	FName PrimaryAssetName;

	bool IsValid() const { return PrimaryAssetType.IsValid() && !PrimaryAssetName.IsNone(); }
	// "Type:Name"; empty for an invalid id.
	FString ToString() const
	{
		return IsValid() ? PrimaryAssetType.ToString() + TEXT(":") + PrimaryAssetName.ToString() : FString();
	}
	static FPrimaryAssetId FromString(const FString& String) { return FPrimaryAssetId(String); }

	friend bool operator==(const FPrimaryAssetId& A, const FPrimaryAssetId& B)
	{
		return A.PrimaryAssetType == B.PrimaryAssetType && A.PrimaryAssetName == B.PrimaryAssetName;
	}
	friend uint32 GetTypeHash(const FPrimaryAssetId& Id)
	{
		return HashCombine(GetTypeHash(Id.PrimaryAssetType), GetTypeHash(Id.PrimaryAssetName));
	}
};
