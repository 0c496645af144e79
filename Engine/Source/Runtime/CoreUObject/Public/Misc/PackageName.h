// FPackageName: long package names ("/Game/Maps/Sub"), object paths
// ("/Game/Maps/Sub.Sub") and their mapping to files under mounted roots.
//
// Models the engine's FPackageName string rules. Roots /Game/ and /Engine/
// are mounted on the project's Content/ and the engine's Content/; plug-ins
// mount theirs with RegisterMountPoint. /Script/ and /Memory/ names are valid
// but have no files. Leaves out: the asset registry and package-file lookup.
#pragma once

#include "CoreMinimal.h"

class COREUOBJECT_API FPackageName
{
public:
	// "/Game/Maps/Sub" -> "Sub"; "/Game/Maps/Sub.Sub" -> "Sub.Sub".
	static FString GetShortName(const FString& LongName);
	static FName GetShortFName(const FString& LongName) { return FName(GetShortName(LongName)); }
	// "/Game/Maps/Sub" -> "/Game/Maps".
	static FString GetLongPackagePath(const FString& InLongPackageName);
	// "Class'/Game/A.B'" -> "/Game/A.B"; other text is returned unchanged.
	static FString ExportTextPathToObjectPath(const FString& InExportTextPath);
	// The text after the last '.' or ':' (the whole text when there is none).
	static FString ObjectPathToObjectName(const FString& InObjectPath);
	// "/Game/A/B.B" -> "/Game/A/B".
	static FString ObjectPathToPackageName(const FString& InObjectPath);

	// A long package name: starts with '/', has a root and a name, no '.' or
	// ':' and no doubled or trailing '/'. Reason gets the fault when false.
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false,
									   FText* OutReason = nullptr);
	// "/Game/A/B.B" or "/Game/A/B" -> "/Game/A/B"; also a file under a mounted
	// root's content folder ("<Content>/A/B.uasset" -> "/Game/A/B"). False for
	// anything else, with the fault in OutFailureReason.
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName,
													FString* OutFailureReason = nullptr);
	// The file of a package under a mounted root, with Extension (".uasset").
	// False for /Script/, /Memory/ and unmounted roots.
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
													const FString& InExtension = FString());

	static bool IsScriptPackage(const FString& InPackageName) { return InPackageName.StartsWith(TEXT("/Script/")); }
	static bool IsMemoryPackage(const FString& InPackageName) { return InPackageName.StartsWith(TEXT("/Memory/")); }

	// Mounts RootPath ("/KW_Utils/") on ContentPath (a directory ending in '/').
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	// True when the root of the name ("/Game/") is mounted.
	static bool IsMountedRoot(const FString& InLongPackageName);

	static const TCHAR* GetAssetPackageExtension() { return TEXT(".uasset"); }
	static const TCHAR* GetMapPackageExtension() { return TEXT(".umap"); }
};
