// What the sample content reports of a session as it plays: the levels it
// streamed in and out, the attacks enemies chose, the status effects the
// player inflicted, the drops rolled, the items picked up, the challenges
// completed (in this run and before it), the saves written and those that
// failed, the save a run resumed from and the saves it refused. The
// session's summary is read from here; the content's scripts only add to it.
// Game thread only; one log per process, emptied when a game instance of the
// content starts.
#pragma once

#include "CoreMinimal.h"

class UObject;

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
	/** One roll of a drop of Source; Item is the item the drop would give (null: none), noted by its name. */
	void NoteDropRolled(FName Source, const UObject* Item, bool bDropped);
	/** Count of the item named ItemName (its object name) picked up. */
	void NoteItemPickedUp(FName ItemName, int32 Count);
	void NoteEnemyKilled(const FString& EnemyName);
	void NoteChallengeCompleted(FName ChallengeID);
	/** The challenges the saved challenge files held when the run began. */
	void NoteChallengesCompletedBefore(const TArray<FName>& ChallengeIDs);
	/** A save file whose write was started, by its path: it is listed in the order writes first started. */
	void NoteSaveStarted(const FString& FilePath);
	/** A save file whose write reached the disk. */
	void NoteSaveWritten(const FString& FilePath);
	/** A save file whose write was started (NoteSaveStarted) and failed, and why. */
	void NoteSaveFailed(const FString& FilePath, const FString& Reason);
	/** The world save file a run resumed from; bBackup when it is the backup of the main file. */
	void NoteResumedFrom(const FString& FilePath, bool bBackup);
	/** A world save file (bBackup: the main file's backup) that exists but was refused when the run began, and why. */
	void NoteSaveRefused(const FString& FilePath, const FString& Reason, bool bBackup);

	/** Counts keyed by name, in the order the names first came. */
	using FTally = TArray<TPair<FString, int32>>;

	/** A file with the reason it failed or was refused. */
	struct FFileFault
	{
		FString FilePath;
		FString Reason;
		/** Writes that failed; 1 for a refused file. */
		int32 Count = 1;
		/** A refused file that is the backup of the main world save. */
		bool bBackup = false;
	};

	const FTally& GetLevelsShown() const { return LevelsShown; }
	const FTally& GetLevelsHidden() const { return LevelsHidden; }
	const FTally& GetAttacksChosen() const { return AttacksChosen; }
	const FTally& GetStatusEffects() const { return StatusEffects; }
	const FTally& GetDropsDropped() const { return DropsDropped; }
	int32 GetDropRolls() const { return DropRolls; }
	const FTally& GetItemsPickedUp() const { return ItemsPickedUp; }
	const FTally& GetEnemiesKilled() const { return EnemiesKilled; }
	const TArray<FName>& GetChallengesCompleted() const { return ChallengesCompleted; }
	const TArray<FName>& GetChallengesCompletedBefore() const { return ChallengesCompletedBefore; }
	/** Every save file whose write started, each once, with how many times it reached the disk (0 when never). */
	const FTally& GetSavesWritten() const { return SavesWritten; }
	/** Every save file whose write failed, each once, with the latest reason and how many writes failed. */
	const TArray<FFileFault>& GetSavesFailed() const { return SavesFailed; }
	const FString& GetResumedFrom() const { return ResumedFrom; }
	bool IsResumedFromBackup() const { return bResumedFromBackup; }
	/** The world save files refused at the start, in the order they were tried. */
	const TArray<FFileFault>& GetSavesRefused() const { return SavesRefused; }

private:
	static void Add(FTally& Tally, const FString& Key, int32 Count = 1);
	/** Adds to the tally of Name's text, made in NameText, which is kept from one note to the next. */
	void AddName(FTally& Tally, FName Name, int32 Count = 1);

	FTally LevelsShown;
	FTally LevelsHidden;
	FTally AttacksChosen;
	FTally StatusEffects;
	FTally DropsDropped;
	int32 DropRolls = 0;
	FTally ItemsPickedUp;
	FTally EnemiesKilled;
	TArray<FName> ChallengesCompleted;
	TArray<FName> ChallengesCompletedBefore;
	FTally SavesWritten;
	TArray<FFileFault> SavesFailed;
	FString ResumedFrom;
	bool bResumedFromBackup = false;
	TArray<FFileFault> SavesRefused;
	FString NameText;
};
