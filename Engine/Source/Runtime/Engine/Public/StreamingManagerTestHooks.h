// The views recorded by the stand-in streaming manager, for tests only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

namespace StreamingManagerTestHooks
{
/** One AddViewInformation call, with its arguments in order. */
struct FRecordedView
{
	FVector ViewOrigin;
	float ScreenSize = 0.f;
	float FOVScreenSize = 0.f;
	float BoostFactor = 0.f;
	bool bOverrideLocation = false;
	float Duration = 0.f;
	TWeakObjectPtr<AActor> ActorToBoost;
};

/** Every call since the last Clear, oldest first. */
ENGINE_API const TArray<FRecordedView>& GetRecordedViews();

ENGINE_API void ClearRecordedViews();
} // namespace StreamingManagerTestHooks
