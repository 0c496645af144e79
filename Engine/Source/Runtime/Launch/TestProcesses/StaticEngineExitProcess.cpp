// An engine held in a function-local static, as a benchmark binary holds it:
// booted before the first collection, world or save, and shut down by the
// static's destructor after main returns. The process must then exit with 0.
//
//   StaticEngineExitProcess <scratch folder>
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "LaunchEngineLoop.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <filesystem>

namespace
{
class FStaticEngine
{
public:
	explicit FStaticEngine(const FString& ScratchDir)
	{
		FEngineLoopSettings Settings;
		Settings.ProjectDir = ScratchDir;
		Settings.bWriteLogFile = false;
		EngineLoop.PreInit(Settings);
		EngineLoop.Init();
	}

	~FStaticEngine() { EngineLoop.Exit(); }

	FEngineLoop& Get() { return EngineLoop; }

private:
	FEngineLoop EngineLoop;
};

FEngineLoop& BootStaticEngine(const FString& ScratchDir)
{
	static FStaticEngine Engine(ScratchDir);
	return Engine.Get();
}

// Plays a short world and collects it, so that everything a session makes
// lazily exists by the time the static engine shuts down.
void PlayAWorld(FEngineLoop& EngineLoop)
{
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		World->SpawnActor<AActor>();
	}
	World->BeginPlay();
	World->GetWorldSettings()->NotifyBeginPlay();
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		EngineLoop.Tick(1.0f / 60.0f);
	}
	World->DestroyWorld(true);
	CollectGarbage(RF_NoFlags);
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 2)
	{
		std::fprintf(stderr, "usage: StaticEngineExitProcess <scratch folder>\n");
		return 2;
	}
	std::filesystem::create_directories(Arguments[1]);
	PlayAWorld(BootStaticEngine(FString(UTF8_TO_TCHAR(Arguments[1])) + TEXT("/")));
	return 0;
}
