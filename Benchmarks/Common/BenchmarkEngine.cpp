/*
 * Sets up a scratch project under the system's temporary directory, starts an engine loop on it
 * and deletes it at exit, all through one function-local static.
 */
#include "BenchmarkEngine.h"

#include "LaunchEngineLoop.h"
#include "Misc/FileHelper.h"

#include <filesystem>

namespace
{
class FBenchmarkEngine
{
public:
	explicit FBenchmarkEngine(const TCHAR* DefaultGameIni)
	{
		ProjectDir = std::filesystem::temp_directory_path() / "wrenhollow-benchmark";
		std::filesystem::create_directories(ProjectDir / "Config");
		const FString Project = FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())) + TEXT("/");
		if (DefaultGameIni != nullptr)
		{
			FFileHelper::SaveStringToFile(DefaultGameIni, *(Project + TEXT("Config/DefaultGame.ini")));
		}
		FEngineLoopSettings Settings;
		Settings.ProjectDir = Project;
		Settings.bWriteLogFile = false;
		EngineLoop.PreInit(Settings);
		EngineLoop.Init();
	}

	~FBenchmarkEngine()
	{
		EngineLoop.Exit();
		// The error_code overload keeps a failed removal from throwing out of the destructor,
		// which would end the process.
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectDir, Ignored);
	}

private:
	std::filesystem::path ProjectDir;
	FEngineLoop EngineLoop;
};
} // namespace

void BootBenchmarkEngine(const TCHAR* DefaultGameIni)
{
	static FBenchmarkEngine Engine(DefaultGameIni);
}
