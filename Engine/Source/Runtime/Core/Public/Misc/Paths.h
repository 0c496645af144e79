// Path strings and the project's well-known directories.
//
// Models: the engine's FPaths: directory getters ending in "/", string
// operations on paths with '/' as the separator ('\' is accepted on input),
// relative-to-absolute conversion against the executable's directory, and
// existence tests through the file manager. Leaves out: plug-in and platform
// extension directories, sandboxes, and most of the engine's path helpers.
//
// Directory rules: the defaults are relative to the base directory
// (FPlatformProcess::BaseDir()), as the engine reports them: EngineDir() is
// "../../../Engine/" and ProjectDir() is "../../../". The setters store the
// given path as it is (relative paths stay relative to the base directory),
// with '\' turned into '/', duplicate slashes removed and a trailing "/"
// added; pass an absolute path to make a directory absolute. Setting the
// project directory moves the derived directories with it unless they were
// set on their own.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <initializer_list>

class CORE_API FPaths
{
public:
	// The engine directory ("Binaries/ThirdParty/..." live below it).
	static FString EngineDir();
	// The project root (Config/, Content/ and Saved/ live below it).
	static FString ProjectDir();
	// ProjectDir() + "Config/".
	static FString ProjectConfigDir();
	// ProjectDir() + "Content/".
	static FString ProjectContentDir();
	// ProjectDir() + "Saved/" unless set with SetProjectSavedDir.
	static FString ProjectSavedDir();
	// Appends ProjectSavedDir() to Out, without a temporary string.
	static void AppendProjectSavedDir(FString& Out);
	// ProjectSavedDir() + "Logs/".
	static FString ProjectLogDir();
	// ProjectSavedDir() + "Config/": the user's configuration overrides.
	static FString GeneratedConfigDir();

	static void SetEngineDir(const FString& Directory);
	static void SetProjectDir(const FString& Directory);
	static void SetProjectSavedDir(const FString& Directory);
	// Restores every directory to its default.
	static void ResetDirectories();

	// Joins path parts with exactly one '/' at every seam: a part's trailing
	// separator and the next part's leading one are merged into one. Empty
	// parts add nothing, except that a final empty part after a non-empty path
	// adds a trailing "/" (as the engine's path append does).
	static FString Combine(std::initializer_list<FString> Parts);
	template <typename... PathTypes>
	static FString Combine(const PathTypes&... Parts)
	{
		return Combine({FString(Parts)...});
	}

	// Collapses every run of '/' into one.
	static void RemoveDuplicateSlashes(FString& InOutPath);
	static FString RemoveDuplicateSlashes(const FString& InPath);

	// The part after the last '/' or '\' (the whole path when there is none).
	static FString GetCleanFilename(const FString& InPath);
	// The file name without its extension; with bRemovePath false the
	// directory part is kept. "A/B.C.locres" gives "B.C" (or "A/B.C").
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	// The text after the last '.' of the file name ("" when there is none),
	// with the dot when bIncludeDot.
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	// Everything before the last '/' or '\' ("" when there is none).
	static FString GetPath(const FString& InPath);

	// True for a path that does not start at a root ('/', '\' or a drive
	// letter followed by ':').
	static bool IsRelative(const FString& InPath);

	// Turns '\' into '/'.
	static void NormalizeFilename(FString& InOutPath);
	// NormalizeFilename, then removes a trailing '/' (but keeps a lone "/").
	static void NormalizeDirectoryName(FString& InOutPath);
	// Removes "." segments and folds "X/.." pairs. Returns false (leaving the
	// path unchanged) when a ".." would climb above the start of the path.
	static bool CollapseRelativeDirectories(FString& InOutPath);

	// An absolute, normalised, collapsed form: relative paths are taken
	// relative to the base directory, or to BasePath in the second form.
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);

	// Existence tests through the file manager (relative paths are relative
	// to the base directory).
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);
};
