/*
 * Boots the engine loop on folders made in a scratch directory and counts the LogInit messages
 * that result. The boots go through PreInit and Exit only, so no engine object is created, and
 * several boots follow one another in one process.
 */
#include "LaunchEngineLoop.h"

#include "HAL/FileManager.h"
#include "Logging/LogCaptureTestHooks.h"
#include "TestProjectDirectory.h"

#include <gtest/gtest.h>

namespace
{
const FName LogInit(TEXT("LogInit"));

// Boots the platform on ProjectDir (its saved files in Scratch) and shuts it down again; whether it started.
bool BootOn(const FString& ProjectDir, const FTestProjectDirectory& Scratch)
{
	FEngineLoopSettings Settings;
	Settings.ProjectDir = ProjectDir;
	Settings.SavedDir = Scratch.GetSavedDir();
	Settings.bWriteLogFile = false;
	FEngineLoop EngineLoop;
	const bool bStarted = EngineLoop.PreInit(Settings);
	// Also runs after a failed PreInit, where neither stage flag is set and it does nothing.
	EngineLoop.Exit();
	return bStarted;
}
} // namespace

TEST(FEngineLoopProjectFolder, AMissingProjectFolderIsAnErrorAndNothingStarts)
{
	FTestProjectDirectory Scratch;
	// A file with the project's name must be refused just like a path that does not exist.
	Scratch.WriteFile(TEXT("NotAFolder"), TEXT("a file"));
	for (const FString& Missing : {Scratch.GetProjectDir() + TEXT("NoSuchProject"), Scratch.GetProjectDir() + TEXT("NotAFolder")})
	{
		FScopedLogCapture Capture;
		EXPECT_FALSE(BootOn(Missing, Scratch));
		EXPECT_EQ(Capture.Count(LogInit, ELogVerbosity::Error,
								*FString::Printf(TEXT("The project folder %s does not exist."), *Missing)),
				  1);
		EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(Missing / TEXT("Saved")))) << "nothing is made in it";
	}
}

TEST(FEngineLoopProjectFolder, AProjectWithoutAConfigFolderStartsWithAWarning)
{
	FTestProjectDirectory Scratch;
	Scratch.WriteFile(TEXT("Bare/Content/Readme.txt"), TEXT("no Config folder here"));
	{
		// The inner block ends this capture before the second boot, so each count covers one boot.
		FScopedLogCapture Capture;
		EXPECT_TRUE(BootOn(Scratch.GetProjectDir() + TEXT("Bare"), Scratch));
		EXPECT_EQ(Capture.Count(LogInit, ELogVerbosity::Warning, TEXT("has no Config folder")), 1);
	}
	FScopedLogCapture Capture;
	// The counter-check: the scratch project itself must start without the warning.
	EXPECT_TRUE(BootOn(Scratch.GetProjectDir(), Scratch));
	EXPECT_EQ(Capture.Count(LogInit, ELogVerbosity::Warning, TEXT("has no Config folder")), 0);
}
