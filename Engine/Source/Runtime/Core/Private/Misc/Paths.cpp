/*
 * Supplies the engine and project directories and edits path strings. The directory settings sit
 * in one locked record where an empty entry means the default, and the setters store them with
 * forward slashes and a trailing one, so that subfolders can simply be appended. Most of the other
 * functions work on text alone, without looking at the disk. Making a full path chains them in a
 * fixed order: join, normalize separators, drop doubled slashes, collapse dots.
 */
#include "Misc/Paths.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"

#include <mutex>

namespace
{
bool IsSeparator(TCHAR Character)
{
	return Character == TEXT('/') || Character == TEXT('\\');
}

// Directory settings are read from any thread (file paths are built on
// workers), so they sit behind one lock.
struct FDirectories
{
	std::mutex Mutex;
	FString EngineDir;
	FString ProjectDir;
	FString ProjectSavedDir;
};

FDirectories& GetDirectories()
{
	// Built on first use, so it is ready even when another file's static initializer asks for a
	// path.
	static FDirectories Directories;
	return Directories;
}

const TCHAR* const DefaultEngineDir = TEXT("../../../Engine/");
const TCHAR* const DefaultProjectDir = TEXT("../../../");

FString MakeDirectoryPath(const FString& Directory)
{
	FString Result = Directory;
	FPaths::NormalizeFilename(Result);
	FPaths::RemoveDuplicateSlashes(Result);
	// An empty directory stays empty, so setting one brings the default back. "C:\Game" is stored
	// as "C:/Game/".
	if (!Result.IsEmpty() && Result[Result.Len() - 1] != TEXT('/'))
	{
		Result += TEXT('/');
	}
	return Result;
}

int32 FindLastSeparator(const FString& InPath)
{
	for (int32 Index = InPath.Len() - 1; Index >= 0; --Index)
	{
		if (IsSeparator(InPath[Index]))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// Whether collapsing would change Path beyond normalizing its separators: it
// has a "." or ".." segment, or an empty one other than before a leading
// separator or after a trailing one.
bool HasCollapsibleSegment(const FString& Path)
{
	int32 SegmentStart = 0;
	// Goes one past the last character so that the final segment is checked too.
	for (int32 Index = 0; Index <= Path.Len(); ++Index)
	{
		if (Index < Path.Len() && !IsSeparator(Path[Index]))
		{
			continue;
		}
		const int32 Length = Index - SegmentStart;
		// In "/a/" the empty segments lie at the edges and are accepted; the one in the middle of
		// "a//b" is not.
		const bool bAtEdge = SegmentStart == 0 || Index == Path.Len();
		// Compares the segment's first and last characters, which are the same one for ".". The
		// length test must come first, as an empty segment at the end has no character to read.
		const bool bDots = (Length == 1 || Length == 2) && Path[SegmentStart] == TEXT('.') &&
						   Path[Index - 1] == TEXT('.');
		if ((Length == 0 && !bAtEdge) || bDots)
		{
			return true;
		}
		SegmentStart = Index + 1;
	}
	return false;
}

// Index of the extension's dot, or INDEX_NONE when the file-name part has no dot.
int32 FindExtensionDot(const FString& InPath)
{
	const int32 LastSeparator = FindLastSeparator(InPath);
	// Stops at the last separator, so "a.b/c" has no extension. A leading dot does count: ".cfg"
	// is all extension, with an empty base name.
	for (int32 Index = InPath.Len() - 1; Index > LastSeparator; --Index)
	{
		if (InPath[Index] == TEXT('.'))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
} // namespace

FString FPaths::EngineDir()
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	// Returns a copy made under the lock, so a later setter cannot change it in the caller's
	// hands.
	return Directories.EngineDir.IsEmpty() ? FString(DefaultEngineDir) : Directories.EngineDir;
}

FString FPaths::ProjectDir()
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	return Directories.ProjectDir.IsEmpty() ? FString(DefaultProjectDir) : Directories.ProjectDir;
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectSavedDir()
{
	FString Directory;
	AppendProjectSavedDir(Directory);
	return Directory;
}

void FPaths::AppendProjectSavedDir(FString& Out)
{
	{
		// The inner scope releases the lock before ProjectDir takes it again; std::mutex is not
		// recursive, so holding it across that call would deadlock.
		FDirectories& Directories = GetDirectories();
		std::lock_guard Lock(Directories.Mutex);
		if (!Directories.ProjectSavedDir.IsEmpty())
		{
			Out += Directories.ProjectSavedDir;
			return;
		}
	}
	Out += ProjectDir();
	Out += TEXT("Saved/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

void FPaths::SetEngineDir(const FString& Directory)
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	Directories.EngineDir = MakeDirectoryPath(Directory);
}

void FPaths::SetProjectDir(const FString& Directory)
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	Directories.ProjectDir = MakeDirectoryPath(Directory);
}

void FPaths::SetProjectSavedDir(const FString& Directory)
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	Directories.ProjectSavedDir = MakeDirectoryPath(Directory);
}

void FPaths::ResetDirectories()
{
	FDirectories& Directories = GetDirectories();
	std::lock_guard Lock(Directories.Mutex);
	Directories.EngineDir.Empty();
	Directories.ProjectDir.Empty();
	Directories.ProjectSavedDir.Empty();
}

FString FPaths::Combine(std::initializer_list<FString> Parts)
{
	FString Result;
	const FString* const Last = Parts.end() - 1;
	for (const FString* Part = Parts.begin(); Part != Parts.end(); ++Part)
	{
		if (Part->IsEmpty())
		{
			// An empty last part asks for a trailing slash: "a" and "" give "a/". Empty parts
			// elsewhere are skipped.
			if (Part == Last && !Result.IsEmpty() && !IsSeparator(Result[Result.Len() - 1]))
			{
				Result += TEXT('/');
			}
			continue;
		}
		if (Result.IsEmpty())
		{
			Result = *Part;
			continue;
		}

		const bool bLeftEndsWithSeparator = IsSeparator(Result[Result.Len() - 1]);
		const bool bRightStartsWithSeparator = IsSeparator((*Part)[0]);
		// Both sides bring a separator, so one is dropped: "a/" and "/b" give "a/b".
		if (bLeftEndsWithSeparator && bRightStartsWithSeparator)
		{
			Result.Append(**Part + 1, Part->Len() - 1);
		}
		else
		{
			if (!bLeftEndsWithSeparator && !bRightStartsWithSeparator)
			{
				Result += TEXT('/');
			}
			Result += *Part;
		}
	}
	return Result;
}

void FPaths::RemoveDuplicateSlashes(FString& InOutPath)
{
	// In place: each kept character moves down over those dropped before it.
	int32 Kept = 0;
	TCHAR Previous = 0;
	for (int32 Index = 0; Index < InOutPath.Len(); ++Index)
	{
		const TCHAR Character = InOutPath[Index];
		// Only forward slashes are compared, so backslashes have to be normalized beforehand. A
		// leading pair is reduced as well: "//host" becomes "/host".
		if (Character != TEXT('/') || Previous != TEXT('/'))
		{
			InOutPath[Kept++] = Character;
		}
		Previous = Character;
	}
	// Cuts the leftover tail: for "a//b", 'b' has moved to index 2, Kept is 3 and one character
	// goes.
	InOutPath.RemoveAt(Kept, InOutPath.Len() - Kept);
}

FString FPaths::RemoveDuplicateSlashes(const FString& InPath)
{
	FString Result = InPath;
	RemoveDuplicateSlashes(Result);
	return Result;
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	// INDEX_NONE is -1, so a path without a separator starts at 0 and is returned whole.
	return InPath.Mid(FindLastSeparator(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	const int32 Dot = FindExtensionDot(InPath);
	// Only the last extension goes: "dir/a.tar.gz" leaves "dir/a.tar".
	const FString WithoutExtension = Dot == INDEX_NONE ? InPath : InPath.Left(Dot);
	return bRemovePath ? GetCleanFilename(WithoutExtension) : WithoutExtension;
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const int32 Dot = FindExtensionDot(InPath);
	if (Dot == INDEX_NONE)
	{
		return FString();
	}
	return InPath.Mid(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 LastSeparator = FindLastSeparator(InPath);
	// The separator itself is left out, so "/x" gives an empty path just as "x" does.
	return LastSeparator == INDEX_NONE ? FString() : InPath.Left(LastSeparator);
}

bool FPaths::IsRelative(const FString& InPath)
{
	if (InPath.IsEmpty())
	{
		return true;
	}
	if (IsSeparator(InPath[0]))
	{
		return false;
	}
	// A colon in second place marks a drive, as in "C:/Game", and makes the path absolute.
	return !(InPath.Len() >= 2 && InPath[1] == TEXT(':'));
}

void FPaths::NormalizeFilename(FString& InOutPath)
{
	InOutPath.ReplaceCharInline(TEXT('\\'), TEXT('/'));
}

void FPaths::NormalizeDirectoryName(FString& InOutPath)
{
	NormalizeFilename(InOutPath);
	// Stops at one character so that the root "/" survives.
	while (InOutPath.Len() > 1 && InOutPath[InOutPath.Len() - 1] == TEXT('/'))
	{
		InOutPath.LeftChopInline(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& InOutPath)
{
	// Most paths have nothing to collapse: they only have their separators normalized, in place.
	if (!HasCollapsibleSegment(InOutPath))
	{
		NormalizeFilename(InOutPath);
		return true;
	}
	FString Normalized = InOutPath;
	NormalizeFilename(Normalized);
	// Both ends are noted now because the split below discards empty segments, and with them any
	// sign of a leading or trailing slash.
	const bool bAbsolute = !Normalized.IsEmpty() && Normalized[0] == TEXT('/');
	const bool bTrailingSlash = !Normalized.IsEmpty() && Normalized[Normalized.Len() - 1] == TEXT('/');

	TArray<FString> Segments;
	Normalized.ParseIntoArray(Segments, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Segment : Segments)
	{
		if (Segment.Equals(TEXT(".")))
		{
			continue;
		}
		if (Segment.Equals(TEXT("..")))
		{
			// Nothing is left for ".." to remove, as at the second one in "a/../../b". InOutPath
			// has not been written yet, so the caller keeps its original text.
			if (Kept.Num() == 0)
			{
				return false;
			}
			Kept.RemoveAt(Kept.Num() - 1);
			continue;
		}
		Kept.Add(Segment);
	}

	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	for (int32 Index = 0; Index < Kept.Num(); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT('/');
		}
		Result += Kept[Index];
	}
	// Without the count test "/a/../" would end as "//", and the relative "a/../" would turn into
	// the root.
	if (bTrailingSlash && Kept.Num() > 0)
	{
		Result += TEXT('/');
	}
	InOutPath = MoveTemp(Result);
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	// The base directory is only read for a relative path.
	return ConvertRelativePathToFull(IsRelative(InPath) ? FString(FPlatformProcess::BaseDir()) : FString(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	// BasePath is ignored when InPath is already absolute.
	FString FullPath = IsRelative(InPath) ? Combine(BasePath, InPath) : InPath;
	NormalizeFilename(FullPath);
	RemoveDuplicateSlashes(FullPath);
	// If ".." climbs above the start, the collapse changes nothing and the returned path still
	// contains it.
	CollapseRelativeDirectories(FullPath);
	return FullPath;
}

bool FPaths::FileExists(const FString& InPath)
{
	return IFileManager::Get().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IFileManager::Get().DirectoryExists(*InPath);
}
