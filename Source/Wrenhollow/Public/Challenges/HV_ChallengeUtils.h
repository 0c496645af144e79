#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UHV_ChallengeData;
class UHV_ChallengeSystemComponent;

/**
 * Script access to the challenge component of the world's game mode. Without
 * a world, a game mode of the game's class or its component, each function
 * gives its neutral result: none, -1 for a stat, false, or nothing.
 */
UCLASS()
class WRENHOLLOW_API UHV_ChallengeUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_ChallengeUtils, UBlueprintFunctionLibrary)
public:
	UFUNCTION(BlueprintCallable)
	static UHV_ChallengeSystemComponent* GetChallengeSystem(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable)
	static UHV_ChallengeData* GetChallengeData(UObject* WorldContextObject);

	/** The stored stat of ID, 0 when it has none. */
	UFUNCTION(BlueprintCallable)
	static int32 GetChallengeStat(UObject* WorldContextObject, FName ID);

	UFUNCTION(BlueprintCallable)
	static bool IsChallengeCompleted(UObject* WorldContextObject, FName ID);

	UFUNCTION(BlueprintCallable)
	static void SetChallengeStat(UObject* WorldContextObject, FName ID, int32 NewValue);

	UFUNCTION(BlueprintCallable)
	static void CompleteChallenge(UObject* WorldContextObject, FName ID);
};
