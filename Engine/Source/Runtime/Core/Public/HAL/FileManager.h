// The file system as the engine sees it.
//
// Models: the engine's IFileManager over the real file system: existence,
// sizes, reading and writing through archives, delete, atomic move (rename),
// copy, directory creation and removal, directory listing. Relative paths are
// taken relative to the base directory (FPlatformProcess::BaseDir()), as the
// engine's platform file does. Leaves out: pak files, sandboxes, read-only
// attributes, asynchronous reads and file-change notifications.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"

class FArchive;

enum EFileWrite : uint32
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20
};

enum EFileRead : uint32
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04
};

enum ECopyResult : uint32
{
	COPY_OK = 0,
	COPY_Fail = 1,
	COPY_Canceled = 2
};

class CORE_API IFileManager
{
public:
	// The process-wide file manager.
	static IFileManager& Get();

	virtual ~IFileManager() = default;

	// A loading archive over an existing file, or null when it cannot be
	// opened. The caller owns the archive (delete it to close the file).
	virtual FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = FILEREAD_None) = 0;

	// A saving archive that creates (or truncates, or with FILEWRITE_Append
	// extends) the file; its directory must exist. Null when the file cannot
	// be opened, or exists and FILEWRITE_NoReplaceExisting is set. The caller
	// owns the archive; Close() reports whether every write reached the file.
	virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) = 0;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* Directory) = 0;

	// Size in bytes, or -1 when the file does not exist (or is a directory).
	virtual int64 FileSize(const TCHAR* Filename) = 0;

	// Last modification time (UTC, whole seconds), or FDateTime::MinValue()
	// when the file or directory does not exist.
	virtual FDateTime GetTimeStamp(const TCHAR* Path) = 0;

	// Removes a file. A missing file counts as success unless RequireExists.
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false,
						bool Quiet = false) = 0;

	// Renames Src to Dest in one atomic step when both are on one file system
	// (a reader sees the old or the new file, never a torn one); otherwise
	// copies and deletes. With Replace false an existing Dest fails the move.
	// Dest's directory is created when missing.
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
					  bool Attributes = false, bool bDoNotRetryOrError = false) = 0;

	// Copies a file's bytes; Dest's directory is created when missing.
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
						bool Attributes = false) = 0;

	// Creates a directory; with Tree every missing parent too. True when the
	// directory exists afterwards.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;

	// Removes a directory; with Tree its whole content too (otherwise only an
	// empty directory). A missing directory counts as success unless
	// RequireExists.
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;

	// Names (without directory) of the entries matching a wildcard pattern
	// such as "Dir/*.locres" ('*' and '?' in the file-name part), sorted by
	// name. Files and Directories choose which kinds are listed.
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Pattern, bool Files, bool Directories) = 0;

	// Full paths of matching entries in StartDirectory and below, sorted.
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Pattern,
									bool Files, bool Directories, bool bClearFileNames = true) = 0;

	// Calls Visitor with the full path of each entry directly in Directory
	// (sorted by name) until it returns false. Returns false when the
	// directory cannot be read or the visitor stopped.
	virtual bool IterateDirectory(const TCHAR* Directory,
								  TFunctionRef<bool(const TCHAR* FilenameOrDirectory, bool bIsDirectory)> Visitor) = 0;

	// The path an outside program should use to read the file: absolute,
	// relative paths taken relative to the base directory.
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) = 0;

	// Engine form of FindFiles: files in Directory, optionally only those with
	// the given extension (with or without its dot).
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
};
