/*
 * Provides a streaming manager that stores the views it is given instead of streaming, and lets
 * tests read and clear them through hooks.
 */
#include "ContentStreaming.h"

#include "StreamingManagerTestHooks.h"

namespace
{
/** Records every view; game thread only, like the engine's manager. */
class FRecordingStreamingManager final : public IStreamingManager
{
public:
	void AddViewInformation(const FVector& ViewOrigin, float ScreenSize, float FOVScreenSize, float BoostFactor,
							bool bOverrideLocation, float Duration, TWeakObjectPtr<AActor> ActorToBoost) override
	{
		// Filled by position, so the order must match the fields of FRecordedView. The weak
		// pointer does not keep the actor alive.
		Views.Add(StreamingManagerTestHooks::FRecordedView{ViewOrigin, ScreenSize, FOVScreenSize, BoostFactor,
														   bOverrideLocation, Duration, ActorToBoost});
	}

	TArray<StreamingManagerTestHooks::FRecordedView> Views;
};

FRecordingStreamingManager& GetRecordingManager()
{
	// Created on first use and shared by the engine-facing getter and the hooks.
	static FRecordingStreamingManager Manager;
	return Manager;
}
} // namespace

IStreamingManager& IStreamingManager::Get()
{
	return GetRecordingManager();
}

namespace StreamingManagerTestHooks
{
const TArray<FRecordedView>& GetRecordedViews()
{
	return GetRecordingManager().Views;
}

void ClearRecordedViews()
{
	GetRecordingManager().Views.Empty();
}
} // namespace StreamingManagerTestHooks
