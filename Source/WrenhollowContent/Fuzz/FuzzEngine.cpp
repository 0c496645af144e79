/*
 * Boots one engine for the whole fuzzing process and aborts if that fails.
 */
#include "FuzzEngine.h"

#include "LaunchEngineLoop.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

void BootFuzzEngine()
{
	// The static's initialiser runs once, so repeated calls reuse its result.
	static const bool bBooted = []
	{
		// The process id keeps fuzzers running side by side out of each other's saved files.
		const std::filesystem::path SavedDir =
			std::filesystem::temp_directory_path() / ("wh-fuzz-saved-" + std::to_string(getpid()));
		FEngineLoopSettings Settings;
		Settings.ProjectDir = TEXT(WH_PROJECT_DIR);
		Settings.SavedDir = FString(UTF8_TO_TCHAR(SavedDir.c_str())) + TEXT("/");
		Settings.bWriteLogFile = false;
		// Never destroyed: the fuzzer's process ends without a shut-down.
		FEngineLoop* const EngineLoop = new FEngineLoop;
		return EngineLoop->PreInit(Settings) && EngineLoop->Init();
	}();
	if (!bBooted)
	{
		std::abort();
	}
}
