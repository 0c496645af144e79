/*
 * Maps save names to files and sends writes and deletes through the one FSaveFileWriteQueue, so
 * they take effect in the order they were requested. SaveGame and DeleteGame block until their job
 * has run, while SaveGameAsync fills a pooled record and returns. Both kinds of write report to
 * NoteWriteEnded, which keeps a last failure and a success count for each resolved path. Loads and
 * existence checks bypass the queue and see whatever is on disk at that moment.
 */
#include "SaveGameSystem.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveFileWriteQueue.h"

#include <typeinfo>

namespace
{
const TCHAR* const FullPathMarker = TEXT("FULLPATH:");
}

ISaveGameSystem& ISaveGameSystem::Get()
{
	// Never destroyed: a game instance shut down while statics are torn down
	// (an engine held in a static) still saves through it.
	static FGenericSaveGameSystem& System = *new FGenericSaveGameSystem;
	return System;
}

namespace
{
// Builds the path inside OutPath so that its storage can be reused. "Slot1" becomes the project's
// saved folder plus "/SaveGames/Slot1.sav", while "FULLPATH:/data/a.sav" becomes "/data/a.sav"
// with no folder or extension added. A null name counts as an empty one.
void BuildSaveGamePath(const TCHAR* Name, FString& OutPath)
{
	const TCHAR* const SlotName = Name != nullptr ? Name : TEXT("");
	OutPath.Reset();
	OutPath += SlotName;
	if (OutPath.StartsWith(FullPathMarker, ESearchCase::IgnoreCase))
	{
		OutPath.ReplaceInline(FullPathMarker, TEXT(""), ESearchCase::IgnoreCase);
		return;
	}
	OutPath.Reset();
	FPaths::AppendProjectSavedDir(OutPath);
	OutPath += TEXT("/SaveGames/");
	OutPath += SlotName;
	OutPath += TEXT(".sav");
}
} // namespace

FString FGenericSaveGameSystem::GetSaveGamePath(const TCHAR* Name)
{
	FString Path;
	BuildSaveGamePath(Name, Path);
	return Path;
}

void FGenericSaveGameSystem::AssignSaveGamePath(const TCHAR* Name, FString& OutPath)
{
	// Only this class's own rule can be built in place; a subclass's answer is taken as it gives it.
	if (typeid(*this) == typeid(FGenericSaveGameSystem))
	{
		BuildSaveGamePath(Name, OutPath);
		return;
	}
	OutPath = GetSaveGamePath(Name);
}

bool FGenericSaveGameSystem::DoesSaveGameExist(const TCHAR* Name, int32 UserIndex)
{
	return IFileManager::Get().FileExists(*GetSaveGamePath(Name));
}

bool FGenericSaveGameSystem::SaveGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex,
									  const TArray<uint8>& Data)
{
	const FString Path = GetSaveGamePath(Name);
	bool bSaved = false;
	FString Failure;
	// The job captures locals by reference, which works only because RunInOrder does not return
	// before the job has run.
	FSaveFileWriteQueue::Get().RunInOrder(
		[&]()
		{
			bSaved = UE::Engine::Private::WriteFileDurably(Path, Data, &Failure);
			NoteWriteEnded(Path, bSaved, Failure);
		});
	return bSaved;
}

void FGenericSaveGameSystem::SaveGameAsync(const TCHAR* Name, int32 UserIndex, TSharedRef<const TArray<uint8>> Data,
										   FWriteCompleted OnCompleted)
{
	// From here until RunAsyncWrite puts it back in the pool, the record belongs to the queued job
	// alone, so its fields need no lock.
	FAsyncWrite* const Write = TakeAsyncWrite();
	AssignSaveGamePath(Name, Write->Path);
	Write->Data = Data;
	Write->OnCompleted = MoveTemp(OnCompleted);
	// Captures no more than the record, so the job fits the function's inline storage.
	FSaveFileWriteQueue::Get().Enqueue([this, Write]() { RunAsyncWrite(Write); });
}

// Hands out a pooled record, or allocates one outside the lock when the pool is empty. The caller
// must overwrite Path, Data and OnCompleted, since a pooled record still holds its former path.
FGenericSaveGameSystem::FAsyncWrite* FGenericSaveGameSystem::TakeAsyncWrite()
{
	{
		std::lock_guard Lock(AsyncWritesMutex);
		if (!FreeAsyncWrites.IsEmpty())
		{
			return FreeAsyncWrites.Pop(false).Release();
		}
	}
	return new FAsyncWrite;
}

void FGenericSaveGameSystem::RunAsyncWrite(FAsyncWrite* Write)
{
	FString Failure;
	const bool bSaved = UE::Engine::Private::WriteFileDurably(Write->Path, *Write->Data, &Failure);
	// Recorded before the callback runs, so a callback that asks for the failure text or the count
	// finds this write included.
	NoteWriteEnded(Write->Path, bSaved, Failure);
	FWriteCompleted OnCompleted = MoveTemp(Write->OnCompleted);
	if (OnCompleted)
	{
		OnCompleted(bSaved);
	}
	// Drops the shared reference now; otherwise an idle record in the pool would keep a whole
	// save's bytes in memory.
	Write->Data.Reset();
	std::lock_guard Lock(AsyncWritesMutex);
	FreeAsyncWrites.Emplace(Write);
}

bool FGenericSaveGameSystem::LoadGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, TArray<uint8>& Data)
{
	// Does not wait for queued writes: a load right after SaveGameAsync may read the previous file
	// unless WaitForPendingWrites is called first.
	return UE::Engine::Private::ReadWholeFile(GetSaveGamePath(Name), Data);
}

bool FGenericSaveGameSystem::DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex)
{
	const FString Path = GetSaveGamePath(Name);
	bool bDeleted = false;
	FSaveFileWriteQueue::Get().RunInOrder([&]() { bDeleted = UE::Engine::Private::DeleteFileDurably(Path); });
	return bDeleted;
}

void FGenericSaveGameSystem::WaitForPendingWrites()
{
	FSaveFileWriteQueue::Get().WaitUntilIdle();
}

FString FGenericSaveGameSystem::GetWriteFailure(const TCHAR* Name)
{
	const FString Path = GetSaveGamePath(Name);
	std::lock_guard Lock(OutcomesMutex);
	const FString* const Failure = WriteFailures.Find(Path);
	return Failure != nullptr ? *Failure : FString();
}

int32 FGenericSaveGameSystem::GetWritesLanded(const TCHAR* Name)
{
	const FString Path = GetSaveGamePath(Name);
	std::lock_guard Lock(OutcomesMutex);
	const int32* const Count = WritesLanded.Find(Path);
	return Count != nullptr ? *Count : 0;
}

// Called from the thread that ran the write, hence the lock shared with the two getters. Two
// successes followed by a failure leave a count of 2 and a failure text; the next success makes it
// 3 and clears the text.
void FGenericSaveGameSystem::NoteWriteEnded(const FString& Path, bool bSaved, const FString& Failure)
{
	std::lock_guard Lock(OutcomesMutex);
	if (bSaved)
	{
		WriteFailures.Remove(Path);
		++WritesLanded.FindOrAdd(Path);
	}
	else
	{
		// An empty reason is replaced because GetWriteFailure returns an empty string to mean that
		// no failure is recorded.
		WriteFailures.Add(Path, Failure.IsEmpty() ? FString(TEXT("the write failed")) : Failure);
	}
}
