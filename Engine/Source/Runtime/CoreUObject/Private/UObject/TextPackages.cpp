/*
 * Turns a folder of ini-style text files into packages. Mounting reads each file once to list its
 * top-level object names and registers a factory; the factory reads the file again and builds the
 * objects when the package is wanted. Each section describes one object by its dotted path below
 * the package, so an outer's section has to come before those of its inner objects. Properties are
 * imported section by section, and PostLoad runs only after the last section.
 */
#include "UObject/TextPackages.h"

#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ObjectSystem.h"
#include "UObject/AssetStore.h"

DEFINE_LOG_CATEGORY_STATIC(LogTextPackages, Log, All);

using namespace UE::CoreUObject::Private;

namespace
{
const FName NAME_Class(TEXT("Class"));

FConfigFile ParseText(const FString& Text, const FString& SourceName)
{
	FConfigFile File;
	File.CombineFromBuffer(Text, SourceName);
	return File;
}

/** The object at RelativePath ("A.B") below Package, or null. */
UObject* FindBelow(UPackage* Package, const TArray<FString>& Segments, int32 Count)
{
	UObject* Current = Package;
	// A Count of 0 returns the package itself, which is the outer of a top-level object. A segment
	// that is not found ends the walk with null.
	for (int32 Index = 0; Index < Count && Current != nullptr; ++Index)
	{
		Current = StaticFindObjectFast(nullptr, Current, FName(*Segments[Index]));
	}
	return Current;
}

/** The object one section describes: found (a default sub-object) or made; null when it cannot be. */
UObject* FindOrMakeObject(UPackage* Package, const FString& SectionName, const FConfigSection& Section,
						  const FString& SourceName)
{
	TArray<FString> Segments;
	SectionName.ParseIntoArray(Segments, TEXT("."), true);
	// For "A.B.C" the first two segments are walked, giving B inside A as the outer, and "C" is
	// the object's own name. Empty segments are dropped, and a name with no segments left has no
	// outer.
	UObject* const Outer = Segments.Num() > 0 ? FindBelow(Package, Segments, Segments.Num() - 1) : nullptr;
	if (Outer == nullptr)
	{
		UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: its outer was not made by an earlier section; skipped."),
			   *SectionName, *SourceName);
		return nullptr;
	}
	const FName Name(*Segments.Last());
	// Constructing an object may already have made its default sub-objects, so a section for one
	// of them fills in the existing object instead of making another.
	UObject* const Existing = StaticFindObjectFast(nullptr, Outer, Name);
	const FConfigValue* const ClassValue = Section.Find(NAME_Class);
	UClass* Class = nullptr;
	// The Class line is optional here because an existing object already has a class; the check
	// for new objects comes further down.
	if (ClassValue != nullptr)
	{
		Class = LoadObject<UClass>(nullptr, *ClassValue->GetValue());
		if (Class == nullptr)
		{
			UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: the class %s does not exist; skipped."), *SectionName,
				   *SourceName, *ClassValue->GetValue());
			return nullptr;
		}
	}
	if (Existing != nullptr)
	{
		// An existing object may be of a class derived from the one named. Returning it with an
		// unrelated class would import the section's values into the wrong type.
		if (Class != nullptr && !Existing->IsA(Class))
		{
			UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: an object of class %s already has this name; skipped."),
				   *SectionName, *SourceName, *Existing->GetClass()->GetName());
			return nullptr;
		}
		return Existing;
	}
	if (Class == nullptr)
	{
		UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: a new object needs a Class; skipped."), *SectionName,
			   *SourceName);
		return nullptr;
	}
	UObject* const Made = NewObject<UObject>(Outer, Class, Name, RF_Public | RF_WasLoaded);
	if (Made == nullptr)
	{
		UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: an object of class %s could not be made; skipped."),
			   *SectionName, *SourceName, *Class->GetName());
	}
	return Made;
}

/** Registers one file's package; false when the file cannot be read. */
bool MountFile(const FString& Path, const FString& PackageName, bool bMap)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		UE_LOG(LogTextPackages, Warning, TEXT("%s could not be read; its package is not mounted."), *Path);
		return false;
	}
	FAssetStorePackageOptions Options;
	// These names are a snapshot taken at mount time. An edit made later changes what the factory
	// builds but not this list.
	Options.AssetNames = FTextPackages::GetTopLevelNames(Text);
	// The text is read again when the package is built, so an edit between runs is seen.
	FPackageFactory Factory = [Path](UPackage* Package)
	{
		// Read as an ini file is, so that bytes that are not UTF-8 are named with their line.
		FString Contents;
		if (FConfigFile::ReadText(Path, Contents))
		{
			FTextPackages::BuildPackage(Package, Contents, Path);
		}
		else
		{
			UE_LOG(LogTextPackages, Warning, TEXT("%s could not be read; its package is empty."), *Path);
		}
	};
	FAssetStore& Store = FAssetStore::Get();
	return bMap ? Store.RegisterLevelPackage(PackageName, MoveTemp(Factory), MoveTemp(Options))
				: Store.RegisterPackage(PackageName, MoveTemp(Factory), MoveTemp(Options));
}
} // namespace

int32 FTextPackages::MountContentFolder(const FString& Directory, const FString& MountPoint)
{
	if (!IFileManager::Get().DirectoryExists(*Directory))
	{
		return 0;
	}
	FString Root = Directory;
	FPaths::NormalizeDirectoryName(Root);
	TArray<FString> Files;
	IFileManager::Get().FindFilesRecursive(Files, *Root, TEXT("*"), true, false);
	// Sorting makes the order of registration independent of the order in which the file system
	// lists the files.
	Files.Sort();
	FString Mount = MountPoint;
	if (!Mount.EndsWith(TEXT("/")))
	{
		Mount += TEXT("/");
	}
	int32 Mounted = 0;
	for (const FString& File : Files)
	{
		const bool bMap = File.EndsWith(MapExtension(), ESearchCase::CaseSensitive);
		if (!bMap && !File.EndsWith(AssetExtension(), ESearchCase::CaseSensitive))
		{
			continue;
		}
		// With the root "/X/Content" and the mount point "/Game", the file "/X/Content/Maps/A"
		// plus its extension leaves "/Maps/A" and the extension. The slash is stripped and the
		// extension dropped, and the package becomes "/Game/Maps/A".
		FString Relative = File.RightChop(Root.Len());
		while (Relative.StartsWith(TEXT("/")))
		{
			Relative.RemoveAt(0);
		}
		const FString PackageName = Mount + FPaths::GetBaseFilename(Relative, false);
		// Files that cannot be read or registered are left out of the count, and the remaining
		// files are still mounted.
		Mounted += MountFile(File, PackageName, bMap) ? 1 : 0;
	}
	return Mounted;
}

int32 FTextPackages::BuildPackage(UPackage* Package, const FString& Text, const FString& SourceName)
{
	// Every line a package file holds ends in a line break: a text that ends
	// inside a line was most likely cut short, and what it held past the cut is missing.
	if (!Text.IsEmpty() && !Text.EndsWith(TEXT("\n")))
	{
		int32 Lines = 1;
		for (const TCHAR Char : Text)
		{
			Lines += Char == TEXT('\n') ? 1 : 0;
		}
		UE_LOG(LogTextPackages, Warning, TEXT("%s(%d): the text ends inside a line; it may be cut short."),
			   *SourceName, Lines);
	}
	const FConfigFile File = ParseText(Text, SourceName);
	TArray<UObject*> Built;
	int32 Failures = 0;
	for (const auto& Entry : File)
	{
		const FString& SectionName = Entry.Key;
		const FConfigSection& Section = Entry.Value;
		UObject* const Object = FindOrMakeObject(Package, SectionName, Section, SourceName);
		if (Object == nullptr)
		{
			// A failed section is counted and skipped. Sections for objects below it then usually
			// fail too, as their outer cannot be found.
			++Failures;
			continue;
		}
		TArray<FName> Unused;
		ImportSectionInto(Object, Object->GetClass(), Section, CPF_None, SectionName, SourceName, &Unused);
		for (const FName& Key : Unused)
		{
			// Class is read by FindOrMakeObject and is not expected to be a property, so it is not
			// reported as an ignored line.
			if (Key != NAME_Class)
			{
				UE_LOG(LogTextPackages, Warning, TEXT("[%s] in %s: %s has no property %s; the line is ignored."),
					   *SectionName, *SourceName, *Object->GetClass()->GetName(), *Key.ToString());
			}
		}
		// Two section names can lead to the same object, as "A.B" and "A..B" do once empty
		// segments are dropped; it must still get PostLoad only once.
		Built.AddUnique(Object);
	}
	// A separate pass, so that PostLoad can look at other objects of the package with their
	// imported values in place.
	for (UObject* const Object : Built)
	{
		Object->PostLoad();
		Object->SetFlags(RF_LoadCompleted);
	}
	return Failures;
}

TArray<FName> FTextPackages::GetTopLevelNames(const FString& Text)
{
	TArray<FName> Names;
	for (const auto& Entry : ParseText(Text, FString()))
	{
		// A dot marks an object inside another one, so "A" is listed and "A.B" is not.
		if (!Entry.Key.Contains(TEXT(".")))
		{
			Names.AddUnique(FName(*Entry.Key));
		}
	}
	return Names;
}
