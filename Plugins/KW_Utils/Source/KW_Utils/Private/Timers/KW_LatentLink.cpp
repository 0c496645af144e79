/*
 * Measures an update's length from the response's delta or from the difference between two
 * real-time readings.
 */
#include "KW_LatentLink.h"

#include "Kismet/GameplayStatics.h"

float FKW_LatentLink::ElapsedTime(const FLatentResponse& Response, bool bIgnoreTimeDilation, float& LastRealTime) const
{
	const UObject* const Target = CallbackTarget.Get();
	if (!bIgnoreTimeDilation || Target == nullptr)
	{
		return Response.ElapsedTime();
	}
	const float Now = UGameplayStatics::GetRealTimeSeconds(Target);
	const float Elapsed = Now - LastRealTime;
	// Storing the reading makes the next call measure from here; otherwise the same seconds would
	// be counted again.
	LastRealTime = Now;
	return Elapsed;
}
