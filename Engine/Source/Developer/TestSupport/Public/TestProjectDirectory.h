// A temporary project folder for one test: Config/, Content/ and Saved/
// under a fresh directory, removed with everything in it when the object
// goes away.
#pragma once

#include "CoreMinimal.h"

class FTestProjectDirectory
{
public:
	FTestProjectDirectory();
	FTestProjectDirectory(const FTestProjectDirectory&) = delete;
	FTestProjectDirectory& operator=(const FTestProjectDirectory&) = delete;
	~FTestProjectDirectory();

	/** The project folder, absolute, ending in "/". */
	const FString& GetProjectDir() const { return ProjectDir; }

	/** ProjectDir + "Saved/". */
	FString GetSavedDir() const { return ProjectDir + TEXT("Saved/"); }

	/** ProjectDir + "Config/". */
	FString GetConfigDir() const { return ProjectDir + TEXT("Config/"); }

	/** Writes Contents (as UTF-8) to RelativePath under the project folder, creating folders. */
	void WriteFile(const FString& RelativePath, const FString& Contents) const;

	/** Writes Config/Default<Name>.ini, e.g. WriteDefaultConfig("Game", "[Section]\nKey=Value\n"). */
	void WriteDefaultConfig(const FString& Name, const FString& Contents) const;

	/** Writes the user override Saved/Config/<Name>.ini. */
	void WriteSavedConfig(const FString& Name, const FString& Contents) const;

	/** Whether RelativePath exists under the project folder. */
	bool FileExists(const FString& RelativePath) const;

	/** The contents of RelativePath under the project folder, or an empty string. */
	FString ReadFile(const FString& RelativePath) const;

private:
	FString ProjectDir;
};
