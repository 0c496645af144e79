/*
 * Implements the file manager on std::filesystem and C stdio. Paths that reach the disk first go
 * through ToNativePath, which anchors relative ones at the base directory and encodes them as
 * UTF-8. Filesystem calls use their error_code forms, so a failed operation shows up as false,
 * null, -1 or missing results rather than as an exception. Opened files are handed out as archives
 * that own their FILE and track their own position. Listings are collected and sorted before the
 * caller sees them, because the system returns entries in no particular order.
 */
#include "HAL/FileManager.h"

#include "HAL/CompilerWarnings.h"
#include "HAL/PlatformProcess.h"
#include "HAL/RegularFile.h"
#include "Misc/Paths.h"
#include "Misc/UnicodeCodec.h"
#include "Serialization/Archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace
{
using namespace UE::Core::Private;
namespace fs = std::filesystem;

// Relative paths are anchored at the base directory, never at the working
// directory, so a path means the same file whoever started the process.
FString ResolveToFull(const TCHAR* Filename)
{
	FString Path(Filename);
	FPaths::NormalizeFilename(Path);
	if (FPaths::IsRelative(Path))
	{
		Path = FPaths::Combine(FString(FPlatformProcess::BaseDir()), Path);
	}
	return Path;
}

fs::path ToNativePath(const TCHAR* Filename)
{
	return fs::path(ToUtf8(ResolveToFull(Filename)));
}

FString FromNativePath(const fs::path& Path)
{
	return FromUtf8(Path.native());
}

// Reads within the size given at opening. Pos mirrors the stdio position, so Tell and the bounds
// check need no system call.
class FArchiveFileReaderGeneric final : public FArchive
{
public:
	FArchiveFileReaderGeneric(std::FILE* InFile, int64 InSize) : File(InFile), Size(InSize)
	{
		SetIsLoading(true);
		SetIsPersistent(true);
	}

	~FArchiveFileReaderGeneric() override { Close(); }

	void Serialize(void* V, int64 Length) override
	{
		if (Length <= 0)
		{
			return;
		}
		// Testing against the bytes left avoids the overflow that Pos + Length could cause. With
		// Size 10 and Pos 8, a request for 4 bytes exceeds the 2 left: the whole buffer is zeroed
		// and Pos stays at 8, so the caller gets no partial data and no uninitialised memory.
		if (IsError() || !File || Length > Size - Pos)
		{
			std::memset(V, 0, static_cast<size_t>(Length));
			SetError();
			return;
		}
		const size_t Read = std::fread(V, 1, static_cast<size_t>(Length), File);
		if (Read != static_cast<size_t>(Length))
		{
			// The file can turn out shorter than Size, for instance when it is truncated while
			// open. If 8 bytes are asked for and 5 arrive, bytes 5 to 7 are zeroed and Pos
			// advances by 5.
			std::memset(static_cast<uint8*>(V) + Read, 0, static_cast<size_t>(Length) - Read);
			SetError();
		}
		Pos += static_cast<int64>(Read);
	}

	int64 Tell() override { return Pos; }
	int64 TotalSize() override { return Size; }

	void Seek(int64 InPos) override
	{
		// Seeking to Size itself is allowed and means end of file. A rejected seek leaves Pos
		// unchanged.
		if (!File || InPos < 0 || InPos > Size || std::fseek(File, static_cast<long>(InPos), SEEK_SET) != 0)
		{
			SetError();
			return;
		}
		Pos = InPos;
	}

	bool Close() override
	{
		if (File)
		{
			std::fclose(File);
			File = nullptr;
		}
		return !IsError();
	}

private:
	std::FILE* File = nullptr;
	int64 Size = 0;
	int64 Pos = 0;
};

class FArchiveFileWriterGeneric final : public FArchive
{
public:
	FArchiveFileWriterGeneric(std::FILE* InFile, int64 InPos) : File(InFile), Pos(InPos)
	{
		SetIsSaving(true);
		SetIsPersistent(true);
	}

	// The destructor discards the result of Close, so a caller that must know whether the data was
	// written has to call Close first. Closing twice is harmless because File is null after the
	// first time.
	~FArchiveFileWriterGeneric() override { Close(); }

	void Serialize(void* V, int64 Length) override
	{
		if (Length <= 0 || IsError())
		{
			return;
		}
		if (!File || std::fwrite(V, 1, static_cast<size_t>(Length), File) != static_cast<size_t>(Length))
		{
			SetError();
			return;
		}
		Pos += Length;
		// Size is the furthest position written. After writing 100 bytes, seeking to 0 and
		// rewriting 4, Pos is 4 while Size stays 100.
		Size = std::max(Size, Pos);
	}

	int64 Tell() override { return Pos; }
	// Size changes only on a write, so before the first one the maximum falls back to Pos: an
	// archive opened at position 100 reports 100, not 0.
	int64 TotalSize() override { return std::max(Size, Pos); }

	void Seek(int64 InPos) override
	{
		if (!File || InPos < 0 || std::fseek(File, static_cast<long>(InPos), SEEK_SET) != 0)
		{
			SetError();
			return;
		}
		Pos = InPos;
	}

	bool Close() override
	{
		if (File)
		{
			// stdio buffers writes, so a full disk may only be noticed here. Both the flush and
			// the close are checked, and File is released even if the flush failed.
			if (std::fflush(File) != 0)
			{
				SetError();
			}
			if (std::fclose(File) != 0)
			{
				SetError();
			}
			File = nullptr;
		}
		return !IsError();
	}

private:
	std::FILE* File = nullptr;
	int64 Pos = 0;
	int64 Size = 0;
};

// Judges success by whether the parent is a directory afterwards, so one that already existed, or
// that another process created meanwhile, counts as success. A path without a parent part needs
// nothing.
bool MakeParentDirectory(const fs::path& Path)
{
	std::error_code Error;
	const fs::path Parent = Path.parent_path();
	if (Parent.empty())
	{
		return true;
	}
	fs::create_directories(Parent, Error);
	return fs::is_directory(Parent, Error);
}

bool MatchesWildcard(const std::string& Pattern, const std::string& Name)
{
	// With flags 0 the match is case-sensitive and a leading dot is not special: "*" also matches
	// ".config", while "*.txt" does not match "A.TXT". An fnmatch error counts as no match.
	return fnmatch(Pattern.c_str(), Name.c_str(), 0) == 0;
}

class FFileManagerGeneric final : public IFileManager
{
public:
	FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags) override
	{
		int64 Size = 0;
		std::FILE* const File = OpenRegularFile(ToNativePath(Filename).c_str(), O_RDONLY, "rb", Size);
		if (!File)
		{
			return nullptr;
		}
		// The archive takes over the FILE and closes it; the caller owns the archive.
		return new FArchiveFileReaderGeneric(File, Size);
	}

	// Returns null when the path is a directory, or exists and may not be replaced. Unlike Move
	// and Copy, this does not create the parent directory.
	FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags) override
	{
		const fs::path Path = ToNativePath(Filename);
		std::error_code Error;
		if ((WriteFlags & FILEWRITE_NoReplaceExisting) != 0 && fs::exists(Path, Error))
		{
			return nullptr;
		}
		if (fs::is_directory(Path, Error))
		{
			return nullptr;
		}
		const bool bAppend = (WriteFlags & FILEWRITE_Append) != 0;
		int64 Start = 0;
		// Start receives the size from the open call and becomes the archive's first position, so
		// Tell counts from the existing content when appending.
		std::FILE* File = OpenRegularFile(Path.c_str(), O_WRONLY | O_CREAT | (bAppend ? O_APPEND : O_TRUNC),
										  bAppend ? "ab" : "wb", Start);
		if (!File)
		{
			return nullptr;
		}
		return new FArchiveFileWriterGeneric(File, Start);
	}

	bool FileExists(const TCHAR* Filename) override
	{
		std::error_code Error;
		return fs::is_regular_file(ToNativePath(Filename), Error);
	}

	bool DirectoryExists(const TCHAR* Directory) override
	{
		std::error_code Error;
		return fs::is_directory(ToNativePath(Directory), Error);
	}

	// Gives -1 for anything that is not a regular file, which keeps a missing file distinct from
	// an empty one with size 0.
	int64 FileSize(const TCHAR* Filename) override
	{
		const fs::path Path = ToNativePath(Filename);
		std::error_code Error;
		if (!fs::is_regular_file(Path, Error))
		{
			return -1;
		}
		const uintmax_t Size = fs::file_size(Path, Error);
		return Error ? -1 : static_cast<int64>(Size);
	}

	FDateTime GetTimeStamp(const TCHAR* Path) override
	{
		struct stat Status;
		// stat follows symbolic links and accepts directories too. The result has whole-second
		// precision, and MinValue stands for a failed lookup.
		if (stat(ToNativePath(Path).c_str(), &Status) != 0)
		{
			return FDateTime::MinValue();
		}
		return FDateTime::FromUnixTimestamp(static_cast<int64>(Status.st_mtime));
	}

	bool Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
	{
		const fs::path Path = ToNativePath(Filename);
		std::error_code Error;
		// symlink_status looks at the link itself, so a dangling link still counts as existing,
		// and deleting a link to a directory removes the link and not its target.
		const fs::file_status Status = fs::symlink_status(Path, Error);
		if (!fs::exists(Status))
		{
			return !RequireExists;
		}
		if (fs::is_directory(Status))
		{
			return false;
		}
		return fs::remove(Path, Error) && !Error;
	}

	bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes,
			  bool bDoNotRetryOrError) override
	{
		const fs::path DestPath = ToNativePath(Dest);
		const fs::path SrcPath = ToNativePath(Src);
		std::error_code Error;
		if (!fs::exists(SrcPath, Error))
		{
			return false;
		}
		if (!Replace && fs::exists(DestPath, Error))
		{
			return false;
		}
		if (!MakeParentDirectory(DestPath))
		{
			return false;
		}
		// rename() replaces the target in one step; only across file systems
		// does it fail, and then a copy is the best that can be done.
		fs::rename(SrcPath, DestPath, Error);
		if (!Error)
		{
			return true;
		}
		if (Error != std::errc::cross_device_link)
		{
			return false;
		}
		Error.clear();
		// copy_file accepts only regular files, so a directory can be moved within a file system
		// but not across two.
		fs::copy_file(SrcPath, DestPath, fs::copy_options::overwrite_existing, Error);
		if (Error)
		{
			return false;
		}
		fs::remove(SrcPath, Error);
		return true;
	}

	uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes) override
	{
		const fs::path DestPath = ToNativePath(Dest);
		const fs::path SrcPath = ToNativePath(Src);
		std::error_code Error;
		if (!fs::is_regular_file(SrcPath, Error))
		{
			return COPY_Fail;
		}
		if (!Replace && fs::exists(DestPath, Error))
		{
			return COPY_Fail;
		}
		if (!MakeParentDirectory(DestPath))
		{
			return COPY_Fail;
		}
		fs::copy_file(SrcPath, DestPath, fs::copy_options::overwrite_existing, Error);
		return Error ? COPY_Fail : COPY_OK;
	}

	bool MakeDirectory(const TCHAR* Path, bool Tree) override
	{
		const fs::path NativePath = ToNativePath(Path);
		std::error_code Error;
		if (Tree)
		{
			fs::create_directories(NativePath, Error);
		}
		else
		{
			fs::create_directory(NativePath, Error);
		}
		// An existing directory counts as success. Without Tree only the last component is
		// created, so "A/B" fails while "A" is missing.
		return fs::is_directory(NativePath, Error);
	}

	bool DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree) override
	{
		const fs::path NativePath = ToNativePath(Path);
		std::error_code Error;
		if (!fs::is_directory(NativePath, Error))
		{
			// A file at this path gives false even when RequireExists is off, as only a path with
			// nothing there counts as already deleted.
			return !RequireExists && !fs::exists(NativePath, Error);
		}
		if (Tree)
		{
			fs::remove_all(NativePath, Error);
		}
		else
		{
			// Without Tree this removes an empty directory only; one with content sets Error.
			fs::remove(NativePath, Error);
		}
		return !Error && !fs::exists(NativePath, Error);
	}

	void FindFiles(TArray<FString>& FileNames, const TCHAR* Pattern, bool Files, bool Directories) override
	{
		FString PatternPath(Pattern);
		FPaths::NormalizeFilename(PatternPath);
		FString Wildcard = FPaths::GetCleanFilename(PatternPath);
		FString Directory = FPaths::GetPath(PatternPath);
		// GCC 12 sees an overlap in libstdc++'s assign of a short literal that cannot happen (GCC bug 105329).
		PRAGMA_DISABLE_GCC_WARNING("-Wrestrict")
		if (Wildcard.IsEmpty())
		{
			Wildcard = TEXT("*");
		}
		if (Directory.IsEmpty() && !PatternPath.IsEmpty() && PatternPath[0] == TEXT('/'))
		{
			Directory = TEXT("/");
		}
		PRAGMA_RESTORE_GCC_WARNING
		const std::string WildcardUtf8 = ToUtf8(Wildcard);
		std::vector<std::string> Names;
		ListDirectory(Directory.IsEmpty() ? TEXT(".") : *Directory,
					  [&](const fs::directory_entry& Entry, bool bIsDirectory)
					  {
						  const std::string Name = Entry.path().filename().native();
						  if ((bIsDirectory ? Directories : Files) && MatchesWildcard(WildcardUtf8, Name))
						  {
							  Names.push_back(Name);
						  }
					  });
		std::sort(Names.begin(), Names.end());
		for (const std::string& Name : Names)
		{
			FileNames.Add(FromUtf8(Name));
		}
	}

	// Adds paths under the resolved start directory, not bare names, and matches the pattern
	// against the file name alone. A null or empty pattern matches everything. The iterator does
	// not descend into symbolic links to directories, though such a link is itself classed as a
	// directory.
	void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Pattern, bool Files,
							bool Directories, bool bClearFileNames) override
	{
		if (bClearFileNames)
		{
			FileNames.Empty();
		}
		const std::string WildcardUtf8 = ToUtf8(Pattern && *Pattern ? Pattern : TEXT("*"));
		std::vector<fs::path> Found;
		std::error_code Error;
		const fs::path Root = ToNativePath(StartDirectory);
		for (fs::recursive_directory_iterator It(Root, Error), End; !Error && It != End; It.increment(Error))
		{
			const bool bIsDirectory = It->is_directory(Error);
			if ((bIsDirectory ? Directories : Files) && MatchesWildcard(WildcardUtf8, It->path().filename().native()))
			{
				Found.push_back(It->path());
			}
		}
		// Paths compare component by component, so a directory's content follows it directly: "a",
		// "a/b", "a.txt".
		std::sort(Found.begin(), Found.end());
		for (const fs::path& Path : Found)
		{
			FileNames.Add(FromNativePath(Path));
		}
	}

	bool IterateDirectory(const TCHAR* Directory,
						  TFunctionRef<bool(const TCHAR* FilenameOrDirectory, bool bIsDirectory)> Visitor) override
	{
		// The listing is complete before the first Visitor call, so the visitor may create or
		// delete entries without disturbing the iteration.
		std::vector<std::pair<fs::path, bool>> Entries;
		const bool bListed = ListDirectory(Directory, [&Entries](const fs::directory_entry& Entry, bool bIsDirectory)
										   { Entries.emplace_back(Entry.path(), bIsDirectory); });
		if (!bListed)
		{
			return false;
		}
		std::sort(Entries.begin(), Entries.end());
		for (const auto& [Path, bIsDirectory] : Entries)
		{
			const FString Name = FromNativePath(Path);
			// False means either that the visitor stopped early or that the directory could not be
			// listed; an empty directory gives true. The name pointer is valid only during the
			// call.
			if (!Visitor(*Name, bIsDirectory))
			{
				return false;
			}
		}
		return true;
	}

	FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override
	{
		return FPaths::ConvertRelativePathToFull(FString(Filename));
	}

private:
	template <typename VisitorType>
	static bool ListDirectory(const TCHAR* Directory, VisitorType&& Visitor)
	{
		std::error_code Error;
		fs::directory_iterator It(ToNativePath(Directory), Error);
		if (Error)
		{
			return false;
		}
		for (const fs::directory_iterator End; It != End; It.increment(Error))
		{
			if (Error)
			{
				return false;
			}
			// A separate error code keeps one entry whose type cannot be read, such as a dangling
			// link, from ending the listing. That entry is passed on as a non-directory.
			std::error_code EntryError;
			Visitor(*It, It->is_directory(EntryError));
		}
		return !Error;
	}
};
} // namespace

IFileManager& IFileManager::Get()
{
	// Constructed on first use, which the language makes thread-safe. The object has no data
	// members, so callers share no state through it.
	static FFileManagerGeneric FileManager;
	return FileManager;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Pattern = FPaths::Combine(FString(Directory), FString(TEXT("*")));
	if (FileExtension && *FileExtension)
	{
		// The dot is optional: "txt" and ".txt" both give "*.txt". A null or empty extension keeps
		// "*", which matches files of every name.
		Pattern += *FileExtension == TEXT('.') ? FString(FileExtension) : FString(TEXT(".")) + FileExtension;
	}
	FindFiles(FoundFiles, *Pattern, true, false);
}
