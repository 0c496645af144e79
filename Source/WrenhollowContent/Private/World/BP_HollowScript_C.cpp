/*
 * Connects level streaming and challenge events to the session log, the world save and the fog.
 * Begin play subscribes to the level manager and the challenge system, then applies the two fog
 * assets to the level's actors; after that the broadcasts drive everything. Showing and removing a
 * level share ShownLevels, so a level is noted once per showing. The end of level loading saves
 * the world where the player stands.
 */
#include "World/BP_HollowScript_C.h"

#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Challenges/HV_ChallengeUtils.h"
#include "Core/BP_GameInstance_C.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Fog/HV_FogFunctions.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Levels/HV_LevelManager.h"
#include "Session/HollowSessionLog.h"

IMPLEMENT_UCLASS(ABP_HollowScript_C, "/Script/WrenhollowContent")
{
	// AddDynamic binds by function name, so each handler bound in ReceiveBeginPlay must be
	// registered here under its method's name.
	Builder.Function(TEXT("OnLevelBecameVisible"), &ABP_HollowScript_C::OnLevelBecameVisible, FUNC_None,
					 {TEXT("LevelName")});
	Builder.Function(TEXT("OnLevelStartToRemove"), &ABP_HollowScript_C::OnLevelStartToRemove, FUNC_None,
					 {TEXT("LevelName")});
	Builder.Function(TEXT("OnLevelLoadingFinished"), &ABP_HollowScript_C::OnLevelLoadingFinished);
	Builder.Function(TEXT("OnChallengeCompleted"), &ABP_HollowScript_C::OnChallengeCompleted, FUNC_None,
					 {TEXT("ID")});
	Builder.Property(TEXT("VisitedPrefix"), &ABP_HollowScript_C::VisitedPrefix,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AlphaFog"), &ABP_HollowScript_C::AlphaFog,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("BetaFog"), &ABP_HollowScript_C::BetaFog,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ShownLevels"), &ABP_HollowScript_C::ShownLevels, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_HollowScript_C::ReceiveBeginPlay);
}

void ABP_HollowScript_C::ReceiveBeginPlay()
{
	if (AHV_LevelManager* const Manager = AHV_LevelManager::GetLevelManager(this))
	{
		Manager->OnLevelBecameVisible.AddDynamic(this, &ABP_HollowScript_C::OnLevelBecameVisible);
		Manager->OnLevelStartToRemove.AddDynamic(this, &ABP_HollowScript_C::OnLevelStartToRemove);
		Manager->OnLevelLoadingFinished.AddDynamic(this, &ABP_HollowScript_C::OnLevelLoadingFinished);
	}
	if (UHV_ChallengeSystemComponent* const Challenges = UHV_ChallengeUtils::GetChallengeSystem(this))
	{
		Challenges->OnChallengeCompleted.AddDynamic(this, &ABP_HollowScript_C::OnChallengeCompleted);
	}
	// Covers only the actors in this actor's own level at this moment; the loop does not run again
	// for later spawns or other levels.
	for (AActor* const Actor : GetLevel()->Actors)
	{
		UHV_FogFunctions::SetFogPropsOnActorUsingDAs(Actor, AlphaFog, BetaFog);
	}
}

void ABP_HollowScript_C::OnLevelBecameVisible(const FString& LevelName)
{
	// A repeated broadcast for a level still shown stops here, before it is logged or flagged
	// again.
	if (ShownLevels.Contains(LevelName))
	{
		return;
	}
	ShownLevels.Add(LevelName);
	FHollowSessionLog::Get().NoteLevelShown(LevelName);
	if (UBP_GameInstance_C* const Game = Cast<UBP_GameInstance_C>(GetWorld()->GetGameInstance()))
	{
		// With VisitedPrefix "Seen." and level "Marsh" the flag is "Seen.Marsh". Removing the
		// level leaves it at 1, so it records a visit, not visibility.
		Game->SetWorldState(FName(*(VisitedPrefix + LevelName)), 1);
	}
}

void ABP_HollowScript_C::OnLevelStartToRemove(const FString& LevelName)
{
	// Forgetting the name lets the next showing of this level pass the check in
	// OnLevelBecameVisible.
	ShownLevels.Remove(LevelName);
	FHollowSessionLog::Get().NoteLevelHidden(LevelName);
}

void ABP_HollowScript_C::OnLevelLoadingFinished()
{
	UBP_GameInstance_C* const Game = Cast<UBP_GameInstance_C>(GetWorld()->GetGameInstance());
	const APawn* const Player = UGameplayStatics::GetPlayerPawn(this, 0);
	// The pawn's location becomes the checkpoint, so without a pawn nothing is saved.
	if (Game != nullptr && Player != nullptr)
	{
		Game->SaveWorld(Player->GetActorLocation());
	}
}

void ABP_HollowScript_C::OnChallengeCompleted(FName ID)
{
	FHollowSessionLog::Get().NoteChallengeCompleted(ID);
}
