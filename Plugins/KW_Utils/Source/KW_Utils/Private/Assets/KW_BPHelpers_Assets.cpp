/*
 * Turns loosely written asset paths into object paths, looks assets up in the asset registry, and
 * collects the packages that a package depends on. A path passes through a chain of checks, and
 * the first one that fails fills OutFailureReason and ends the conversion with an empty result,
 * which the lookup then turns into an empty FAssetData. The dependency functions share one set of
 * found package names, which both gathers the result and stops the walk from going round in
 * circles. Two small helpers read a text file and open a folder.
 */
#include "KW_BPHelpers.h"

#include "AssetRegistryModule.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <iterator>

using namespace UE::AssetRegistry;

namespace
{
// Package flags of assets that cannot be looked up: maps and levels.
constexpr uint32 MapPackageFlags = PKG_ContainsMapData | PKG_ContainsMap | PKG_PlayInEditor;

// The dependency passes below the root: hard game dependencies, then soft game ones.
const FDependencyQuery DependencyPasses[] = {
	FDependencyQuery(EDependencyProperty::Hard | EDependencyProperty::Game),
	FDependencyQuery(EDependencyProperty::Game, EDependencyProperty::Hard),
};

// Loads the registry module on first use; a failed load is fatal, so callers need no null check.
IAssetRegistry& GetAssetRegistry()
{
	return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
}

bool ContainsAnyOf(const FString& Text, const TCHAR* Characters)
{
	for (const TCHAR* Character = Characters; *Character != 0; ++Character)
	{
		int32 Index = INDEX_NONE;
		if (Text.FindChar(*Character, Index))
		{
			return true;
		}
	}
	return false;
}
} // namespace

// OutFailureReason is written only on failure, so a caller must go by the return value and not by
// the text.
bool UKW_BPHelpers::KW_CheckPathText(const FString& Text, const TCHAR* RefusedCharacters, FString& OutFailureReason)
{
	if (ContainsAnyOf(Text, RefusedCharacters))
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert the path %s because it contains invalid characters."), *Text);
		return false;
	}
	const int32 MaxPathLength = FPlatformMisc::GetMaxPathLength();
	if (Text.Len() > MaxPathLength)
	{
		OutFailureReason = FString::Printf(
			TEXT("Can't convert the path because it is too long (%d characters). This may interfere with cooking for "
				 "consoles. Unreal filenames should be no longer than %d characters. Full path value: %s"),
			Text.Len(), MaxPathLength, *Text);
		return false;
	}
	return true;
}

// Accepts a path with an optional class in front, divided by one space: "Texture2D /Game/A.A" has
// its space at index 9, so the text from index 10, "/Game/A.A", is returned. Spaces are counted
// before any trimming, so leading and trailing ones count as well. Two or more are refused,
// because the division would be ambiguous.
FString UKW_BPHelpers::KW_StripClassPrefix(const FString& Path, FString& OutFailureReason)
{
	const FString Trimmed = Path.TrimStartAndEnd();
	int32 SpaceCount = 0;
	int32 SpaceIndex = INDEX_NONE;
	for (int32 Index = 0; Index < Path.Len(); ++Index)
	{
		if (Path[Index] == ' ')
		{
			++SpaceCount;
			SpaceIndex = Index;
		}
	}
	if (SpaceCount == 0)
	{
		return Trimmed;
	}
	if (SpaceCount >= 2)
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert path '%s' because there are too many spaces."), *Path);
		return FString();
	}
	const FString ClassName = Path.Left(SpaceIndex).Replace(TEXT("\\"), TEXT("/"));
	if (ContainsAnyOf(ClassName, InvalidObjectNameCharacters))
	{
		OutFailureReason = FString::Printf(
			TEXT("Can't convert the path %s because it contains invalid characters (probably spaces)."), *Path);
		return FString();
	}
	return Path.RightChop(SpaceIndex + 1);
}

FString UKW_BPHelpers::KW_AnyPathToObjectPath(const FString& AnyAssetPath, FString& OutFailureReason)
{
	if (AnyAssetPath.Len() < 2)
	{
		OutFailureReason = FString::Printf(
			TEXT("Can't convert the path '%s' because the Root path need to be specified. ie /Game/"), *AnyAssetPath);
		return FString();
	}
	// The quoted export form, Class'/Game/A.A', is unwrapped first; the form with a space is
	// handled after it.
	FString Path = KW_StripClassPrefix(FPackageName::ExportTextPathToObjectPath(AnyAssetPath), OutFailureReason);
	if (Path.IsEmpty())
	{
		return FString();
	}
	int32 Colon = INDEX_NONE;
	// What follows the first colon names a subobject, which is not part of the asset's own path.
	if (Path.FindChar(':', Colon))
	{
		Path.LeftInline(Colon);
	}
	Path.ReplaceCharInline('\\', '/');
	FPaths::RemoveDuplicateSlashes(Path);

	int32 LastSlash = INDEX_NONE;
	Path.FindLastChar('/', LastSlash);
	// Folders and object name are checked apart because different characters are refused in each.
	// In "/Game/Props/Crate.Crate" the last slash is at 11, which gives the folders "/Game/Props"
	// and the object name "Crate". Without a slash LastSlash is -1, so the whole text goes to the
	// object name.
	const FString Folders = LastSlash == INDEX_NONE ? FString() : Path.Left(LastSlash);
	if (!KW_CheckPathText(Folders, InvalidFolderCharacters, OutFailureReason))
	{
		return FString();
	}
	const FString ObjectName = FPackageName::ObjectPathToObjectName(Path.RightChop(LastSlash + 1));
	if (ObjectName.IsEmpty())
	{
		OutFailureReason =
			FString::Printf(TEXT("Can't convert the path '%s' because it doesn't contain an asset name."), *AnyAssetPath);
		return FString();
	}
	if (!KW_CheckPathText(ObjectName, InvalidObjectNameCharacters, OutFailureReason))
	{
		return FString();
	}

	FString PackagePath;
	FString ConversionFailure;
	if (!FPackageName::TryConvertFilenameToLongPackageName(Path, PackagePath, &ConversionFailure))
	{
		OutFailureReason = ConversionFailure;
		return FString();
	}
	if (PackagePath.IsEmpty())
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert path '%s' because the PackagePath is empty."), *AnyAssetPath);
		return FString();
	}
	if (PackagePath[0] != '/')
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert path '%s' because the PackagePath '%s' doesn't start with a '/'."),
										   *AnyAssetPath, *PackagePath);
		return FString();
	}

	// The object name is always written out, so "/Game/Props/Crate" and "/Game/Props/Crate.Crate"
	// both end up as the latter.
	const FString ObjectPath = FString::Printf(TEXT("%s.%s"), *PackagePath, *ObjectName);
	if (FPackageName::IsScriptPackage(ObjectPath))
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert the path '%s' because it start with /Script/"), *AnyAssetPath);
		return FString();
	}
	if (FPackageName::IsMemoryPackage(ObjectPath))
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert the path '%s' because it start with /Memory/"), *AnyAssetPath);
		return FString();
	}
	// Root paths end in a slash, so one is added to let a bare root match too. The file name
	// itself is not used: the conversion only tests that the path lies under a known root.
	const FString RootPath = PackagePath.EndsWith(TEXT("/")) ? PackagePath : PackagePath + TEXT("/");
	FString Filename;
	if (!FPackageName::TryConvertLongPackageNameToFilename(RootPath, Filename))
	{
		OutFailureReason = FString::Printf(TEXT("Can't convert the path '%s' because it does not map to a root."), *AnyAssetPath);
		return FString();
	}
	return ObjectPath;
}

FAssetData UKW_BPHelpers::KW_FindAssetData(FString AnyAssetPath, FString& OutFailureReason)
{
	const FString ObjectPath = KW_AnyPathToObjectPath(AnyAssetPath, OutFailureReason);
	if (ObjectPath.IsEmpty())
	{
		return FAssetData();
	}
	// Passing false lets assets that exist only in memory be found too, not just those on disk.
	const FAssetData AssetData = GetAssetRegistry().GetAssetByObjectPath(FName(ObjectPath), false);
	if (!AssetData.IsValid())
	{
		OutFailureReason =
			FString::Printf(TEXT("The AssetData '%s' could not be found in the Content Browser."), *ObjectPath);
		return FAssetData();
	}
	if (AssetData.HasAnyPackageFlags(MapPackageFlags))
	{
		OutFailureReason =
			FString::Printf(TEXT("The AssetData '%s' is not accessible because it is of type Map/Level."), *ObjectPath);
		return FAssetData();
	}
	return AssetData;
}

// Root is not put into the set at the start, so it appears in the result only if some dependency
// leads back to it. Its direct dependencies are taken without the hard and soft filters that apply
// further down. The order of the result carries no meaning.
TArray<FName> UKW_BPHelpers::GetDependenciesRecursively(FName Root)
{
	const IAssetRegistry& Registry = GetAssetRegistry();
	TArray<FAssetIdentifier> Dependencies;
	Dependencies.Reserve(10000);
	if (!Registry.GetDependencies(FAssetIdentifier(Root), Dependencies, EDependencyCategory::All))
	{
		return TArray<FName>();
	}
	TSet<FName> Found;
	for (const FAssetIdentifier& Dependency : Dependencies)
	{
		if (!Found.Contains(Dependency.PackageName))
		{
			// Marking the package before walking it matters: a cycle leading back to it would
			// otherwise walk it again.
			Found.Add(Dependency.PackageName);
			KW_AddDependenciesRecursive(Found, Dependency, Registry);
		}
	}
	return Found.Array();
}

void UKW_BPHelpers::KW_AddDependenciesRecursive(TSet<FName>& Found, const FAssetIdentifier& Identifier,
												const IAssetRegistry& Registry)
{
	// Depth first with a stack of its own, so a long chain of packages cannot
	// exhaust the thread's stack: each entry is a package being walked, the
	// pass it is in and how far that pass got.
	struct FWalkEntry
	{
		FAssetIdentifier Node;
		int32 Pass = 0;
		TArray<FAssetIdentifier> Dependencies;
		int32 Next = 0;
	};
	const auto Enter = [&Registry](TArray<FWalkEntry>& Stack, const FAssetIdentifier& Node)
	{
		FWalkEntry& Entry = Stack.AddDefaulted_GetRef();
		Entry.Node = Node;
		Registry.GetDependencies(Node, Entry.Dependencies, EDependencyCategory::All, DependencyPasses[0]);
	};

	TArray<FWalkEntry> Stack;
	Enter(Stack, Identifier);
	while (!Stack.IsEmpty())
	{
		FWalkEntry& Top = Stack.Last();
		if (Top.Next < Top.Dependencies.Num())
		{
			// The identifier is copied and Next advanced before Enter runs, because Enter may grow
			// the stack and move its entries. Top must not be used after that call; the next round
			// fetches it again.
			const FAssetIdentifier Dependency = Top.Dependencies[Top.Next++];
			if (!Found.Contains(Dependency.PackageName))
			{
				Found.Add(Dependency.PackageName);
				Enter(Stack, Dependency);
			}
		}
		else if (Top.Pass + 1 < static_cast<int32>(std::size(DependencyPasses)))
		{
			// The hard dependencies of this node are done, so the same entry starts over with the
			// soft ones. Next has to return to 0 with the new list, or its first entries would be
			// skipped. After the second pass, 1 + 1 is no longer below 2 and the entry is popped.
			++Top.Pass;
			Top.Next = 0;
			Top.Dependencies.Reset();
			Registry.GetDependencies(Top.Node, Top.Dependencies, EDependencyCategory::All, DependencyPasses[Top.Pass]);
		}
		else
		{
			Stack.Pop();
		}
	}
}

// Removes the dependencies whose asset is of none of the wanted classes. Packages whose asset
// cannot be found or loaded stay in the list, since their class is unknown. Assets not yet in
// memory are loaded on the spot, so a large dependency tree can make this call slow.
TArray<FName> UKW_BPHelpers::GetDependenciesRecursivelyFiltered(FName Root, TArray<UClass*> ClassFilter)
{
	TArray<FName> Dependencies = GetDependenciesRecursively(Root);
	const IAssetRegistry& Registry = GetAssetRegistry();
	// Going backwards keeps RemoveAt from shifting entries that are still to be visited.
	for (int32 Index = Dependencies.Num() - 1; Index >= 0; --Index)
	{
		const FString PackageName = Dependencies[Index].ToString();
		int32 LastSlash = INDEX_NONE;
		// The asset is expected to bear its package's short name: "/Game/Props/Crate" is looked up
		// as "/Game/Props/Crate.Crate".
		const FString ShortName = PackageName.FindLastChar('/', LastSlash) ? PackageName.RightChop(LastSlash + 1) : FString();
		const FAssetData AssetData =
			Registry.GetAssetByObjectPath(FName(PackageName + TEXT(".") + ShortName), true);
		if (!AssetData.IsValid())
		{
			continue;
		}
		const FString ObjectPath = AssetData.ObjectPath.ToString();
		UObject* Asset = StaticFindObject(nullptr, nullptr, *ObjectPath);
		if (Asset == nullptr)
		{
			Asset = StaticLoadObject(UObject::StaticClass(), nullptr, *ObjectPath);
		}
		if (Asset == nullptr)
		{
			continue;
		}
		// Subclasses of a wanted class match as well, and null filter entries match nothing. An
		// empty filter therefore removes each entry whose asset loads.
		const bool bWanted = ClassFilter.ContainsByPredicate(
			[Asset](const UClass* Class) { return Class != nullptr && Asset->GetClass()->IsChildOf(Class); });
		if (!bWanted)
		{
			Dependencies.RemoveAt(Index);
		}
	}
	return Dependencies;
}

bool UKW_BPHelpers::LoadTextFile(FString Path, FString& Contents)
{
	return FFileHelper::LoadFileToString(Contents, *Path);
}

void UKW_BPHelpers::OpenFileExplorer(FString Path)
{
	// The file browser is a separate program and cannot resolve paths relative to the engine's
	// directories.
	const FString AbsolutePath = IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path);
	FPlatformProcess::ExploreFolder(*AbsolutePath);
}
