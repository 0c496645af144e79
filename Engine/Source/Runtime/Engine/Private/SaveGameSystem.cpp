#include "SaveGameSystem.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveFileWriteQueue.h"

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

FString FGenericSaveGameSystem::GetSaveGamePath(const TCHAR* Name)
{
	FString SlotName = Name != nullptr ? FString(Name) : FString();
	if (SlotName.StartsWith(FullPathMarker, ESearchCase::IgnoreCase))
	{
		SlotName.ReplaceInline(FullPathMarker, TEXT(""), ESearchCase::IgnoreCase);
		return SlotName;
	}
	return FString::Printf(TEXT("%s/SaveGames/%s.sav"), *FPaths::ProjectSavedDir(), *SlotName);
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
	FSaveFileWriteQueue::Get().Enqueue(
		[this, Path = GetSaveGamePath(Name), Data, OnCompleted = MoveTemp(OnCompleted)]() mutable
		{
			FString Failure;
			const bool bSaved = UE::Engine::Private::WriteFileDurably(Path, Data.Get(), &Failure);
			NoteWriteEnded(Path, bSaved, Failure);
			if (OnCompleted)
			{
				OnCompleted(bSaved);
			}
		});
}

bool FGenericSaveGameSystem::LoadGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, TArray<uint8>& Data)
{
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
		WriteFailures.Add(Path, Failure.IsEmpty() ? FString(TEXT("the write failed")) : Failure);
	}
}
