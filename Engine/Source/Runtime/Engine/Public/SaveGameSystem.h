// Where save slots live and how their bytes reach the disk.
//
// Models the engine's ISaveGameSystem and FGenericSaveGameSystem, with the
// studio's full-path rule: a slot name that begins with "FULLPATH:" (in any
// case) is a file path once every occurrence of the marker is removed;
// every other name is "<saved dir>/SaveGames/<name>.sav". The user index
// plays no part in the path.
//
// Beyond the engine, writes are crash-safe: the bytes go to a temporary file
// in the target's folder, are flushed to disk, and the file is renamed over
// the target before the folder itself is flushed, so a crash at any moment
// leaves the old or the new complete file. Writes and deletes run one at a
// time in the order they were started, whatever their path and whichever
// thread started them, and the reason of a failed write is kept for its
// slot. Leaves out: platform save UIs, per-user folders and
// asynchronous loads.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Containers/Map.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

#include <mutex>

class ENGINE_API ISaveGameSystem
{
public:
	/** Called on a worker thread once an asynchronous write has ended; true when the file was replaced. */
	using FWriteCompleted = TUniqueFunction<void(bool bSuccess)>;

	/** The platform's save-game system; lives as long as the process. */
	static ISaveGameSystem& Get();

	virtual ~ISaveGameSystem() = default;

	virtual bool DoesSaveGameExist(const TCHAR* Name, int32 UserIndex) = 0;

	/** Replaces the slot's file with Data; returns once the write has ended, true when it succeeded. */
	virtual bool SaveGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, const TArray<uint8>& Data) = 0;

	/**
	 * Queues the same write for a worker thread and returns at once; OnCompleted
	 * runs on that worker when the write has ended.
	 */
	virtual void SaveGameAsync(const TCHAR* Name, int32 UserIndex, TSharedRef<const TArray<uint8>> Data,
							   FWriteCompleted OnCompleted) = 0;

	/** Reads the whole slot file into Data; false when it is missing or unreadable. */
	virtual bool LoadGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, TArray<uint8>& Data) = 0;

	/** Removes the slot file (after the writes started before); true when no file remains. */
	virtual bool DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex) = 0;

	/** Blocks until every write and delete queued so far has ended. */
	virtual void WaitForPendingWrites() = 0;

	/**
	 * Why the slot's latest write that has ended failed ("cannot write the
	 * file: No space left on device"); empty when it succeeded or none ended.
	 * Any thread.
	 */
	virtual FString GetWriteFailure(const TCHAR* Name) = 0;

	/** How many writes of the slot's file have landed since the process started. Any thread. */
	virtual int32 GetWritesLanded(const TCHAR* Name) = 0;
};

class ENGINE_API FGenericSaveGameSystem : public ISaveGameSystem
{
public:
	bool DoesSaveGameExist(const TCHAR* Name, int32 UserIndex) override;
	bool SaveGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, const TArray<uint8>& Data) override;
	void SaveGameAsync(const TCHAR* Name, int32 UserIndex, TSharedRef<const TArray<uint8>> Data,
					   FWriteCompleted OnCompleted) override;
	bool LoadGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex, TArray<uint8>& Data) override;
	bool DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, int32 UserIndex) override;
	void WaitForPendingWrites() override;
	FString GetWriteFailure(const TCHAR* Name) override;
	int32 GetWritesLanded(const TCHAR* Name) override;

	/** The file of a slot name (see the rule above); a null name counts as empty. */
	virtual FString GetSaveGamePath(const TCHAR* Name);

private:
	/** An asynchronous write, kept between writes so that its path keeps its storage. */
	struct FAsyncWrite
	{
		FString Path;
		TSharedPtr<const TArray<uint8>> Data;
		FWriteCompleted OnCompleted;
	};

	/** Writes GetSaveGamePath(Name) into OutPath, in OutPath's storage unless a subclass builds paths its own way. */
	void AssignSaveGamePath(const TCHAR* Name, FString& OutPath);

	/** A kept write record, or a new one when every kept record is in use. */
	FAsyncWrite* TakeAsyncWrite();

	/** Runs a queued write on the writer's worker and keeps its record for the next. */
	void RunAsyncWrite(FAsyncWrite* Write);

	/** Guards the kept write records; writes start on any thread and end on a worker. */
	std::mutex AsyncWritesMutex;
	TArray<TUniquePtr<FAsyncWrite>> FreeAsyncWrites;

	/** Notes how the write of Path ended: its failure, or none. */
	void NoteWriteEnded(const FString& Path, bool bSaved, const FString& Failure);

	/** Guards what is known of the writes that have ended. */
	std::mutex OutcomesMutex;
	/** The latest failure of each file whose latest write failed, by path. */
	TMap<FString, FString> WriteFailures;
	/** The writes that landed, by path. */
	TMap<FString, int32> WritesLanded;
};
