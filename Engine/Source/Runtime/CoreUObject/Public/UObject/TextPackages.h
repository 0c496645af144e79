// Content packages written as text: the project's Content/ folder holds one
// file per package, which the asset store builds on first load through the
// reflection layer, with the property import that configuration uses.
//
// Models what cooked package files give the engine's loader, in a format of
// our own. "Content/Data/Items/DA_Herb.asset" is the package
// "/Game/Data/Items/DA_Herb"; a ".map" file is a map package. A file is a
// list of sections, one per object, in the order the objects are made:
//
//     ; A healing herb.
//     [DA_Herb]                              ; the object's path inside the package
//     Class=/Script/Wrenhollow.HV_Item       ; the class of a new object
//     SellValue=5                            ; reflected properties, as in an ini file
//     +ItemTags=...                          ; "+Key=" appends an array element
//
//     [Hollow.PersistentLevel.Floor.StaticMeshComponent0]
//     RelativeLocation=(X=0,Y=0,Z=-10)       ; no Class: a default sub-object its outer made
//
// A section names its object by its path below the package ("Outer.Name");
// the outer must come earlier in the file or be made by its own outer's
// constructor. Top-level objects are the package's assets. References to
// other content ("/Game/Data/Stats/DA_HerbStats.DA_HerbStats") load that
// package first. After the whole file is read every object it named gets
// PostLoad, in file order. A malformed value keeps the property's default
// and is logged; a section without a class for a new object, or with a class
// that does not exist, is skipped (with its inner objects) and logged.
// Leaves out: binary packages, redirectors, localisation of the texts.
#pragma once

#include "CoreMinimal.h"

class UPackage;

class COREUOBJECT_API FTextPackages
{
public:
	/** The extension of data-asset packages and of map packages. */
	static const TCHAR* AssetExtension() { return TEXT(".asset"); }
	static const TCHAR* MapExtension() { return TEXT(".map"); }

	/**
	 * Registers with the asset store one package per content file under
	 * Directory (recursively, in path order), named MountPoint plus the
	 * file's path below Directory without its extension. Returns how many
	 * were registered; a folder that does not exist registers none.
	 */
	static int32 MountContentFolder(const FString& Directory, const FString& MountPoint = TEXT("/Game/"));

	/**
	 * Builds the objects that Text describes inside Package (the work of a
	 * mounted package's factory). SourceName names the text in messages.
	 * Returns the number of sections that could not be built.
	 */
	static int32 BuildPackage(UPackage* Package, const FString& Text, const FString& SourceName);

	/** The top-level object names Text describes (the assets a package announces), in file order. */
	static TArray<FName> GetTopLevelNames(const FString& Text);
};
