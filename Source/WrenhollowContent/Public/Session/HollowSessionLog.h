// What the sample content reports of a session as it plays: the levels it
// streamed in and out, the attacks enemies chose, the status effects the
// player inflicted, the drops rolled, the items picked up, the challenges
// completed, the saves written and the save a run resumed from. The
// session's summary is read from here; the content's scripts only add to it.
// Game thread only; one log per process, emptied when a game instance of the
// content starts.
#pragma once

#include "CoreMinimal.h"

class WRENHOLLOWCONTENT_API FHollowSessionLog
{
public:
	static FHollowSessionLog& Get();

	/** Forgets everything noted so far. */
	void Reset();

	void NoteLevelShown(const FString& LevelName);
	void NoteLevelHidden(const FString& LevelName);
	void NoteAttackChosen(FName AttackKey);
	void NoteStatusApplied(const FString& StatusName);
	/** One roll of a drop of Source; ItemName is the item the drop would give. */
	void NoteDropRolled(FName Source, const FString& ItemName, bool bDropped);
	void NoteItemPickedUp(const FString& ItemName, int32 Count);
	void NoteEnemyKilled(const FString& EnemyName);
	void NoteChallengeCompleted(FName ChallengeID);
	/** A save file whose write was started, by its path on disk. */
	void NoteSaveWritten(const FString& FilePath);
	/** The world save file a run resumed from. */
	void NoteResumedFrom(const FString& FilePath);

	/** Counts keyed by name, in the order the names first came. */
	using FTally = TArray<TPair<FString, int32>>;

	const FTally& GetLevelsShown() const { return LevelsShown; }
	const FTally& GetLevelsHidden() const { return LevelsHidden; }
	const FTally& GetAttacksChosen() const { return AttacksChosen; }
	const FTally& GetStatusEffects() const { return StatusEffects; }
	const FTally& GetDropsDropped() const { return DropsDropped; }
	int32 GetDropRolls() const { return DropRolls; }
	const FTally& GetItemsPickedUp() const { return ItemsPickedUp; }
	const FTally& GetEnemiesKilled() const { return EnemiesKilled; }
	const TArray<FName>& GetChallengesCompleted() const { return ChallengesCompleted; }
	/** Every save file written, each once, with how many times it was written. */
	const FTally& GetSavesWritten() const { return SavesWritten; }
	const FString& GetResumedFrom() const { return ResumedFrom; }

private:
	static void Add(FTally& Tally, const FString& Key, int32 Count = 1);

	FTally LevelsShown;
	FTally LevelsHidden;
	FTally AttacksChosen;
	FTally StatusEffects;
	FTally DropsDropped;
	int32 DropRolls = 0;
	FTally ItemsPickedUp;
	FTally EnemiesKilled;
	TArray<FName> ChallengesCompleted;
	FTally SavesWritten;
	FString ResumedFrom;
};
