// UKW_BPHelpers: level and volume queries and the development aids.
#include "KW_BPHelpers.h"

#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/PostProcessVolume.h"
#include "GameFramework/Actor.h"

// Matches are appended, so entries already in OutActors stay in front of them. A null
// LevelStreaming empties the array, while a level that is not loaded or a null class leaves it as
// it was.
void UKW_BPHelpers::FindActorsOfClassInLevelInstance(ULevelStreaming* LevelStreaming, TSubclassOf<AActor> Class,
													 TArray<AActor*>& OutActors)
{
	if (LevelStreaming == nullptr)
	{
		OutActors.Empty();
		return;
	}
	const ULevel* const Level = LevelStreaming->GetLoadedLevel();
	UClass* const ActorClass = Class.Get();
	if (Level == nullptr || ActorClass == nullptr)
	{
		return;
	}
	for (AActor* const Actor : Level->Actors)
	{
		// The level's actor array can hold null slots, hence the first test. IsA accepts
		// subclasses of the class too.
		if (Actor != nullptr && Actor->IsA(ActorClass))
		{
			OutActors.Add(Actor);
		}
	}
}

// Fades linearly from 1 at the volume's surface to 0 at its blend radius: with a radius of 100, a
// point 25 units away weighs 0.75.
float UKW_BPHelpers::GetPostProcessVolumeLocalWeight(APostProcessVolume* Volume, FVector WeightCheckPos)
{
	if (Volume == nullptr)
	{
		return 0.f;
	}
	float Distance = 0.f;
	// The returned bool is dropped because the weight depends on the measured distance alone.
	Volume->EncompassesPoint(WeightCheckPos, 0.f, &Distance);
	const float Radius = Volume->BlendRadius;
	// A negative distance means the volume could not measure one; NaN fails every comparison.
	if (!(Distance >= 0.f) || Distance > Radius)
	{
		return 0.f;
	}
	// Points beyond the radius have already left with 0, so what remains counts as full weight.
	// This also keeps a zero radius out of the division below.
	if (Radius < 1.f)
	{
		return 1.f;
	}
	const float Weight = 1.f - Distance / Radius;
	return Weight >= 0.f && Weight <= 1.f ? Weight : 0.f;
}

bool UKW_BPHelpers::IsPIERunning(UObject* WorldContextObject, bool bReturnFalseInNonEditor)
{
	return !bReturnFalseInNonEditor;
}

void UKW_BPHelpers::KW_PrintString(const UObject* WorldContextObject, FString InString, bool bPrintToScreen,
								   bool bPrintEvenInTest, bool bPrintToLog, FLinearColor TextColor, float Duration)
{
}

void UKW_BPHelpers::KW_PrintText(const UObject* WorldContextObject, const FText& InText, bool bPrintToScreen,
								 bool bPrintEvenInTest, bool bPrintToLog, FLinearColor TextColor, float Duration)
{
	KW_PrintString(WorldContextObject, InText.ToString(), bPrintToScreen, bPrintEvenInTest, bPrintToLog, TextColor,
				   Duration);
}
