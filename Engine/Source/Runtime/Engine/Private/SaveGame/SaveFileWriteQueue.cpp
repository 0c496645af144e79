#include "SaveFileWriteQueue.h"

#include "Async/Async.h"
#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

FSaveFileWriteQueue& FSaveFileWriteQueue::Get()
{
	// Never destroyed: workers may still drain it while statics are torn down at exit.
	static FSaveFileWriteQueue* const Queue = new FSaveFileWriteQueue;
	return *Queue;
}

void FSaveFileWriteQueue::Enqueue(const FString& Path, TUniqueFunction<void()> Job)
{
	bool bStartDrain = false;
	{
		std::lock_guard Lock(Mutex);
		bStartDrain = Jobs.empty();
		Jobs.push_back(MoveTemp(Job));
		++PendingJobs;
	}
	// A non-empty queue already has a worker (or a caller) draining it.
	if (bStartDrain)
	{
		Async(EAsyncExecution::TaskGraph, [this]() { Drain(); });
	}
}

void FSaveFileWriteQueue::RunInOrder(const FString& Path, TUniqueFunction<void()> Job)
{
	if (ClaimIdleQueue())
	{
		// Nothing runs or waits: the job runs here, without a worker's
		// hand-off, and jobs queued meanwhile wait behind it.
		Job();
		if (FinishFrontJob())
		{
			Async(EAsyncExecution::TaskGraph, [this]() { Drain(); });
		}
		return;
	}
	std::promise<void> Done;
	std::future<void> Finished = Done.get_future();
	Enqueue(Path,
			[Job = MoveTemp(Job), &Done]() mutable
			{
				Job();
				Done.set_value();
			});
	Finished.wait();
}

bool FSaveFileWriteQueue::ClaimIdleQueue()
{
	std::lock_guard Lock(Mutex);
	if (!Jobs.empty())
	{
		return false;
	}
	// A placeholder at the front marks the queue as running.
	Jobs.emplace_back();
	++PendingJobs;
	return true;
}

bool FSaveFileWriteQueue::FinishFrontJob()
{
	std::lock_guard Lock(Mutex);
	Jobs.pop_front();
	--PendingJobs;
	if (PendingJobs == 0)
	{
		Idle.notify_all();
	}
	return !Jobs.empty();
}

void FSaveFileWriteQueue::WaitUntilIdle()
{
	std::unique_lock Lock(Mutex);
	Idle.wait(Lock, [this]() { return PendingJobs == 0; });
}

void FSaveFileWriteQueue::Drain()
{
	for (;;)
	{
		TUniqueFunction<void()>* Job = nullptr;
		{
			std::lock_guard Lock(Mutex);
			Job = &Jobs.front();
		}
		// The front job stays queued while it runs, so that a job enqueued
		// meanwhile waits behind it instead of starting a second drain.
		(*Job)();
		if (!FinishFrontJob())
		{
			return;
		}
	}
}

namespace
{
std::string ToNativePath(const FString& Path)
{
	return std::string(TCHAR_TO_UTF8(*IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path)));
}

std::string FolderOf(const std::string& Path)
{
	const std::string::size_type Slash = Path.find_last_of('/');
	return Slash == std::string::npos ? std::string(".") : (Slash == 0 ? std::string("/") : Path.substr(0, Slash));
}

// A name no other writer of this process or of another one picks.
std::string TemporaryPathFor(const std::string& Path)
{
	static std::atomic<uint64> Counter{0};
	return Path + "." + std::to_string(getpid()) + "." + std::to_string(Counter.fetch_add(1)) + ".tmp";
}

bool WriteAll(int File, const uint8* Bytes, int64 Size)
{
	while (Size > 0)
	{
		const ssize_t Written = write(File, Bytes, size_t(Size));
		if (Written < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return false;
		}
		Bytes += Written;
		Size -= Written;
	}
	return true;
}

// Makes the folder's entries (a rename, a removal) reach the disk.
bool SyncFolder(const std::string& Folder)
{
	const int Directory = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (Directory < 0)
	{
		return false;
	}
	const bool bSynced = fsync(Directory) == 0;
	close(Directory);
	return bSynced;
}
} // namespace

bool UE::Engine::Private::WriteFileDurably(const FString& Path, const TArray<uint8>& Bytes)
{
	const std::string Target = ToNativePath(Path);
	const std::string Folder = FolderOf(Target);
	if (!IFileManager::Get().MakeDirectory(UTF8_TO_TCHAR(Folder.c_str()), true))
	{
		return false;
	}
	const std::string Temporary = TemporaryPathFor(Target);
	const int File = open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
	if (File < 0)
	{
		return false;
	}
	const bool bWritten = WriteAll(File, Bytes.GetData(), Bytes.Num()) && fsync(File) == 0;
	const bool bClosed = close(File) == 0;
	if (!bWritten || !bClosed || rename(Temporary.c_str(), Target.c_str()) != 0)
	{
		unlink(Temporary.c_str());
		return false;
	}
	return SyncFolder(Folder);
}

bool UE::Engine::Private::DeleteFileDurably(const FString& Path)
{
	const std::string Target = ToNativePath(Path);
	if (unlink(Target.c_str()) != 0)
	{
		return errno == ENOENT;
	}
	SyncFolder(FolderOf(Target));
	return true;
}
