/*
 * Ties an engine loop's start and exit to a static object's lifetime, deleting its temporary
 * project folder after exit.
 */
#include "BenchmarkEngine.h"

#include "LaunchEngineLoop.h"

#include <filesystem>

namespace
{
class FBenchmarkEngine
{
public:
	FBenchmarkEngine()
	{
		ProjectDir = std::filesystem::temp_directory_path() / "wrenhollow-engine-benchmark";
		std::filesystem::create_directories(ProjectDir / "Config");
		FEngineLoopSettings Settings;
		// The joined path has no trailing slash, so one is appended.
		Settings.ProjectDir = FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())) + TEXT("/");
		Settings.bWriteLogFile = false;
		EngineLoop.PreInit(Settings);
		EngineLoop.Init();
	}

	~FBenchmarkEngine()
	{
		EngineLoop.Exit();
		// With an error code, a failed removal doesn't throw out of the destructor, which would
		// terminate the process.
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectDir, Ignored);
	}

private:
	std::filesystem::path ProjectDir;
	FEngineLoop EngineLoop;
};
} // namespace

void BootBenchmarkEngine()
{
	static FBenchmarkEngine Engine;
}
