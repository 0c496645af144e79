#include "SaveFileWriteQueue.h"

#include "Async/Async.h"
#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "SaveGameTestHooks.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <thread>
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
// The tests' stand-in for a slow disk, in microseconds.
std::atomic<int64> FlushDelayMicroseconds{0};

// fsync, after the tests' delay.
bool FlushToDisk(int File)
{
	const int64 Delay = FlushDelayMicroseconds.load(std::memory_order_relaxed);
	if (Delay > 0)
	{
		std::this_thread::sleep_for(std::chrono::microseconds(Delay));
	}
	return fsync(File) == 0;
}

std::string ToNativePath(const FString& Path)
{
	return std::string(TCHAR_TO_UTF8(*IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path)));
}

std::string FolderOf(const std::string& Path)
{
	const std::string::size_type Slash = Path.find_last_of('/');
	return Slash == std::string::npos ? std::string(".") : (Slash == 0 ? std::string("/") : Path.substr(0, Slash));
}

// The file names of the temporary files that live writers of this process
// own (unique in the process by their counter, whatever the folder's spelling).
struct FOwnedTemporaryPaths
{
	std::mutex Mutex;
	std::set<std::string> Names;
};

FOwnedTemporaryPaths& OwnedTemporaryPaths()
{
	// Never destroyed, like the queue whose workers use it.
	static FOwnedTemporaryPaths* const Owned = new FOwnedTemporaryPaths;
	return *Owned;
}

std::string FileNameOf(const std::string& Path)
{
	return Path.substr(Path.find_last_of('/') + 1);
}

bool IsOwnedTemporaryFile(const std::string& Name)
{
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	return Owned.Names.contains(Name);
}

bool IsAllDigits(std::string_view Text)
{
	return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char Char) { return Char >= '0' && Char <= '9'; });
}

// The process id of "<Prefix><pid>.<n>.tmp", or 0 for any other name.
pid_t TemporaryFileWriter(std::string_view Name, std::string_view Prefix)
{
	constexpr std::string_view Suffix = ".tmp";
	if (Name.size() <= Prefix.size() + Suffix.size() || !Name.starts_with(Prefix) || !Name.ends_with(Suffix))
	{
		return 0;
	}
	const std::string_view Numbers = Name.substr(Prefix.size(), Name.size() - Prefix.size() - Suffix.size());
	const std::string_view::size_type Dot = Numbers.find('.');
	if (Dot == std::string_view::npos || !IsAllDigits(Numbers.substr(0, Dot)) || !IsAllDigits(Numbers.substr(Dot + 1)) ||
		Dot > 9)
	{
		return 0;
	}
	return pid_t(std::stol(std::string(Numbers.substr(0, Dot))));
}

bool IsRunningProcess(pid_t Process)
{
	return kill(Process, 0) == 0 || errno == EPERM;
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

// The file a rename is about to replace, held open over the rename. The
// file system frees a file's contents when its last name and descriptor
// are gone: without this descriptor that happens inside rename, and the
// writer waits for it (about half a millisecond for a 1 MiB save, as long
// as the folder flush). Holding it moves the freeing to the close, which
// a task-graph worker makes while the writer flushes the folder.
class FReplacedFile
{
public:
	// Not blocking: a pipe in the target's place is no reason to wait.
	explicit FReplacedFile(const std::string& Target) : File(open(Target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
	{
	}
	~FReplacedFile()
	{
		if (File >= 0)
		{
			Async(EAsyncExecution::TaskGraph, [Replaced = File]() { close(Replaced); });
		}
	}
	FReplacedFile(const FReplacedFile&) = delete;
	FReplacedFile& operator=(const FReplacedFile&) = delete;

private:
	const int File;
};

// The step that failed with the system's reason for Error (an errno value), for OutFailure.
void NoteFailure(FString* OutFailure, const TCHAR* Step, int Error)
{
	if (OutFailure != nullptr)
	{
		*OutFailure = FString(Step) + TEXT(": ") + UTF8_TO_TCHAR(std::generic_category().message(Error).c_str());
	}
}

// Renames Temporary over Target: 0, or the errno of the failure. The file
// replaced is closed as soon as the rename is made, so that its contents are
// freed while the folder is flushed. Freed after the flush, they fall into
// the next write's flush instead, which a disk other writers keep busy then
// makes wait one more journal commit (about 4 ms for a 1 MiB save).
int RenameOver(const std::string& Temporary, const std::string& Target)
{
	const FReplacedFile Replaced(Target);
	return rename(Temporary.c_str(), Target.c_str()) == 0 ? 0 : errno;
}

// Makes the folder's entries (a rename, a removal) reach the disk.
bool SyncFolder(const std::string& Folder)
{
	const int Directory = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (Directory < 0)
	{
		return false;
	}
	const bool bSynced = FlushToDisk(Directory);
	close(Directory);
	return bSynced;
}
} // namespace

UE::Engine::Private::FOwnedTemporaryPath::FOwnedTemporaryPath(const std::string& Target)
{
	static std::atomic<uint64> Counter{0};
	Path = Target + "." + std::to_string(getpid()) + "." + std::to_string(Counter.fetch_add(1)) + ".tmp";
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	Owned.Names.insert(FileNameOf(Path));
}

UE::Engine::Private::FOwnedTemporaryPath::~FOwnedTemporaryPath()
{
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	Owned.Names.erase(FileNameOf(Path));
}

void UE::Engine::Private::RemoveStaleTemporaryFiles(const std::string& Target)
{
	const std::string Folder = FolderOf(Target);
	DIR* const Directory = opendir(Folder.c_str());
	if (Directory == nullptr)
	{
		return;
	}
	const std::string Prefix = FileNameOf(Target) + ".";
	const pid_t ThisProcess = getpid();
	while (const dirent* const Entry = readdir(Directory))
	{
		const pid_t Writer = TemporaryFileWriter(Entry->d_name, Prefix);
		if (Writer <= 0)
		{
			continue;
		}
		const bool bLive = Writer == ThisProcess ? IsOwnedTemporaryFile(Entry->d_name) : IsRunningProcess(Writer);
		if (!bLive)
		{
			unlink((Folder + "/" + Entry->d_name).c_str());
		}
	}
	closedir(Directory);
}

bool UE::Engine::Private::WriteFileDurably(const FString& Path, const TArray<uint8>& Bytes, FString* OutFailure)
{
	const std::string Target = ToNativePath(Path);
	const std::string Folder = FolderOf(Target);
	RemoveStaleTemporaryFiles(Target);
	const FOwnedTemporaryPath OwnedTemporary(Target);
	const std::string& Temporary = OwnedTemporary.Get();
	const auto CreateTemporary = [&Temporary]()
	{ return open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); };
	// The folder is made only when it is missing, so an ordinary write asks nothing more of the disk.
	int File = CreateTemporary();
	if (File < 0 && errno == ENOENT && IFileManager::Get().MakeDirectory(UTF8_TO_TCHAR(Folder.c_str()), true))
	{
		File = CreateTemporary();
	}
	if (File < 0)
	{
		NoteFailure(OutFailure, TEXT("cannot create the file"), errno);
		return false;
	}
	const bool bWritten = WriteAll(File, Bytes.GetData(), Bytes.Num()) && FlushToDisk(File);
	const int WriteError = errno;
	const bool bClosed = close(File) == 0;
	const int CloseError = errno;
	const int RenameError = bWritten && bClosed ? RenameOver(Temporary, Target) : 0;
	if (!bWritten || !bClosed || RenameError != 0)
	{
		unlink(Temporary.c_str());
		NoteFailure(OutFailure, bWritten && bClosed ? TEXT("cannot replace the file") : TEXT("cannot write the file"),
					!bWritten ? WriteError : !bClosed ? CloseError : RenameError);
		return false;
	}
	if (!SyncFolder(Folder))
	{
		NoteFailure(OutFailure, TEXT("cannot flush its folder"), errno);
		return false;
	}
	return true;
}

void SaveGameTestHooks::SetFlushDelay(float Seconds)
{
	FlushDelayMicroseconds.store(Seconds > 0.0f ? int64(double(Seconds) * 1e6) : 0, std::memory_order_relaxed);
}

void SaveGameTestHooks::Reset()
{
	SetFlushDelay(0.0f);
}

bool UE::Engine::Private::ReadWholeFile(const FString& Path, TArray<uint8>& OutBytes)
{
	// Not waiting in the open: a pipe at the path is refused below, not waited on.
	const int File = open(ToNativePath(Path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (File < 0)
	{
		return false;
	}
	struct stat Status;
	bool bRead = fstat(File, &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size <= INT32_MAX;
	TArray<uint8> Bytes;
	if (bRead)
	{
		Bytes.SetNumUninitialized(int32(Status.st_size));
		int64 Done = 0;
		while (bRead && Done < Bytes.Num())
		{
			const ssize_t Got = read(File, Bytes.GetData() + Done, size_t(Bytes.Num() - Done));
			if (Got < 0 && errno == EINTR)
			{
				continue;
			}
			// A file that shrank while it was read is not what its size said: unreadable.
			bRead = Got > 0;
			Done += Got > 0 ? Got : 0;
		}
	}
	close(File);
	if (bRead)
	{
		OutBytes = MoveTemp(Bytes);
	}
	return bRead;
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
