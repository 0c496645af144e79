// The game executable's command line: every option the launcher knows, with
// each value checked, so that a typo or a malformed value is an error that
// names the option and its accepted form instead of a silent default.
//
// Options are "-Name=Value" or "-Name" flags, their names in any case; the
// usage options "-help", "--help" and "-h" win over everything else. Paths
// are kept as given (the launcher makes them absolute against the current
// folder). Leaves out: the engine's free-form switches and URL arguments.
#pragma once

#include "CoreMinimal.h"

/** What a command line asks the launcher for. */
struct FLaunchOptions
{
	/** Print the usage text and do nothing else. */
	bool bShowUsage = false;

	/** The folders as given; empty when the option was not given. */
	FString ProjectDir;
	FString SavedDir;
	FString EngineDir;

	/** The map as given ("Hollow" or "/Game/Maps/Hollow"); empty for the configured default. */
	FString Map;

	/** Whether -Seed was given, and its value. */
	bool bSeeded = false;
	int32 Seed = 0;

	/** The fixed frame step in seconds. */
	float Step = 1.0f / 60.0f;

	/** Frames to run: -Frames, or -Seconds divided by the step and rounded up. */
	int32 Frames = 600;

	/** The launcher's own report (modules, subsystems) after the session's. */
	bool bVerbose = false;
};

class FLaunchCommandLine
{
public:
	/**
	 * Reads Arguments (those after the program's name). False on the first
	 * argument that is unknown, repeated or malformed, with OutError naming it
	 * and the form it takes; OutOptions then holds nothing of use.
	 */
	static bool Parse(const TArray<FString>& Arguments, FLaunchOptions& OutOptions, FString& OutError);

	/** Every option with its default, and an example; ProgramName heads the synopsis. */
	static FString GetUsage(const FString& ProgramName);
};
