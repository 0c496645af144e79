// The player of a level sequence.
//
// Models the engine's ULevelSequencePlayer as a sequence player; what it
// adds in the engine (camera cuts, the level-sequence actor, snapshots) is
// left out.
#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequencePlayer.h"

UCLASS(BlueprintType)
class LEVELSEQUENCE_API ULevelSequencePlayer : public UMovieSceneSequencePlayer
{
	DECLARE_UCLASS(ULevelSequencePlayer, UMovieSceneSequencePlayer)
};
