/*
 * Translates between long package names such as /Game/Maps/Town, object paths and file names. The
 * small splitting functions work on the text alone, while the conversions depend on mount points
 * that pair a root with a content folder. Registered points live in one static array and are
 * searched after the two built-in roots. Both conversion directions take the first point that
 * matches, so order decides between overlapping ones.
 */
#include "Misc/PackageName.h"

#include "Misc/Paths.h"

namespace
{
// Both strings need a trailing slash. RootOf returns roots with one, and file names are formed by
// plain concatenation with no separator added.
struct FMountPoint
{
	FString Root;
	FString ContentPath;
};

// Returns the shared array by reference, so registering and unregistering through it affects later
// lookups.
TArray<FMountPoint>& GetMountPoints()
{
	static TArray<FMountPoint> Points;
	return Points;
}

// The mounted roots, /Game/ and /Engine/ first, then the plug-ins'.
TArray<FMountPoint> GetAllMountPoints()
{
	// Built anew for each call, so callers get a copy and changing it registers nothing.
	TArray<FMountPoint> Result;
	Result.Add(FMountPoint{TEXT("/Game/"), FPaths::ProjectContentDir()});
	Result.Add(FMountPoint{TEXT("/Engine/"), FPaths::EngineDir() / TEXT("Content/")});
	Result.Append(GetMountPoints());
	return Result;
}

// Returns the root with both slashes: "/Game/Maps/Town" gives "/Game/". The search starts at index
// 1 to skip the leading slash, so "/Game" has no second slash and gives an empty string.
FString RootOf(const FString& LongName)
{
	if (!LongName.StartsWith(TEXT("/")))
	{
		return FString();
	}
	const int32 Slash = LongName.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1);
	return Slash == INDEX_NONE ? FString() : LongName.Left(Slash + 1);
}

FString NormalizeSlashes(FString Path)
{
	Path.ReplaceCharInline('\\', '/');
	return Path;
}
} // namespace

FString FPackageName::GetShortName(const FString& LongName)
{
	int32 Slash = INDEX_NONE;
	return LongName.FindLastChar('/', Slash) ? LongName.RightChop(Slash + 1) : LongName;
}

// The result has no trailing slash: "/Game/Maps/Town" gives "/Game/Maps". A name without a slash
// comes back unchanged.
FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 Slash = INDEX_NONE;
	return InLongPackageName.FindLastChar('/', Slash) ? InLongPackageName.Left(Slash) : InLongPackageName;
}

FString FPackageName::ExportTextPathToObjectPath(const FString& InExportTextPath)
{
	// For "Texture2D'/Game/T.T'" the first quote is at 9 and the length is 20, so Mid(10, 9)
	// yields "/Game/T.T". The last condition rejects text whose only quote is the final character.
	int32 Quote = INDEX_NONE;
	if (InExportTextPath.EndsWith(TEXT("'")) && InExportTextPath.FindChar('\'', Quote) &&
		Quote < InExportTextPath.Len() - 1)
	{
		return InExportTextPath.Mid(Quote + 1, InExportTextPath.Len() - Quote - 2);
	}
	return InExportTextPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	// Scanning from the end finds the innermost name: "/Game/Town.Town:Level.Actor" gives "Actor".
	for (int32 Index = InObjectPath.Len() - 1; Index >= 0; --Index)
	{
		if (InObjectPath[Index] == '.' || InObjectPath[Index] == ':')
		{
			return InObjectPath.RightChop(Index + 1);
		}
	}
	return InObjectPath;
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	// Cuts at the first dot, so a path with a colon but no dot keeps everything after the colon.
	int32 Dot = INDEX_NONE;
	return InObjectPath.FindChar('.', Dot) ? InObjectPath.Left(Dot) : InObjectPath;
}

// Checks form only, not whether the root is mounted. The unnamed flag has no effect, and OutReason
// may be null and is written only on failure.
bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool, FText* OutReason)
{
	auto Fail = [OutReason](const TCHAR* Reason)
	{
		if (OutReason != nullptr)
		{
			*OutReason = FText::FromString(FString(Reason));
		}
		return false;
	};
	if (InLongPackageName.IsEmpty())
	{
		return Fail(TEXT("Input is empty."));
	}
	if (!InLongPackageName.StartsWith(TEXT("/")))
	{
		return Fail(TEXT("Package names start with a slash."));
	}
	if (InLongPackageName.Contains(TEXT("//")) || InLongPackageName.EndsWith(TEXT("/")))
	{
		return Fail(TEXT("Package names have no empty parts."));
	}
	int32 Ignored = INDEX_NONE;
	if (InLongPackageName.FindChar('.', Ignored) || InLongPackageName.FindChar(':', Ignored) ||
		InLongPackageName.FindChar('\\', Ignored))
	{
		return Fail(TEXT("Package names contain no '.', ':' or '\\'."));
	}
	if (RootOf(InLongPackageName).IsEmpty())
	{
		return Fail(TEXT("Package names have a root and a name."));
	}
	return true;
}

// Accepts a file name, a long package name or an object path. OutPackageName is written only on
// success.
bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName,
													   FString* OutFailureReason)
{
	FString Path = NormalizeSlashes(InFilename);
	auto Fail = [OutFailureReason, &InFilename](const TCHAR* Reason)
	{
		if (OutFailureReason != nullptr)
		{
			*OutFailureReason = FString::Printf(TEXT("%s: %s"), *InFilename, Reason);
		}
		return false;
	};
	if (!Path.StartsWith(TEXT("/Script/")) && !Path.StartsWith(TEXT("/Memory/")))
	{
		for (const FMountPoint& Point : GetAllMountPoints())
		{
			const FString Content = NormalizeSlashes(Point.ContentPath);
			// Every path starts with an empty string, so a point without a content folder must be
			// skipped or it would match everything.
			if (!Content.IsEmpty() && Path.StartsWith(Content, ESearchCase::CaseSensitive))
			{
				Path = Point.Root + Path.RightChop(Content.Len());
				int32 Dot = INDEX_NONE;
				// Limits the extension to seven characters including its dot. In
				// "/Game/Maps/Town.uasset" the dot is at 15 and the length is 22, so 15 > 14
				// holds.
				if (Path.FindLastChar('.', Dot) && Dot > Path.Len() - 8)
				{
					Path = Path.Left(Dot);
				}
				break;
			}
		}
	}
	Path = ObjectPathToPackageName(Path);
	int32 Colon = INDEX_NONE;
	if (Path.FindChar(':', Colon))
	{
		Path = Path.Left(Colon);
	}
	if (!IsValidLongPackageName(Path))
	{
		return Fail(TEXT("not a long package name or a file under a mounted content folder."));
	}
	// A well-formed name can still have an unknown root, so "/Tmp/Foo" passes the check above and
	// is stopped here.
	const bool bKnownRoot = IsScriptPackage(Path) || IsMemoryPackage(Path) || IsMountedRoot(Path);
	if (!bKnownRoot)
	{
		return Fail(TEXT("its root is not mounted."));
	}
	OutPackageName = Path;
	return true;
}

// Swaps the root for its content folder without checking that the name is valid or the file
// exists. InExtension is appended as given, so it must bring its own dot.
bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
													   const FString& InExtension)
{
	if (IsScriptPackage(InLongPackageName) || IsMemoryPackage(InLongPackageName))
	{
		return false;
	}
	for (const FMountPoint& Point : GetAllMountPoints())
	{
		if (InLongPackageName.StartsWith(Point.Root, ESearchCase::IgnoreCase))
		{
			OutFilename = Point.ContentPath + InLongPackageName.RightChop(Point.Root.Len()) + InExtension;
			return true;
		}
	}
	return false;
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	TArray<FMountPoint>& Points = GetMountPoints();
	for (const FMountPoint& Point : Points)
	{
		// Only an exact pair counts as a duplicate. The same root with another folder is added as
		// a further point.
		if (Point.Root == RootPath && Point.ContentPath == ContentPath)
		{
			return;
		}
	}
	Points.Add(FMountPoint{RootPath, ContentPath});
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	// Both strings must match the registered pair. The built-in roots are not in this array, so
	// they cannot be removed.
	GetMountPoints().RemoveAll([&](const FMountPoint& Point)
							   { return Point.Root == RootPath && Point.ContentPath == ContentPath; });
}

bool FPackageName::IsMountedRoot(const FString& InLongPackageName)
{
	const FString Root = RootOf(InLongPackageName);
	for (const FMountPoint& Point : GetAllMountPoints())
	{
		if (Point.Root == Root)
		{
			return true;
		}
	}
	return false;
}
