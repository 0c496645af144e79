// The headless session: with the sample content's game instance, it drives
// the autopilot along the map's route and prints, once a second of game
// time, one line (frame, player location, streaming levels visible, enemies
// aware and attacking, the current music area), and when the game instance
// shuts down a summary of what the content reported (levels streamed in and
// out, attacks chosen by kind, status effects, drops rolled, items picked up,
// challenges completed in this run and whether Steam holds their
// achievements, those completed before it, saves written with their paths,
// saves that failed with their reasons). The summary waits for every pending
// save to be written or to fail (the game instance asks for status 1 when
// one failed). A run that resumed from a world save says so, naming the
// file (and, after a fall back to the backup, the damaged main file), before
// its first line; a new world names the saves it refused. "-NoSession" on
// the command line leaves the game without it. Lines go to standard output,
// flushed as they are printed; a frame longer than a second prints only the
// latest second it reached.
#pragma once

#include "CoreMinimal.h"
#include "Session/HollowAutopilot.h"
#include "Subsystems/GameInstanceSubsystem.h"

#include <memory>

class UWH_AutopilotRoute;

UCLASS()
class WRENHOLLOWCONTENT_API UWH_SessionSubsystem : public UGameInstanceSubsystem
{
	DECLARE_UCLASS(UWH_SessionSubsystem, UGameInstanceSubsystem)
public:
	bool ShouldCreateSubsystem(UObject* Outer) const override;
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	/** The line printed for the frame count and world now (also used by tests). */
	FString DescribeSecond(int64 Frame) const;
	/** The summary's lines. */
	TArray<FString> DescribeSummary() const;

	/** The route the autopilot walks; none for a map without one. */
	UPROPERTY()
	UWH_AutopilotRoute* Route = nullptr;

private:
	/** The core ticker's call, after the frame's world update. */
	bool OnFrameEnd(float DeltaSeconds);
	void PrintStart();
	/** The left stick for the next frame, as world directions, sent through the Slate application. */
	void Drive(FVector2D Stick);
	static void Print(const FString& Line);

	FDelegateHandle TickerHandle;
	std::unique_ptr<FHollowAutopilot> Autopilot;
	int64 Frames = 0;
	int32 SecondsPrinted = 0;
	bool bStartPrinted = false;
};
