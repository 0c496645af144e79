/*
 * Collects what happens in a session in one process-wide object that the game reports to through
 * the Note methods. Counted events go through Add, which raises a known key or appends a new one,
 * so each tally lists its keys in the order they first appeared. Reset replaces everything with a
 * fresh log and so belongs before the first note of a run.
 */
#include "Session/HollowSessionLog.h"

#include "UObject/Object.h"

FHollowSessionLog& FHollowSessionLog::Get()
{
	static FHollowSessionLog Log;
	return Log;
}

void FHollowSessionLog::Reset()
{
	*this = FHollowSessionLog();
}

void FHollowSessionLog::Add(FTally& Tally, const FString& Key, int32 Count)
{
	for (TPair<FString, int32>& Entry : Tally)
	{
		if (Entry.Key == Key)
		{
			Entry.Value += Count;
			return;
		}
	}
	Tally.Add(TPair<FString, int32>(Key, Count));
}

void FHollowSessionLog::AddName(FTally& Tally, FName Name, int32 Count)
{
	// NameText is one buffer reused by every call. Add copies the text into a new entry, so
	// overwriting it later leaves the tallies intact.
	NameText.Reset();
	Name.AppendString(NameText);
	Add(Tally, NameText, Count);
}

void FHollowSessionLog::NoteLevelShown(const FString& LevelName)
{
	Add(LevelsShown, LevelName);
}

void FHollowSessionLog::NoteLevelHidden(const FString& LevelName)
{
	Add(LevelsHidden, LevelName);
}

void FHollowSessionLog::NoteAttackChosen(FName AttackKey)
{
	AddName(AttacksChosen, AttackKey);
}

void FHollowSessionLog::NoteStatusApplied(const FString& StatusName)
{
	Add(StatusEffects, StatusName);
}

void FHollowSessionLog::NoteDropRolled(FName Source, const UObject* Item, bool bDropped)
{
	// Counts failed rolls too, so the total can exceed the sum of DropsDropped.
	++DropRolls;
	if (bDropped)
	{
		// A drop without an item is tallied under the empty name.
		if (Item != nullptr)
		{
			AddName(DropsDropped, Item->GetFName());
		}
		else
		{
			Add(DropsDropped, FString());
		}
	}
}

void FHollowSessionLog::NoteItemPickedUp(FName ItemName, int32 Count)
{
	AddName(ItemsPickedUp, ItemName, Count);
}

void FHollowSessionLog::NoteEnemyKilled(const FString& EnemyName)
{
	Add(EnemiesKilled, EnemyName);
}

void FHollowSessionLog::NoteChallengeCompleted(FName ChallengeID)
{
	// Completing the same challenge twice leaves one entry.
	ChallengesCompleted.AddUnique(ChallengeID);
}

void FHollowSessionLog::NoteChallengesCompletedBefore(const TArray<FName>& ChallengeIDs)
{
	ChallengesCompletedBefore = ChallengeIDs;
}

void FHollowSessionLog::NoteSaveStarted(const FString& FilePath)
{
	// A count of zero reserves the file's place in starting order. A successful write raises it to
	// 1, while a file whose writes all fail stays at 0.
	Add(SavesWritten, FilePath, 0);
}

void FHollowSessionLog::NoteSaveWritten(const FString& FilePath)
{
	Add(SavesWritten, FilePath);
}

void FHollowSessionLog::NoteSaveFailed(const FString& FilePath, const FString& Reason)
{
	// Repeated failures of one file share an entry that keeps the latest reason and counts them.
	for (FFileFault& Failed : SavesFailed)
	{
		if (Failed.FilePath == FilePath)
		{
			Failed.Reason = Reason;
			++Failed.Count;
			return;
		}
	}
	SavesFailed.Add(FFileFault{FilePath, Reason});
}

void FHollowSessionLog::NoteResumedFrom(const FString& FilePath, bool bBackup)
{
	ResumedFrom = FilePath;
	bResumedFromBackup = bBackup;
}

void FHollowSessionLog::NoteSaveRefused(const FString& FilePath, const FString& Reason, bool bBackup)
{
	SavesRefused.Add(FFileFault{FilePath, Reason, 1, bBackup});
}
