/*
 * Gives Blueprint access to challenge stats and completion from a world context object. Each call
 * looks the challenge component up afresh through the current game mode, so no pointer is cached
 * across level changes. Reads go straight to the component's save object, while changes go through
 * the component's own methods. Where the game mode is absent or of another class, as on a network
 * client, reads return a fallback and changes are dropped.
 */
#include "Challenges/HV_ChallengeUtils.h"

#include "Challenges/HV_ChallengeSaveGame.h"
#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Core/HV_GameModeCore.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UHV_ChallengeUtils, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetChallengeSystem"), &UHV_ChallengeUtils::GetChallengeSystem, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetChallengeData"), &UHV_ChallengeUtils::GetChallengeData, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetChallengeStat"), &UHV_ChallengeUtils::GetChallengeStat, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ID")});
	Builder.Function(TEXT("IsChallengeCompleted"), &UHV_ChallengeUtils::IsChallengeCompleted, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ID")});
	Builder.Function(TEXT("SetChallengeStat"), &UHV_ChallengeUtils::SetChallengeStat, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ID"), TEXT("NewValue")});
	Builder.Function(TEXT("CompleteChallenge"), &UHV_ChallengeUtils::CompleteChallenge, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ID")});
}

UHV_ChallengeSystemComponent* UHV_ChallengeUtils::GetChallengeSystem(UObject* WorldContextObject)
{
	AHV_GameModeCore* const GameMode = Cast<AHV_GameModeCore>(UGameplayStatics::GetGameMode(WorldContextObject));
	// Null covers two cases: no game mode in this world, and a game mode that fails the cast.
	return GameMode != nullptr ? GameMode->GetChallengeSystemComponent() : nullptr;
}

UHV_ChallengeData* UHV_ChallengeUtils::GetChallengeData(UObject* WorldContextObject)
{
	const UHV_ChallengeSystemComponent* const System = GetChallengeSystem(WorldContextObject);
	return System != nullptr ? System->ChallengeData : nullptr;
}

int32 UHV_ChallengeUtils::GetChallengeStat(UObject* WorldContextObject, FName ID)
{
	UHV_ChallengeSystemComponent* const System = GetChallengeSystem(WorldContextObject);
	// FindRef returns 0 for an ID with no entry, so 0 can mean unset, while -1 means no challenge
	// system was found.
	return System != nullptr ? System->GetChallengeSave()->ChallengeStats.FindRef(ID) : -1;
}

bool UHV_ChallengeUtils::IsChallengeCompleted(UObject* WorldContextObject, FName ID)
{
	UHV_ChallengeSystemComponent* const System = GetChallengeSystem(WorldContextObject);
	// False also stands for a missing system, so it does not prove the challenge is still open.
	return System != nullptr && System->GetChallengeSave()->CompletedChallenges.Contains(ID);
}

void UHV_ChallengeUtils::SetChallengeStat(UObject* WorldContextObject, FName ID, int32 NewValue)
{
	if (UHV_ChallengeSystemComponent* const System = GetChallengeSystem(WorldContextObject))
	{
		System->SetChallengeStat(ID, NewValue);
	}
}

void UHV_ChallengeUtils::CompleteChallenge(UObject* WorldContextObject, FName ID)
{
	if (UHV_ChallengeSystemComponent* const System = GetChallengeSystem(WorldContextObject))
	{
		System->CompleteChallenge(ID);
	}
}
