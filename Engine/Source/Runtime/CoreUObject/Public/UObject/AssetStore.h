// FAssetStore: the in-process content that the object loader serves from.
//
// Models what package files on disk give the engine's loader: assets found by
// object path ("/Game/Data/Sword.Sword") and packages whose objects are built
// the first time the package is loaded (a level package builds its level).
// The store is the default object and package loader hook, so
// StaticLoadObject, LoadObject<T>, soft pointers, LoadPackage and
// LoadPackageAsync reach it without further set-up; a fixture that installs
// its own hook can chain to the store through the previous hook. It also
// answers the existence and listing questions of an asset registry.
// Leaves out: files, redirectors, cooking, unloading (the garbage collector
// destroys loaded packages nothing references) and threads (game thread
// only).
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

class UClass;

// Builds the objects of a package being loaded inside Package (never null;
// new, or empty of what the factory makes).
using FPackageFactory = TFunction<void(UPackage* Package)>;

// How a registered package is built and announced.
struct FAssetStorePackageOptions
{
	// Names of the top-level assets the factory creates, reported by
	// DoesAssetExist and GetAssetPathsUnder before the package is loaded.
	// Empty: one asset named after the package ("/Game/Maps/Sub" -> "Sub").
	TArray<FName> AssetNames;
	// Flags set on the package before the factory runs.
	EPackageFlags PackageFlags = PKG_None;
	// ProcessAsyncLoading calls a LoadPackageAsync request for this package
	// waits at least (the global SetAsyncLoadingDelay still applies).
	int32 AsyncLoadDelay = 0;
};

class COREUOBJECT_API FAssetStore
{
public:
	// The process-wide store. ShutdownUObject resets it, so content
	// registers again after the next InitUObject.
	static FAssetStore& Get();

	// Registers a live object under its path name and roots it until it is
	// unregistered or the store reset (an object that was already rooted is
	// left rooted then). Registering it again is harmless. False (and
	// logged) for null and for a package, which is not an asset.
	bool RegisterAsset(UObject* Asset);
	// Forgets the asset at ObjectPath and un-roots it; false when unknown.
	bool UnregisterAsset(const FString& ObjectPath);

	// Registers the factory of the package PackageName ("/Game/Maps/Sub"),
	// replacing an earlier one. The factory runs on the first load of the
	// package and again only when a load finds the built package destroyed.
	// False (and logged) for an invalid long package name or an unset
	// factory.
	bool RegisterPackage(const FString& PackageName, FPackageFactory Factory,
						 FAssetStorePackageOptions Options = FAssetStorePackageOptions());
	// RegisterPackage for a map: the package is flagged PKG_ContainsMap and
	// the factory creates the level's objects.
	bool RegisterLevelPackage(const FString& PackageName, FPackageFactory Factory,
							  FAssetStorePackageOptions Options = FAssetStorePackageOptions());
	// Forgets the factory (a package it built stays in memory); false when unknown.
	bool UnregisterPackage(const FString& PackageName);

	// The package, built by its factory on first load, with PackageFlags
	// added when it is built; the package of registered assets; else null.
	UPackage* LoadPackage(const FString& PackageName, EPackageFlags PackageFlags = PKG_None);
	// The object at ObjectPath (sub-object paths too) of Class or a
	// subclass (any class when null), loading its package first; else null.
	UObject* LoadObject(const UClass* Class, const FString& ObjectPath);
	// The AsyncLoadDelay of a registered package; 0 for any other name.
	int32 GetAsyncLoadDelay(const FString& PackageName) const;

	// The flags of PackageName: its registered package's PackageFlags, else
	// the flags of the loaded package of a registered live asset; PKG_None
	// for any other name.
	EPackageFlags GetPackageFlags(const FString& PackageName) const;

	// True for a registered live asset, or an asset a registered package announces.
	bool DoesAssetExist(const FString& ObjectPath) const;
	// True for a registered package, or the package of a registered live asset.
	bool DoesPackageExist(const FString& PackageName) const;
	// Object paths of the registered and announced assets whose package lies
	// in PackagePath ("/Game/Data", a trailing '/' is ignored), or below it
	// when bRecursive; sorted, without duplicates.
	TArray<FString> GetAssetPathsUnder(const FString& PackagePath, bool bRecursive = true) const;

	// Forgets every asset (un-rooting them) and every package factory.
	void Reset();

	FAssetStore() = default;
	FAssetStore(const FAssetStore&) = delete;
	FAssetStore& operator=(const FAssetStore&) = delete;

private:
	struct FAssetEntry
	{
		FWeakObjectPtr Object;
		// Whether the store added it to the root set (and so removes it).
		bool bRootedByStore = false;
	};

	struct FPackageEntry
	{
		FPackageFactory Factory;
		FAssetStorePackageOptions Options;
		// The package the factory last built; unset until the first load.
		FWeakObjectPtr Built;
	};

	// Object paths an entry announces.
	static void AddAnnouncedPaths(const FString& PackageName, const FPackageEntry& Entry, TArray<FString>& OutPaths);

	TMap<FName, FAssetEntry> Assets;
	TMap<FName, FPackageEntry> Packages;
};
